#pragma once
// Registers the two note workspaces with the shell's window registry: crdr (GSTR-2A) and crdr8
// (GSTR-2B), opened by the Reconciliation popup only.

#include "shell/services.h"

namespace hx::workspace {

void setupNoteWorkspaces(shell::Services& services);

}  // namespace hx::workspace
