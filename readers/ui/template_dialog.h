#pragma once
// The older template dialog: modal, without title bar, on top; three buttons that each write a
// blank workbook in the older styling, with the dialog's own wait label; "Press ESC for Exit"
// (a click on it, or Esc) closes it.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "common/ui/prompter.h"
#include "common/ui/wait_label.h"
#include "readers/template_programs.h"

namespace hx::readers {

class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TemplateDialog(ui::Prompter& prompter, QWidget* parent = nullptr);

  QPushButton* button(OlderTemplate which) const { return buttons_[static_cast<int>(which)]; }
  QLabel* exitLabel() const { return exitLabel_; }
  QLabel* waitLabel() const { return waitLabel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void write(OlderTemplate which);

  ui::Prompter& prompter_;
  ui::WaitLabel wait_;
  std::array<QPushButton*, 3> buttons_{};
  QLabel* exitLabel_ = nullptr;
  QLabel* waitLabel_ = nullptr;
};

}  // namespace hx::readers
