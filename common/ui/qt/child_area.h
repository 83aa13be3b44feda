#pragma once
// The area of an application window, below its menu bar, where the workspaces and merge windows
// live as child windows: the menu bar and its access keys stay in reach while they are open, and
// the window manager offers no button that could hide them or the application window.

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace hx::ui {

class ChildArea : public QMdiArea {
  Q_OBJECT
 public:
  explicit ChildArea(QWidget* parent);

  // Shows `window` as a child window that fills the area, in front and active. Its caption and
  // close box stay; it cannot be moved, resized or minimised.
  QMdiSubWindow* open(QWidget* window);
  // The widget of the active child window; nullptr when none is open.
  QWidget* activeChild() const;
  bool empty() const { return subWindowList().isEmpty(); }
  // The area of the application window that `widget` belongs to; nullptr when it has none.
  static ChildArea* of(QWidget* widget);

 signals:
  // A child window was opened or closed.
  void childrenChanged();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The child window in front: the active one, else the current one, else the topmost.
  QMdiSubWindow* front() const;
  bool ownAccessKey(QKeyEvent* key);
  QPointer<QAbstractButton> pressed_;
};

// Shows `window` in the area of `caller`'s application window, or as a window of its own above
// `caller` when there is no such area.
void showChildWindow(QWidget* window, QWidget* caller);

}  // namespace hx::ui
