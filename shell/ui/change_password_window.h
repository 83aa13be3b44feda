#pragma once
// The Change Password window `change`: the old password first, then the new one twice.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "shell/password_change.h"
#include "shell/services.h"

namespace hx::shell {

class ChangePasswordWindow : public QWidget {
  Q_OBJECT
 public:
  ChangePasswordWindow(Services& services, const QString& userName, QWidget* parent);

  QLineEdit* oldBox() const { return old_; }
  QLineEdit* newBox() const { return new_; }
  QLineEdit* confirmBox() const { return confirm_; }
  QPushButton* storeButton() const { return storeButton_; }
  QPushButton* closeButton() const { return close_; }
  PasswordChange::State state() const { return change_.state(); }

  // Run when the focus leaves the Old Password and the Confirm Password box.
  void oldPasswordLeft();
  void confirmLeft();
  // "Login": stores the confirmed password.
  void store();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showNew(bool visible);

  Services& services_;
  PasswordChange change_;
  QLineEdit* name_;
  QLineEdit* old_;
  QLabel* newLabel_;
  QLineEdit* new_;
  QLabel* confirmLabel_;
  QLineEdit* confirm_;
  QPushButton* storeButton_;
  QPushButton* close_;
};

}  // namespace hx::shell
