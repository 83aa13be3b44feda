#include "merge/ui/merge_setup.h"

#include "merge/ui/merge_window.h"
#include "workspace/ui/workspace_frame.h"

namespace hx::merge {
namespace {

void registerWindow(shell::Services& services, const char* name, const MergeLayout& layout) {
  services.registry().add(name, [&services, &layout](QWidget* caller) {
    auto* window = new MergeWindow(layout, caller, services, workspace::workspaceParent(caller));
    window->showMaximized();  // the screen's size, title bar included
    window->raise();
    window->activateWindow();
  });
}

}  // namespace

void setupMergeWindows(shell::Services& services) {
  registerWindow(services, shell::win::kMulticsv1, gstr2aLayout());
  registerWindow(services, shell::win::kMultigstr2b, gstr2bLayout());
}

}  // namespace hx::merge
