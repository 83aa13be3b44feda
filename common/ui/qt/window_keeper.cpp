#include "common/ui/qt/window_keeper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace hx::ui {
namespace {

bool isEnter(const QKeyEvent* key) {
  const auto held = key->modifiers() & ~Qt::KeypadModifier;
  return held == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

}  // namespace

WindowKeeper::WindowKeeper(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (QWidget* active = QApplication::activeWindow()) lastActive_ = active;
  });
}

// Back on the screen once the window manager has done minimising them (a window and perhaps
// its whole family): heads first, then their children, the window the person worked in last.
void WindowKeeper::restoreAll() {
  restoring_ = false;
  QList<QWidget*> minimised;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isMinimized()) minimised << w;
  std::stable_sort(minimised.begin(), minimised.end(), [this](QWidget* a, QWidget* b) {
    const auto rank = [this](QWidget* w) { return w == front_ ? 2 : w->parentWidget() ? 1 : 0; };
    return rank(a) < rank(b);
  });
  for (QWidget* w : minimised) {
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
  }
  if (front_ && !front_->isMinimized()) {
    front_->raise();
    front_->activateWindow();
  }
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && button == QApplication::focusWidget() && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  if (event->type() == QEvent::WindowStateChange) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    if (window->isMinimized() && !restoring_) {
      restoring_ = true;
      front_ = lastActive_ ? lastActive_.data() : window;
      QTimer::singleShot(0, this, &WindowKeeper::restoreAll);
    } else if (window == front_ && !window->isMinimized()) {
      // Mapped again: the window the person worked in asks for the activation back.
      front_ = nullptr;
      window->raise();
      window->activateWindow();
      // The manager may have focused it while it still counted as minimised here, which the
      // program then ignored: its own record of the active window follows the request.
      QApplication::setActiveWindow(window);
    }
  }
  return false;
}

}  // namespace hx::ui
