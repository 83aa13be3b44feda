#include "shell/ui/shell_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>

#include "common/ui/blank_layouts.h"
#include "common/ui/qt/child_area.h"
#include "common/ui/qt/window_keeper.h"
#include "shell/login.h"
#include "shell/messages.h"

// The pictures live in the static library bmps; naming its resource pulls them into the program.
static void initPictures() { Q_INIT_RESOURCE(bmps); }

namespace hx::shell {
namespace {

// The window's own background: the background picture wherever nothing covers it.
class Backdrop : public QWidget {
 public:
  Backdrop(bool picture, QWidget* parent)
      : QWidget(parent), picture_(picture ? QPixmap(":/bmps/backcolor.png") : QPixmap()) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (picture_.isNull())
      p.fillRect(rect(), palette().window());
    else
      p.drawPixmap(rect(), picture_);
  }

 private:
  QPixmap picture_;
};

QLabel* label(const QString& text, QWidget* parent, int pointSize, bool bold) {
  auto* l = new QLabel(text, parent);
  QFont f("Arial", pointSize);
  f.setBold(bold);
  l->setFont(f);
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

void setTextColour(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

}  // namespace

ShellWindow::ShellWindow(Services& services, const Style& style, QWidget* parent)
    : QMainWindow(parent), services_(services), style_(style) {
  initPictures();
  new ui::WindowKeeper(this);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style_.closeBox) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  setWindowFlags(flags);
  setWindowIcon(QIcon(":/bmps/qor.png"));
  // The surface shows while no child window is open; the child windows fill the same place.
  auto* central = new QStackedWidget(this);
  surface_ = new Backdrop(style_.background, central);
  children_ = new ui::ChildArea(central);
  central->addWidget(surface_);
  central->addWidget(children_);
  setCentralWidget(central);
  connect(children_, &ui::ChildArea::childrenChanged, this, [this, central] {
    central->setCurrentWidget(children_->empty() ? surface_ : static_cast<QWidget*>(children_));
  });
  buildCommon();
}

void ShellWindow::buildCommon() {
  QWidget* s = surface_;
  image1_ = new QLabel(s);
  image1_->setObjectName("image1");
  image1_->setScaledContents(true);
  image1_->hide();

  shp_rnd1_ = new RoundShape(10, 50, QColor(20, 50, 120), QColor(255, 255, 255, 170), s);
  shp_rnd1_->setObjectName("shp_rnd1");
  shp_rnd2_ = new RoundShape(4, 50, QColor(255, 196, 40), Qt::transparent, s);
  shp_rnd2_->setObjectName("shp_rnd2");
  logo_ = new QLabel(s);
  logo_->setObjectName("Image2");
  logo_->setPixmap(QPixmap(":/bmps/logo.png"));
  logo_->setScaledContents(true);
  logo2_ = label(msg::kWordMark, s, 40, true);
  logo2_->setObjectName("logo2");
  setTextColour(logo2_, QColor(20, 40, 90));
  logo4_ = label(msg::kPlus, s, 40, true);
  logo4_->setObjectName("logo4");
  setTextColour(logo4_, QColor(20, 40, 90));
  logo1_ = label(msg::kWordMark, s, 40, true);
  logo1_->setObjectName("logo1");
  logo3_ = label(msg::kPlus, s, 40, true);
  logo3_->setObjectName("logo3");

  loginFrame_ = new RoundShape(3, 20, QColor(20, 50, 120), QColor(230, 238, 250, 230), s);
  loginFrame_->setObjectName("Shape3");
  loginInnerFrame_ = new RoundShape(2, 20, QColor(120, 150, 200), Qt::transparent, s);
  loginInnerFrame_->setObjectName("Shape4");
  loginIdLabel_ = label(msg::kLoginId, s, 11, true);
  loginIdLabel_->setObjectName("Label7");
  passwordLabel_ = label(msg::kPassword, s, 11, true);
  passwordLabel_->setObjectName("Label8");
  // The password box shows "*" for each typed character, whatever the style's own mask.
  const QString boxStyle =
      "QLineEdit { background: white; lineedit-password-character: 42; } "
      "QLineEdit:focus { background: yellow; }";
  user_ = new QLineEdit(s);
  user_->setObjectName("user");
  user_->setMaxLength(10);
  user_->setStyleSheet(boxStyle);
  password_ = new QLineEdit(s);
  password_->setObjectName("PWD");
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(boxStyle);
  logInButton_ = new QPushButton(msg::kLogIn, s);
  logInButton_->setObjectName("Command1");
  logInButton_->setStyleSheet(
      "QPushButton { background: white; } QPushButton:focus { background: red; color: white; }");
  connect(logInButton_, &QPushButton::clicked, this, &ShellWindow::logIn);
  connect(password_, &QLineEdit::returnPressed, this, &ShellWindow::logIn);

  for (const char* text : {msg::kDevelopedBy, msg::kMaker, msg::kDevelopedBy, msg::kMaker,
                           msg::kPhones, msg::kMail, msg::kWeb}) {
    makers_.push_back(label(text, s, 10, true));
  }
  for (int i : {2, 3}) {
    setTextColour(makers_[i], QColor(255, 255, 255));
    makers_[i]->lower();
  }
  setTextColour(makers_[1], QColor(10, 30, 110));

  label5_ = label(msg::kWait, s, 14, true);
  label5_->setObjectName("label5");
  setTextColour(label5_, QColor(200, 0, 0));
  label5_->hide();
  services_.waitLabel().setHandler([this](bool visible) {
    label5_->setVisible(visible);
    label5_->repaint();
  });

  logoTimer_ = new QTimer(this);
  logoTimer_->setObjectName("Timer1");
  connect(logoTimer_, &QTimer::timeout, this, &ShellWindow::timerTick);
}

void ShellWindow::openTables() {
  try {
    services_.tables().ensureYear();
  } catch (const dbf::DbfError&) {
    // The start has told the person already; the window opens without a year table.
  }
}

void ShellWindow::initShell() {
  logoTimer_->setInterval(style_.timerMs);
  verdate_ = QString::asprintf("%02d-%02d-%04d", style_.verdate.day, style_.verdate.month,
                               style_.verdate.year);
  try {
    services_.tables().ensureUser();
    const auto users = services_.tables().users();
    if (!users.empty()) user_->setText(QString::fromStdString(users.front().uid));
  } catch (const dbf::DbfError&) {
    user_->clear();
  }
  resize(screenWidth(), screenHeight());
  setWindowTitle(QString::fromUtf8(msg::kProduct) + ' ' + style_.version + msg::kSeries +
                 QString::number(style_.verdate.day) + QString::number(style_.verdate.month) +
                 QString::number(style_.verdate.year));
  services_.tables().ensureYearPic();
  std::string path;
  try {
    path = services_.tables().wallpaperPath();
  } catch (const dbf::DbfError&) {
  }
  setWallpaper(QString::fromStdString(path));
  logoTimer_->start();
}

void ShellWindow::setWallpaper(const QString& path) {
  const QPixmap picture = path.trimmed().isEmpty() ? QPixmap() : QPixmap(path.trimmed());
  image1_->setPixmap(picture);
  image1_->setVisible(!picture.isNull());
}

void ShellWindow::titleshow(int cnt) {
  setTextColour(logo1_, QColor(192, 192, cnt));
  setTextColour(logo3_, QColor(style_.logo3Red, 192, cnt));
}

void ShellWindow::timerTick() { titleshow(cycle_.tick()); }

void ShellWindow::logIn() {
  std::optional<LoginResult> result;
  try {
    result = shell::logIn(services_.tables(), user_->text().toStdString(),
                          password_->text().toStdString());
  } catch (const std::exception& e) {
    services_.prompter().message(std::string(msg::kTablesFailed) + e.what(), ui::mb::kStop,
                                 msg::kTablesTitle);
    return;
  }
  if (!result) {
    services_.prompter().show(msg::kAuthFailed);
    password_->setText(" ");
    password_->setFocus();
    return;
  }
  loggedIn_ = true;
  setskip(QString::fromStdString(result->uid), &result->rights);
  hideLoginPanel();
}

void ShellWindow::hideLoginPanel() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{logInButton_, loginFrame_, loginInnerFrame_, loginIdLabel_,
                                       passwordLabel_, user_, password_})
    w->hide();
}

