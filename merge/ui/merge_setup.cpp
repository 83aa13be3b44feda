#include "merge/ui/merge_setup.h"

#include "common/ui/qt/child_area.h"
#include "merge/ui/new_merge_window.h"

namespace hx::merge {
namespace {

// Merge windows are children of the main window whichever window opened them, so closing one
// window never takes another with it.
QWidget* mainWindowOf(QWidget* caller) {
  QWidget* top = caller ? caller->window() : nullptr;
  while (top && top->parentWidget()) top = top->parentWidget()->window();
  return top;
}

void registerWindow(shell::Services& services, const char* name, const MergeLayout& layout) {
  services.registry().add(name, [&services, &layout](QWidget* caller) {
    auto* window = newMergeWindow(layout, caller, services, mainWindowOf(caller));
    ui::showChildWindow(window, caller);
  });
}

}  // namespace

void setupMergeWindows(shell::Services& services) {
  registerWindow(services, ui::win::kMulticsv1, gstr2aLayout());
  registerWindow(services, ui::win::kMultigstr2b, gstr2bLayout());
  registerWindow(services, ui::win::kMulti2Crdr, noteLayout());
}

}  // namespace hx::merge
