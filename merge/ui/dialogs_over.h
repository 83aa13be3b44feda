#pragma once
// Message boxes and file dialogs of a merge window stand over that window while it asks.

#include <QPointer>
#include <QWidget>

#include "common/ui/prompter.h"
#include "common/ui/qt/qt_prompter.h"

namespace hx::merge {

// While it lives, the program's dialogs stand over `window` rather than over the main window,
// which would otherwise come in front of the merge window with them.
class DialogsOver {
 public:
  DialogsOver(ui::Prompter& prompter, QWidget* window)
      : qt_(dynamic_cast<ui::QtPrompter*>(&prompter)) {
    if (!qt_) return;
    saved_ = qt_->parentWidget();
    qt_->setParentWidget(window);
  }
  ~DialogsOver() {
    if (qt_) qt_->setParentWidget(saved_);
  }
  DialogsOver(const DialogsOver&) = delete;
  DialogsOver& operator=(const DialogsOver&) = delete;

 private:
  ui::QtPrompter* qt_;
  QPointer<QWidget> saved_;
};

}  // namespace hx::merge
