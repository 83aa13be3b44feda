#include "shell/ui/wallpaper_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/messages.h"
#include "shell/password.h"
#include "shell/ui/shell_window.h"
#include "shell/ui/widgets.h"

namespace hx::shell {

// A dialog-type window, so the window manager keeps it above the main window it belongs to.
WallpaperWindow::WallpaperWindow(Services& services, ShellWindow* myid)
    : QWidget(myid, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint),
      services_(services),
      myid_(myid) {
  setObjectName("pict");
  setAttribute(Qt::WA_DeleteOnClose);
  closesOnEscape(this);
  setWindowTitle(msg::kPictCaption);
  preview_ = new QLabel(this);
  preview_->setObjectName("preview");
  preview_->setScaledContents(true);
  preview_->setFixedSize(320, 200);
  preview_->setFrameShape(QFrame::Box);
  choose_ = new QPushButton(msg::kChoose, this);
  clear_ = new QPushButton(msg::kClear, this);
  choose_->setObjectName("choose");
  clear_->setObjectName("clear");
  path_ = new QLineEdit(this);
  path_->hide();
  connect(choose_, &QPushButton::clicked, this, &WallpaperWindow::choose);
  connect(clear_, &QPushButton::clicked, this, &WallpaperWindow::clearWallpaper);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(choose_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(preview_);
  layout->addLayout(buttons);
  std::string stored;
  try {
    stored = services_.tables().wallpaperPath();
  } catch (const std::exception&) {
  }
  showPreview(QString::fromStdString(stored));
}

void WallpaperWindow::showPreview(const QString& path) {
  preview_->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

void WallpaperWindow::failed(const std::exception& e) {
  services_.prompter().message(std::string(msg::kTablesFailed) + e.what(), ui::mb::kStop,
                               msg::kTablesTitle);
}

void WallpaperWindow::choose() {
  const auto picked = services_.prompter().picture();
  const std::string path = picked ? trimBlanks(*picked) : std::string();
  path_->setText(QString::fromStdString(path));
  if (path.empty()) return;
  if (path.size() > static_cast<std::size_t>(ShellTables::kPicWidth)) {
    services_.prompter().show(msg::kPathTooLong);
    return;
  }
  try {
    services_.tables().setWallpaperPath(path);
  } catch (const std::exception& e) {
    failed(e);
    return;
  }
  const QString qpath = QString::fromStdString(path);
  showPreview(qpath);
  if (myid_) myid_->setWallpaper(qpath);
  snap();
  close();
}

void WallpaperWindow::clearWallpaper() {
  try {
    services_.tables().setWallpaperPath("");
  } catch (const std::exception& e) {
    failed(e);
    return;
  }
  showPreview(path_->text());
  if (myid_) myid_->setWallpaper(path_->text());
  snap();
  close();
}

void WallpaperWindow::snap() {
  if (!myid_) return;
  std::string stored;
  try {
    stored = services_.tables().wallpaperPath();
  } catch (const std::exception&) {
  }
  const bool show = !trimBlanks(stored).empty() && !myid_->image1()->pixmap().isNull();
  myid_->image1()->setVisible(show);
}

}  // namespace hx::shell
