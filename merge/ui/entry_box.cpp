#include "merge/ui/entry_box.h"

#include <QFocusEvent>
#include <QValidator>

namespace hx::merge {
namespace {

constexpr const char* kBoxLook =
    "QLineEdit:focus { color: white; background: black; }"
    "QLineEdit { color: black; background: white; }";

class CapitalsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

bool movesElsewhere(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

EntryBox::EntryBox(const char* name, bool capitals, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setStyleSheet(kBoxLook);
  if (capitals) setValidator(new CapitalsValidator(this));
}

void EntryBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!movesElsewhere(event->reason())) return;
  if (event->reason() == Qt::MouseFocusReason) {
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
