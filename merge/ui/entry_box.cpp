/*
 * Selects the whole text when the box is entered, at once for the keyboard but only on mouse
 * release for a click. selectOnRelease_ carries that wait from the focus event to the release, and
 * a key press in between cancels it.
 */
#include "merge/ui/entry_box.h"

#include <QFocusEvent>

#include "common/ui/qt/capitals_validator.h"

namespace hx::merge {
namespace {

constexpr const char* kBoxLook =
    "QLineEdit:focus { color: white; background: black; }"
    "QLineEdit { color: black; background: white; }";

}  // namespace

bool movesElsewhere(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

EntryBox::EntryBox(const char* name, bool capitals, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setStyleSheet(kBoxLook);
  if (capitals) setValidator(new ui::CapitalsValidator(this));
}

void EntryBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!movesElsewhere(event->reason())) return;
  if (event->reason() == Qt::MouseFocusReason) {
    // Selecting here would be undone by the same click, which has yet to place the cursor.
    selectOnRelease_ = true;
  } else {
    selectAll();
  }
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (selectOnRelease_ && !hasSelectedText()) selectAll();  // a drag keeps what it selected
  selectOnRelease_ = false;
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  selectOnRelease_ = false;
  QLineEdit::keyPressEvent(event);
}

}  // namespace hx::merge
