#include "shell/ui/older_main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "shell/messages.h"
#include "shell/ui/masters.h"

namespace hx::shell {
namespace {

const ShellWindow::Style kStyle{
    msg::kOlderVersion, dates::Date{2021, 4, 21}, 100, 192, false, true};

constexpr int kButtonWidth = 190;  // at least; wider where a caption needs it
constexpr int kButtonHeight = 32;
constexpr int kNarrowScreen = 1024;
constexpr int kNarrowShift = 147;

// The width a button needs for `caption`, each of its lines whole.
int fitWidth(const QString& caption) {
  QPushButton probe;
  int widest = 0;
  for (const QString& line : caption.split('\n')) {
    probe.setText(line);
    widest = std::max(widest, probe.sizeHint().width());
  }
  return widest;
}

}  // namespace

OlderMainWindow::OlderMainWindow(Services& services, QWidget* parent)
    : ShellWindow(services, kStyle, parent) {
  setObjectName("form7");
  setWindowModality(Qt::ApplicationModal);
  openTables();
  buildGroups();
  initShell();
  display();
  defineMenu();
  if (!services.registry().has(ui::win::kYear)) setupMasters(services, *this);
  setskip({}, nullptr);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, &ShellWindow::exit);
  passwordBox()->setFocus();
}

QWidget* OlderMainWindow::makeGroup(int number, const std::vector<QString>& captions,
                                    bool horizontal) {
  auto* g = new QWidget(surface());
  g->setObjectName(QString("Commandgroup%1").arg(number));
  int offset = 0;
  for (const QString& caption : captions) {
    auto* b = new QPushButton(caption, g);
    const int h = caption.contains('\n') ? 2 * kButtonHeight : kButtonHeight;
    if (horizontal) {
      b->setGeometry(offset, 0, buttonWidth_, h);
      offset += buttonWidth_;
    } else {
      b->setGeometry(0, offset, buttonWidth_, h);
      offset += h;
    }
  }
  g->adjustSize();
  groups_[number - 1] = g;
  return g;
}

QPushButton* OlderMainWindow::button(int group, int index) const {
  const auto buttons = groups_[group - 1]->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
  return index < buttons.size() ? buttons[index] : nullptr;
}

void OlderMainWindow::buildGroups() {
  const std::vector<QString> main{msg::kOld2aRecon, msg::kOld2aCombine, msg::kOldTemplate,
                                  accessText(msg::kOldExit)};
  const std::vector<QString> recon{msg::kOldB2b, msg::kOldCrdr};
  const std::vector<QString> templates{msg::kOldTally, msg::kOldOwn, msg::kOldPortal};
  buttonWidth_ = kButtonWidth;
  // Every button as wide as the longest caption line needs, so none is cut at either end.
  for (const auto* captions : {&main, &recon, &templates})
    for (const QString& caption : *captions)
      buttonWidth_ = std::max(buttonWidth_, fitWidth(caption));
  makeGroup(1, main, true);
  makeGroup(2, {msg::kOldB2bCombine, msg::kOldCrdrCombine}, false);
  makeGroup(3, templates, false);
  makeGroup(4, recon, false);
  makeGroup(5, main, true);
  makeGroup(6, recon, false);
  makeGroup(7, templates, false);

  // Groups 1 and 5 act on their own pair: 4 and 3, or 6 and 7.
  for (auto [main, reconGroup, templateGroup] : {std::tuple{1, 4, 3}, std::tuple{5, 6, 7}}) {
    QWidget* r = group(reconGroup);
    QWidget* t = group(templateGroup);
    connect(button(main, 0), &QPushButton::clicked, this, [this, r, t] { toggle(r, t); });
    connect(button(main, 1), &QPushButton::clicked, this, [this, r, t] {
      r->hide();
      t->hide();
      guarded([this] { services().registry().open(ui::win::kMulticsv1, this); });
    });
    connect(button(main, 2), &QPushButton::clicked, this, [this, r, t] { toggle(t, r); });
    connect(button(main, 3), &QPushButton::clicked, this, &ShellWindow::quit);
  }
  for (int g : {4, 6}) {
    connect(button(g, 0), &QPushButton::clicked, this, [this] { openHidden(ui::win::kB2b7); });
    connect(button(g, 1), &QPushButton::clicked, this, [this] { openHidden(ui::win::kCrdr); });
  }
  for (int g : {3, 7}) {
    connect(button(g, 0), &QPushButton::clicked, this,
            [this] { writeTemplate(ui::win::kTFormat); });
    connect(button(g, 1), &QPushButton::clicked, this,
            [this] { writeTemplate(ui::win::kOFormat); });
    connect(button(g, 2), &QPushButton::clicked, this,
            [this] { writeTemplate(ui::win::kGFormat); });
  }
  connect(button(2, 0), &QPushButton::clicked, this, [this] { openHidden(ui::win::kMulticsv1); });
  connect(button(2, 1), &QPushButton::clicked, this, [this] { openHidden(ui::win::kMulti2Crdr); });
  for (int g : {2, 3, 4, 6, 7}) group(g)->hide();
}

void OlderMainWindow::toggle(QWidget* show, QWidget* other) {
  other->hide();
  show->setVisible(show->isHidden());
}

