/*
 * Gives the window's handler first use of the look-up keys and leaves the rest to the entry box.
 */
#include "merge/ui/year_box.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace hx::merge {
namespace {

bool looksUp(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
         key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

void YearBox::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  // Set before the handler runs, which can thus read the flag for this very key.
  lkProcess_ = !(k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Space);
  if (looksUp(k) && lookUp_ && lookUp_(k)) {
    event->accept();
    return;
  }
  EntryBox::keyPressEvent(event);
}

void YearBox::focusOutEvent(QFocusEvent* event) {
  EntryBox::focusOutEvent(event);
  if (movesElsewhere(event->reason())) emit left();
}

}  // namespace hx::merge
