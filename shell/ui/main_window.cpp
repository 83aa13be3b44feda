/*
 * Builds the shell's main window on top of ShellWindow: feature buttons, a menu bar with four
 * popups and an Exit item, and the layout of the login area. Buttons open windows by name through
 * the registry, while a menu choice travels as popup index and bar number to one of four programs.
 * The constructor creates the buttons and menus before it calls setskip, which attaches the menu
 * handlers and switches everything according to the rights. Until rights are passed in, popups and
 * feature buttons are disabled.
 */
#include "shell/ui/main_window.h"

#include <QApplication>
#include <QStatusBar>

#include "shell/messages.h"
#include "shell/ui/masters.h"

namespace hx::shell {
namespace {

struct Pad {
  const char* name;
  const char* prompt;
  const char* message;
};
// The order matters: the index of a pad also selects its entry in mainPopups, in popups_ and in
// the program table of choose. Index 2, for instance, is GST2A and leads to third.
constexpr std::array<Pad, 4> kPads{Pad{"Mast", msg::kPadMaster, msg::kPadMasterMsg},
                                   Pad{"COMEXC", msg::kPadCombine, msg::kPadCombineMsg},
                                   Pad{"GST2A", msg::kPadRecon, msg::kPadReconMsg},
                                   Pad{"dwnl", msg::kPadTemplate, msg::kPadTemplateMsg}};

struct Feature {
  const char* caption;
  // The registry name of the window to open, also used as the end of the button's object name.
  const char* opens;
};
constexpr std::array<Feature, 4> kFeatures{
    Feature{msg::kBtn2aRecon, ui::win::kB2b7}, Feature{msg::kBtn2aCombine, ui::win::kMulticsv1},
    Feature{msg::kBtn2bCombine, ui::win::kMultigstr2b}, Feature{msg::kBtn2bRecon, ui::win::kB2b8}};

const ShellWindow::Style kStyle{msg::kVersion, dates::Date{2025, 10, 13}, 50, 152, true, false};

}  // namespace

MainWindow::MainWindow(Services& services, QWidget* parent)
    : ShellWindow(services, kStyle, parent) {
  setObjectName("form8");
  openTables();
  banner_ = new QWidget(surface());
  banner_->setObjectName("Shape2");
  banner_->setAutoFillBackground(true);
  banner_->setStyleSheet("background: rgba(10, 30, 80, 200);");
  banner_->lower();
  quitPicture_ = new ClickLabel(surface());
  quitPicture_->setObjectName("Image4");
  quitPicture_->setPixmap(QPixmap(":/bmps/images.png"));
  quitPicture_->setToolTip(msg::kQuitTip);
  quitPicture_->setCursor(Qt::PointingHandCursor);
  connect(quitPicture_, &ClickLabel::clicked, this, &ShellWindow::quit);
  buildFeatureButtons();
  initShell();
  // Has to follow buildFeatureButtons and the creation of quitPicture_, since it moves both.
  placeControls();
  display();
  defineMenu();
  registerMasters();
  // Null rights lock the menus and buttons for the time before a login.
  setskip({}, nullptr);
  statusBar()->setSizeGripEnabled(false);
  passwordBox()->setFocus();
}

void MainWindow::buildFeatureButtons() {
  Commandgroup1_ = new QWidget(surface());
  Commandgroup1_->setObjectName("Commandgroup1");
  const QPixmap face(":/bmps/buttoncolor.png");
  int top = 0;
  for (const Feature& f : kFeatures) {
    auto* b = new FaceButton(f.caption, face, Commandgroup1_);
    b->setObjectName(QString("Command_%1").arg(f.opens));
    b->setGeometry(0, top, 150, 70);
    b->setFont(QFont("Arial", 12));
    // Buttons 70 high at steps of 80 start at 0, 80, 160 and 240; the final 320 becomes the height
    // of the group.
    top += 80;
    // The handler captures its own copy of the name, as it runs long after the loop has ended.
    const std::string name = f.opens;
    connect(b, &QPushButton::clicked, this,
            [this, name] { guarded([&] { services().registry().open(name, this); }); });
    buttons_.push_back(b);
  }
  Commandgroup1_->resize(150, top);
}

// Coordinates derive from the screen size, mostly as offsets from its middle. On a 1920 by 1080
// screen cx is 960, so the 380 wide login frame runs from 770 to 1150 and starts at 500.
void MainWindow::placeControls() {
  const int w = screenWidth(), h = screenHeight();
  const int cx = w / 2;
  image1_->setGeometry(0, 0, w, h);
  image1_->lower();
  shp_rnd1_->setGeometry(cx - 300, 100, 600, 150);
  shp_rnd2_->setGeometry(cx - 290, 110, 580, 130);
  logo_->setGeometry(cx - 270, 120, 110, 110);
  logo2_->setGeometry(cx - 137, 133, 330, 80);
  logo4_->setGeometry(cx + 193, 133, 60, 80);
  logo1_->setGeometry(cx - 140, 130, 330, 80);
  logo3_->setGeometry(cx + 190, 130, 60, 80);
  const int top = h / 2 - 40;
  loginFrame_->setGeometry(cx - 190, top, 380, 150);
  loginInnerFrame_->setGeometry(cx - 180, top + 8, 360, 134);
  loginIdLabel_->setGeometry(cx - 160, top + 22, 110, 26);
  user_->setGeometry(cx - 40, top + 20, 190, 28);
  passwordLabel_->setGeometry(cx - 160, top + 60, 110, 26);
  password_->setGeometry(cx - 40, top + 58, 190, 28);
  logInButton_->setGeometry(cx - 40, top + 100, 110, 32);
  Commandgroup1_->move(40, 300);
  quitPicture_->setGeometry(w - 120, 110, 96, 96);
  label5_->setGeometry(cx - 420, h - 230, 840, 36);
  label5_->setAlignment(Qt::AlignCenter);
  // The second caption and name lie under the first as their shadow.
  const int makerTop = h - 170;
  const int makerLeft = w - 520;
  makers_[2]->setGeometry(makerLeft + 1, makerTop + 1, 210, 24);
  makers_[3]->setGeometry(makerLeft + 211, makerTop + 1, 290, 24);
  makers_[0]->setGeometry(makerLeft, makerTop, 210, 24);
  makers_[1]->setGeometry(makerLeft + 210, makerTop, 290, 24);
  // Entries from index 4 on go below the first line, 24 apart: index 4 at makerTop + 24, index 5
  // at makerTop + 48.
  for (int i = 4; i < makers_.size(); ++i)
    makers_[i]->setGeometry(makerLeft, makerTop + (i - 3) * 24, 500, 24);
}

void MainWindow::display() { banner_->setGeometry(0, 130, width(), 110); }

void MainWindow::defineMenu() {
  EXAMPLE_ = menuBar();
  EXAMPLE_->setObjectName("EXAMPLE");
  const auto popupsData = mainPopups();
  for (std::size_t i = 0; i < kPads.size(); ++i) {
    auto* menu = new QMenu(accessText(kPads[i].prompt), EXAMPLE_);
    menu->setObjectName(popupsData[i].name);
    stylePopup(menu);
    menu->menuAction()->setObjectName(kPads[i].name);
    menu->menuAction()->setStatusTip(kPads[i].message);
    for (const Bar& b : popupsData[i].bars) {
      QAction* a = nullptr;
      // A bar that opens nothing becomes a separator. It still gets its number, so bar() can find
      // it too.
      if (b.opens) {
        a = menu->addAction(accessText(b.prompt));
      } else {
        a = menu->addSeparator();
      }
      a->setData(b.number);
      a->setObjectName(QString("%1_%2").arg(popupsData[i].name).arg(b.number));
    }
    EXAMPLE_->addMenu(menu);
    popups_[i] = menu;
  }
  // Exit sits directly on the menu bar and not in popups_, so setskip never disables it.
  Axit_ = EXAMPLE_->addAction(accessText(msg::kPadExit));
  Axit_->setObjectName("Axit");
  Axit_->setStatusTip(msg::kPadExitMsg);
  connect(Axit_, &QAction::triggered, this, &ShellWindow::exit);
}

// Looks up by the stored number, not by position, and gives nullptr when no bar has it. The index
// is not checked and must be that of an existing popup.
QAction* MainWindow::bar(int index, int number) const {
  for (QAction* a : popups_[index]->actions())
    if (a->data().toInt() == number) return a;
  return nullptr;
}

void MainWindow::registerMasters() { setupMasters(services(), *this); }

void MainWindow::choose(int popupIndex, int number) {
  using Program = void (*)(const ui::WindowRegistry&, int, QWidget*, QWidget*);
  // Same order as kPads; popupIndex is used unchecked.
  constexpr std::array<Program, 4> programs{first, second, third, forth};
  guarded([&] { programs[popupIndex](services().registry(), number, activeCaller(), this); });
}

void MainWindow::setskip(const QString&, const Rights* rights) {
  Rights all;
  all.fill(true);
  // A true flag means denied, and only the first one is read. Null rights count as all true and so
  // deny; a set whose first flag is false enables everything, whatever the other 51 say.
  const bool denied = (rights ? *rights : all)[0];
  for (QMenu* menu : popups_) {
    menu->menuAction()->setEnabled(!denied);
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) a->setEnabled(!denied);
  }
  // setskip can run again when the rights change. Connecting a second time would make one menu
  // choice run its program twice.
  if (!handlersAttached_) {
    handlersAttached_ = true;
    for (int i = 0; i < 4; ++i) {
      connect(popups_[i], &QMenu::triggered, this,
              [this, i](QAction* a) { choose(i, a->data().toInt()); });
    }
  }
  for (FaceButton* b : buttons_) b->setEnabled(!denied);
}

}  // namespace hx::shell
