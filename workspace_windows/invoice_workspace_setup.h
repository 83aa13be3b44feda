#pragma once
// Registers the two invoice workspaces with the shell's window registry: b2b7 (GSTR-2A) and
// b2b8 (GSTR-2B), opened by the Reconciliation popup and the main window's feature buttons.

#include "shell/services.h"

namespace hx::workspace {

void setupInvoiceWorkspaces(shell::Services& services);

}  // namespace hx::workspace
