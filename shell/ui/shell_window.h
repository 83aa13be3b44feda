#pragma once
// What the main window and the older main window share: the wallpaper, the animated logo, the
// maker labels, the wait label, the login panel, the Exit question and closing.

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "common/dates/dates.h"
#include "shell/logo_cycle.h"
#include "shell/services.h"
#include "shell/ui/widgets.h"

namespace hx::ui {
class ChildArea;
}

namespace hx::shell {

class ShellWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Style {
    const char* version;  // "V1-8"
    dates::Date verdate;
    int timerMs;
    int logo3Red;     // red part of logo3's colour
    bool background;  // paints the background picture
    bool closeBox;    // keeps the close box and Alt+F4
  };

  Services& services() { return services_; }
  QLabel* image1() const { return image1_; }
  QLabel* label5() const { return label5_; }
  QLineEdit* userBox() const { return user_; }
  QLineEdit* passwordBox() const { return password_; }
  QPushButton* logInButton() const { return logInButton_; }
  QLabel* logo1() const { return logo1_; }
  QLabel* logo3() const { return logo3_; }
  int etime() const { return cycle_.etime(); }
  bool loggedIn() const { return loggedIn_; }
  const QString& verdate() const { return verdate_; }
  // Where the workspaces and merge windows opened from this window live.
  ui::ChildArea* childArea() const { return children_; }

  // " Sure to Exit"; on Yes closes the window and ends the program.
  void exit();
  // Closes the window and ends the program at once.
  void quit();
  // Rights: nullptr counts as every flag true. Flag a (the first) true disables every feature.
  virtual void setskip(const QString& xuid, const Rights* rights) = 0;
  // Logo colours for the counter value.
  void titleshow(int cnt);
  // One tick of Timer1.
  void timerTick();
  // Shows the picture at `path` as wallpaper; a blank path or no readable picture hides it.
  void setWallpaper(const QString& path);
  // The Log In button.
  void logIn();
  // The blank layout workbooks, which nothing in the program calls: the own-record books layout
  // and the portal GSTR-2A layout, each under a name asked for in the save dialog.
  void excel();
  void gstr2();

 signals:
  void closing();

 protected:
  ShellWindow(Services& services, const Style& style, QWidget* parent);
  // Opening steps shared by both windows; `layoutControls` places the window's own controls.
  void openTables();
  void initShell();
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

  QWidget* surface() const { return surface_; }
  int screenWidth() const { return services_.screen().width; }
  int screenHeight() const { return services_.screen().height; }
  // The popups' dispatch caller: the active window (the child window in front, when this window
  // is active), the main window when none is active.
  QWidget* activeCaller();
  // Runs a menu choice or button's work (a window or program opening); a failure is told to the
  // person instead of running through the event loop.
  void guarded(const std::function<void()>& work);

  // Controls the two windows place for themselves.
  RoundShape* shp_rnd1_ = nullptr;
  RoundShape* shp_rnd2_ = nullptr;
  QLabel* logo_ = nullptr;
  QLabel* logo1_ = nullptr;
  QLabel* logo2_ = nullptr;
  QLabel* logo3_ = nullptr;
  QLabel* logo4_ = nullptr;
  RoundShape* loginFrame_ = nullptr;
  RoundShape* loginInnerFrame_ = nullptr;
  QLabel* loginIdLabel_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* logInButton_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* label5_ = nullptr;
  QList<QLabel*> makers_;

 private:
  void buildCommon();
  void hideLoginPanel();
  void writeBlankLayout(bool portal);

  Services& services_;
  Style style_;
  QWidget* surface_ = nullptr;
  ui::ChildArea* children_ = nullptr;
  QTimer* logoTimer_ = nullptr;
  LogoCycle cycle_;
  QString verdate_;
  bool loggedIn_ = false;
  bool allowClose_ = false;
};

}  // namespace hx::shell