void ShellWindow::excel() { writeBlankLayout(false); }

void ShellWindow::gstr2() { writeBlankLayout(true); }

void ShellWindow::writeBlankLayout(bool portal) {
  const ui::BlankLayouts::Writer& write =
      portal ? services_.blankLayouts().gstr2 : services_.blankLayouts().ownRecord;
  if (!write) return;  // no subsystem offers the layout: the button does nothing
  const auto name = services_.prompter().saveFile("", "", "");
  if (!name || name->empty()) return;
  label5_->show();
  label5_->repaint();
  try {
    write(*name);
    if (portal) services_.prompter().show(msg::kExportOk);
  } catch (const std::exception& e) {
    services_.prompter().message(std::string(msg::kExportFailed) + e.what(), ui::mb::kStop,
                                 msg::kExportTitle);
  }
  label5_->hide();
}

QWidget* ShellWindow::activeCaller() {
  QWidget* active = QApplication::activeWindow();
  if (active == this && children_->activeChild()) return children_->activeChild();
  return active ? active : this;
}

void ShellWindow::guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    services_.prompter().message(std::string(msg::kOpenFailed) + e.what(), ui::mb::kStop,
                                 msg::kTablesTitle);
  }
}

void ShellWindow::exit() {
  const int answer = services_.prompter().show(msg::kSureToExit);
  if (answer == ui::mb::kAnswerYes) quit();
}

void ShellWindow::quit() {
  allowClose_ = true;
  logoTimer_->stop();
  emit closing();
  close();
  QCoreApplication::quit();
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  if (!allowClose_ && !style_.closeBox) {
    event->ignore();
    return;
  }
  if (!allowClose_) {
    allowClose_ = true;
    emit closing();
    QCoreApplication::quit();
  }
  event->accept();
}

void ShellWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() &&
      !isFullScreen() && !allowClose_) {
    showFullScreen();
  }
}

}  // namespace hx::shell
