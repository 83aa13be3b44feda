#pragma once
// "Change Data" (ourb2b7): the modal dialog that shows one purchase row and hands back the
// values the user typed. Letters typed into it come out as capitals through its own input
// handling; the keyboard's Caps Lock state is never touched.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "workspace/change_data.h"

namespace hx::workspace {

class ChangeDataDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChangeDataDialog(const ChangeDataValues& values, QWidget* parent = nullptr);
  // The values as the boxes hold them; the hidden ones as they came in.
  ChangeDataValues values() const;

  QLineEdit* box(const char* name) const;
  QPushButton* updateButton() const { return update_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void tryAccept();
  QLineEdit* addBox(const char* label, const char* name, const std::string& value, bool written);

  ChangeDataValues in_;
  QPushButton* update_;
  QPushButton* cancel_;
};

}  // namespace hx::workspace