// The window comes back active, with what it opened in front in its own area.
void OlderMainWindow::openHidden(const char* name) {
  hide();
  guarded([this, name] { services().registry().open(name, this); });
  show();
  // Once the window manager has mapped it again; the manager may count it active already, and
  // then only the program's own record of the active window is left to set.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    QApplication::setActiveWindow(this);
  });
}

void OlderMainWindow::writeTemplate(const char* name) {
  // The template programs show the main window's wait label; here they show this window's own.
  QLabel* own = label5_;
  ui::WaitRedirect redirect(services().waitLabel(), [own](bool visible) {
    own->setVisible(visible);
    own->repaint();
  });
  guarded([this, name] { services().registry().open(name, nullptr); });
}

void OlderMainWindow::display() {
  const int w = screenWidth();
  const bool narrow = w == kNarrowScreen;
  const int shift = narrow ? kNarrowShift : 0;
  group(1)->setVisible(!narrow);
  group(5)->setVisible(narrow);
  group(1)->move(20, 1);
  group(5)->move(1, 1);
  loginFrame_->setGeometry(528 - shift, 352, 340, 140);
  loginInnerFrame_->setGeometry(538 - shift, 359, 320, 126);
  loginIdLabel_->setGeometry(539 - shift, 370, 100, 22);
  passwordLabel_->setGeometry(539 - shift, 394, 100, 22);
  user_->setGeometry(647 - shift, 365, 190, 24);
  password_->setGeometry(647 - shift, 392, 190, 24);
  logInButton_->setGeometry(614 - shift, 440, 100, 30);
  logo1_->setGeometry(430 - shift, 216, 360, 80);
  logo2_->setGeometry(434 - shift, 219, 360, 80);
  logo3_->setGeometry(796 - shift, 218, 60, 80);
  logo4_->setGeometry(799 - shift, 221, 60, 80);
  logo2_->stackUnder(logo1_);
  logo4_->stackUnder(logo3_);
  const int frame1 = narrow ? w / 4 : 409;
  const int frame2 = narrow ? w / 4 : 408;
  shp_rnd1_->setGeometry(frame1, 156, 500, 180);
  shp_rnd2_->setGeometry(frame2, 155, 502, 182);
  logo_->setGeometry(frame1 + 450, 170, 40, 40);
  image1_->setGeometry(1, 58, w - 2, screenHeight() - 60);
  image1_->lower();
  // Groups 6 and 7 hang under the button of group 5 that shows them, 2 pixels wider.
  for (auto [g, b] : {std::pair{6, 0}, std::pair{7, 2}}) {
    const QRect r = button(5, b)->geometry();
    group(g)->setGeometry(r.left(), 36, r.width() + 2, group(g)->height());
    for (QPushButton* child : group(g)->findChildren<QPushButton*>())
      child->resize(r.width() + 2, child->height());
  }
  group(4)->move(20, 36);
  group(3)->move(20 + 2 * buttonWidth_, 36);
  label5_->setGeometry(w / 2 - 400, screenHeight() - 200, 800, 36);
  label5_->setAlignment(Qt::AlignCenter);
  for (int i = 0; i < makers_.size(); ++i)
    makers_[i]->setGeometry(w - 520 + (i < 4 ? (i % 2) * 210 : 0),
                            screenHeight() - 200 +
                                (i < 2   ? 0
                                 : i < 4 ? 1
                                         : i - 2) *
                                    24,
                            500, 24);
}

void OlderMainWindow::defineMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("EXAMPLE");
  adding_ = new QMenu(accessText(msg::kPadMaster), bar);
  adding_->setObjectName("adding");
  stylePopup(adding_);
  adding_->menuAction()->setObjectName("Mast");
  adding_->menuAction()->setStatusTip(msg::kPadMasterMsg);
  const Popup& popup = olderAddingPopup();
  for (const Bar& b : popup.bars) {
    QAction* a = b.opens ? adding_->addAction(accessText(b.prompt)) : adding_->addSeparator();
    a->setData(b.number);
  }
  connect(adding_, &QMenu::triggered, this, [this, &popup](QAction* a) {
    guarded(
        [&] { dispatch(services().registry(), popup, a->data().toInt(), activeCaller(), this); });
  });
  bar->addMenu(adding_);
  dwnl_ = bar->addAction(accessText(msg::kPadTemplate));
  dwnl_->setObjectName("dwnl");
  dwnl_->setStatusTip(msg::kPadTemplateMsg);
  connect(dwnl_, &QAction::triggered, this,
          [this] { guarded([this] { services().registry().open(ui::win::kTemplate, nullptr); }); });
  Axit_ = bar->addAction(accessText(msg::kPadExit));
  Axit_->setObjectName("Axit");
  Axit_->setStatusTip(msg::kPadExitMsg);
  connect(Axit_, &QAction::triggered, this, &ShellWindow::exit);
}

QAction* OlderMainWindow::addingBar(int number) const {
  for (QAction* a : adding_->actions())
    if (a->data().toInt() == number) return a;
  return nullptr;
}

void OlderMainWindow::setskip(const QString&, const Rights* rights) {
  const bool denied = rights ? (*rights)[0] : true;
  adding_->menuAction()->setEnabled(!denied);
  for (QAction* a : adding_->actions())
    if (!a->isSeparator()) a->setEnabled(!denied);
  dwnl_->setEnabled(!denied);
  for (int g : {1, 5})
    for (int i = 0; i < 3; ++i) button(g, i)->setEnabled(!denied);
}

}  // namespace hx::shell
