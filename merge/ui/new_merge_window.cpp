/*
 * Picks the window class from the layout's run kind: note months get their own window, and
 * whatever else comes in falls through to the section window.
 */
#include "merge/ui/new_merge_window.h"

#include "merge/ui/note_merge_window.h"
#include "merge/ui/section_merge_window.h"

namespace hx::merge {

MergeWindow* newMergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
                            QWidget* parent) {
  switch (layout.run) {
    case RunKind::NoteMonths:
      return new NoteMergeWindow(layout, myid, services, parent);
    case RunKind::Sections:
      break;
  }
  return new SectionMergeWindow(layout, myid, services, parent);
}

}  // namespace hx::merge
