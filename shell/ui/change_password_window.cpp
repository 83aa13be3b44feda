/*
 * Walks the user through a password change, with each step started by the focus leaving a box. The
 * event filter turns a lost focus into the test for that box, and PasswordChange holds the state
 * and does the checking and storing. A matching old password reveals the two new boxes, a matching
 * pair reveals the store button, and a failed test hides again what depended on it.
 */
#include "shell/ui/change_password_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QTimer>

#include "shell/messages.h"
#include "shell/ui/widgets.h"

namespace hx::shell {
namespace {

QLineEdit* passwordBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet(
      "QLineEdit { lineedit-password-character: 42; } QLineEdit:focus { background: yellow; }");
  return box;
}

}  // namespace

// A dialog-type window, so the window manager keeps it above the main window it belongs to.
ChangePasswordWindow::ChangePasswordWindow(Services& services, const QString& userName,
                                           QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services_(services),
      change_(services.tables(), userName.toStdString()) {
  setObjectName("change");
  // Closing deletes the object, so the window has to be created with new, and a pointer kept by a
  // caller dangles after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  closesOnEscape(this);
  const QString user = QString::fromStdString(change_.userName());
  setWindowTitle(msg::kUserNameCaption + user);
  auto* grid = new QGridLayout(this);
  auto* padlock = new QLabel(this);
  padlock->setPixmap(QPixmap(":/bmps/padlock.png"));
  grid->addWidget(padlock, 0, 0, 4, 1, Qt::AlignTop);
  name_ = new QLineEdit(user, this);
  name_->setObjectName("username");
  name_->setReadOnly(true);
  old_ = passwordBox(this, "oldpassword");
  new_ = passwordBox(this, "newpassword");
  confirm_ = passwordBox(this, "confirmpassword");
  newLabel_ = new QLabel(msg::kNewPassword, this);
  confirmLabel_ = new QLabel(msg::kConfirmPassword, this);
  grid->addWidget(new QLabel(msg::kUserName, this), 0, 1);
  grid->addWidget(name_, 0, 2);
  grid->addWidget(new QLabel(msg::kOldPassword, this), 1, 1);
  grid->addWidget(old_, 1, 2);
  grid->addWidget(newLabel_, 2, 1);
  grid->addWidget(new_, 2, 2);
  grid->addWidget(confirmLabel_, 3, 1);
  grid->addWidget(confirm_, 3, 2);
  storeButton_ = new QPushButton(msg::kStore, this);
  storeButton_->setObjectName("Command1");
  close_ = new QPushButton(msg::kClose, this);
  close_->setObjectName("close");
  grid->addWidget(storeButton_, 4, 1);
  grid->addWidget(close_, 4, 2);
  connect(storeButton_, &QPushButton::clicked, this, &ChangePasswordWindow::store);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  for (QLineEdit* box : {old_, new_, confirm_}) {
    box->installEventFilter(this);
    // Enter moves the focus just as Tab does, so it sets off the same focus-out test.
    connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  }
  showNew(false);
  storeButton_->hide();
  adjustSize();
  // The centring uses this window's own rect, so it has to come after adjustSize.
  if (parent) move(parent->geometry().center() - rect().center());
  old_->setFocus();
}

// Labels and boxes change together. Hidden widgets drop out of the Tab order, which the two focus
// tests allow for.
void ChangePasswordWindow::showNew(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{newLabel_, new_, confirmLabel_, confirm_})
    w->setVisible(visible);
}

bool ChangePasswordWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    auto* box = static_cast<QLineEdit*>(watched);
    // The selection waits for the event loop, because a mouse press that gives the focus would
    // otherwise place the cursor afterwards and undo it.
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
  } else if (event->type() == QEvent::FocusOut) {
    // Leaving for another window (a message box among them), or a click on Close, runs no test.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const bool toOtherWindow =
        reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    // Qt has already moved the focus when FocusOut arrives, so focusWidget names the widget that
    // gains it.
    const bool toClose = reason == Qt::MouseFocusReason && QApplication::focusWidget() == close_;
    if (!toOtherWindow && !toClose) {
      if (watched == old_) oldPasswordLeft();
      if (watched == confirm_) confirmLeft();
    }
  }
  // The event is only observed; the box still gets it for its own handling.
  return QWidget::eventFilter(watched, event);
}

void ChangePasswordWindow::oldPasswordLeft() {
  bool found = false;
  try {
    found = change_.testOld(old_->text().toStdString());
  } catch (const std::exception& e) {
    services_.prompter().message(std::string(msg::kTablesFailed) + e.what(), ui::mb::kStop,
                                 msg::kTablesTitle);
    // A table failure says nothing about the password, so the boxes stay as they were.
    return;
  }
  if (found) {
    showNew(true);
    // The boxes were hidden when the focus left, so Tab went past them.
    QWidget* now = QApplication::focusWidget();
    if (now != new_ && now != confirm_) new_->setFocus();
    return;
  }
  // This can follow an earlier success, so the new boxes and the store button are hidden again
  // before the focus returns.
  services_.prompter().show(msg::kOldNotFound);
  showNew(false);
  storeButton_->hide();
  old_->setFocus();
}

void ChangePasswordWindow::confirmLeft() {
  if (change_.testConfirm(new_->text().toStdString(), confirm_->text().toStdString())) {
    storeButton_->show();
    // The store button was still hidden when Tab chose its target, so the focus skipped to Close
    // and is brought back here.
    if (QApplication::focusWidget() == close_) storeButton_->setFocus();
    return;
  }
  // A mismatch withdraws a button shown by an earlier match, but leaves the typed texts and the
  // focus alone.
  storeButton_->hide();
  services_.prompter().show(msg::kNoMatch);
}

void ChangePasswordWindow::store() {
  try {
    // A refusal by PasswordChange leaves the window open without a message.
    if (!change_.store(confirm_->text().toStdString())) return;
  } catch (const std::exception& e) {
    services_.prompter().message(std::string(msg::kTablesFailed) + e.what(), ui::mb::kStop,
                                 msg::kTablesTitle);
    return;
  }
  services_.prompter().show(msg::kChanged);
  close();
}

}  // namespace hx::shell
