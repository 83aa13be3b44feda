#pragma once
// Registers the merge windows with the shell's window registry: multicsv1 (GSTR-2A) and
// multigstr2b (GSTR-2B), opened by the merge popup and the main windows' buttons. The
// later-layout window multiocta is opened by nothing.

#include "shell/services.h"

namespace hx::merge {

void setupMergeWindows(shell::Services& services);

}  // namespace hx::merge
