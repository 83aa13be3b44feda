#pragma once
// What every window of the program keeps, whatever window manager it runs under: Enter presses
// the focused button, as it does in dialogs, and no window stays minimised, since a window
// manager may hide a window's whole family with it and leave nothing on the screen.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace hx::ui {

class WindowKeeper : public QObject {
 public:
  // Watches every window of the application while it lives.
  explicit WindowKeeper(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restoreAll();

  QPointer<QWidget> lastActive_;  // the window the person works in
  QPointer<QWidget> front_;       // the one they worked in when the minimise came
  bool restoring_ = false;
};

}  // namespace hx::ui
