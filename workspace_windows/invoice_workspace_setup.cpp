/*
 * Puts two openers into the shell's registry that differ only in name and variant; each call of an
 * opener builds a new InvoiceWorkspace and shows it for the calling window.
 */
#include "workspace_windows/invoice_workspace_setup.h"

#include "common/ui/qt/child_area.h"
#include "readers/workspace_buttons.h"
#include "workspace_windows/invoice_workspace.h"

namespace hx::workspace {
namespace {

void registerVariant(shell::Services& services, const char* name, import::Variant variant) {
  // `services` is captured by reference, so it must outlive the registered callback; `variant` is
  // copied.
  services.registry().add(name, [&services, variant](QWidget* caller) {
    auto* workspace = new InvoiceWorkspace(
        variant, caller, services.prompter(), services.opener(), workspaceParent(caller),
        readers::invoicePageOneReaders(), readers::invoicePageTwoActions());
    ui::showChildWindow(workspace, caller);
  });
}

}  // namespace

void setupInvoiceWorkspaces(shell::Services& services) {
  registerVariant(services, ui::win::kB2b7, import::Variant::Gstr2a);
  registerVariant(services, ui::win::kB2b8, import::Variant::Gstr2b);
}

}  // namespace hx::workspace
