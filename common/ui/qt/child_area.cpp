#include "common/ui/qt/child_area.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

namespace hx::ui {
namespace {

// A child window that always fills its area: it has a caption and a close box, and nothing to
// move, size, shade or minimise it with.
class ChildFrame : public QMdiSubWindow {
 public:
  explicit ChildFrame(QWidget* parent)
      : QMdiSubWindow(parent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setSystemMenu(nullptr);
    setOption(QMdiSubWindow::RubberBandMove, false);
  }

  void fit() {
    const QWidget* area = parentWidget();
    if (!area || fitting_) return;
    fitting_ = true;
    if (geometry() != area->rect()) setGeometry(area->rect());
    fitting_ = false;
  }

 protected:
  void moveEvent(QMoveEvent* event) override {
    QMdiSubWindow::moveEvent(event);
    fit();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMdiSubWindow::resizeEvent(event);
    fit();
  }
  // A double click on the caption would maximise or shade the window.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  bool fitting_ = false;
};

// The application window `widget` belongs to: past the windows of its own that sit above it.
QWidget* applicationWindow(QWidget* widget) {
  QWidget* top = widget ? widget->window() : nullptr;
  while (top && top->parentWidget()) top = top->parentWidget()->window();
  return top;
}

}  // namespace

ChildArea::ChildArea(QWidget* parent) : QMdiArea(parent) {
  setObjectName("childArea");
  // Scroll bars stay allowed (they never show, since every child fits the area): without them
  // the area would ask its children's minimum size of the window, and could push a full-screen
  // window past the screen.
  qApp->installEventFilter(this);
}

QMdiSubWindow* ChildArea::open(QWidget* window) {
  // A window of its own would float outside the area: it becomes a plain widget of the frame.
  window->setWindowFlags(Qt::Widget);
  // Whatever size it took for the screen, the area sizes it now.
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* frame = new ChildFrame(viewport());
  frame->setWidget(window);
  frame->setWindowTitle(window->windowTitle());
  frame->setWindowIcon(window->windowIcon());
  addSubWindow(frame);
  connect(frame, &QObject::destroyed, this, &ChildArea::childrenChanged, Qt::QueuedConnection);
  frame->fit();
  frame->show();
  setActiveSubWindow(frame);
  window->setFocus();
  emit childrenChanged();
  return frame;
}

QMdiSubWindow* ChildArea::front() const {
  if (QMdiSubWindow* active = activeSubWindow()) return active;
  if (QMdiSubWindow* current = currentSubWindow()) return current;
  const auto stacked = subWindowList(QMdiArea::StackingOrder);
  return stacked.isEmpty() ? nullptr : stacked.last();
}

QWidget* ChildArea::activeChild() const {
  const QMdiSubWindow* frame = front();
  return frame ? frame->widget() : nullptr;
}

ChildArea* ChildArea::of(QWidget* widget) {
  QWidget* top = applicationWindow(widget);
  return top ? top->findChild<ChildArea*>() : nullptr;
}

// Back from being minimised or behind another window, the window in front is active again.
bool ChildArea::event(QEvent* event) {
  const bool done = QMdiArea::event(event);
  if (event->type() == QEvent::WindowActivate && !activeSubWindow() && front())
    setActiveSubWindow(front());
  return done;
}

void ChildArea::resizeEvent(QResizeEvent* event) {
  QMdiArea::resizeEvent(event);
  for (QMdiSubWindow* w : subWindowList()) static_cast<ChildFrame*>(w)->fit();
}

// Alt with a letter: the active child window's own button of that access key comes first, and
// the menu bar has the letters that no visible button of it claims.
bool ChildArea::ownAccessKey(QKeyEvent* key) {
  pressed_ = nullptr;
  QWidget* child = activeChild();
  QWidget* focus = QApplication::focusWidget();
  if (!child || !focus || !child->isAncestorOf(focus) || key->modifiers() != Qt::AltModifier) {
    return false;
  }
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
  for (QAbstractButton* b : child->findChildren<QAbstractButton*>()) {
    if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) {
      pressed_ = b;
      return true;
    }
  }
  return false;
}

bool ChildArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched != QApplication::focusWidget()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::ShortcutOverride && ownAccessKey(key)) {
    event->accept();  // the key comes as a key press, not as the menu bar's shortcut
    return true;
  }
  if (event->type() == QEvent::KeyPress && pressed_ && ownAccessKey(key)) {
    QAbstractButton* b = pressed_;
    pressed_ = nullptr;
    b->setFocus(Qt::ShortcutFocusReason);
    b->click();
    return true;
  }
  return false;
}

void showChildWindow(QWidget* window, QWidget* caller) {
  if (ChildArea* area = ChildArea::of(caller)) {
    area->open(window);
    return;
  }
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace hx::ui
