#pragma once
// The wallpaper window `pict`: chooses or clears the main window's wallpaper, stored in every
// year row so that the next start shows it again.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "shell/services.h"

namespace hx::shell {

class ShellWindow;

class WallpaperWindow : public QWidget {
  Q_OBJECT
 public:
  WallpaperWindow(Services& services, ShellWindow* myid);

  QLabel* preview() const { return preview_; }
  QPushButton* chooseButton() const { return choose_; }
  QPushButton* clearButton() const { return clear_; }

  void choose();
  void clearWallpaper();
  // Shows the main window's wallpaper when the first year row's pic is not blank, else hides it.
  void snap();

 private:
  void showPreview(const QString& path);
  void failed(const std::exception& e);

  Services& services_;
  QPointer<ShellWindow> myid_;
  QLabel* preview_;
  QLineEdit* path_;
  QPushButton* choose_;
  QPushButton* clear_;
};

}  // namespace hx::shell
