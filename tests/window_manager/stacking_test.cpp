// Stacking and activation under a real window manager (openbox on Xvfb, see under_openbox.sh):
// every box raised through the program's own Prompter shows over the window that asked for it
// and leaves that window active and in front when it closes; child windows stay above the main
// window; a workspace lives in the main window's area below its menu bar, whose access keys
// work while it is open; no window can be minimised into a screen with nothing on it.

#include <xcb/xcb.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/import/messages.h"
#include "common/ui/qt/child_area.h"
#include "common/ui/qt/qt_prompter.h"
#include "common/ui/recording_opener.h"
#include "shell/messages.h"
#include "shell/services.h"
#include "shell/ui/main_window.h"
#include "shell/ui/older_main_window.h"
#include "tests/support/portal_fixtures.h"
#include "workspace/messages.h"
#include "workspace_windows/invoice_workspace.h"
#include "workspace_windows/invoice_workspace_setup.h"

namespace hx {

using ui::QtPrompter;
using ui::RecordingOpener;
using workspace::InvoiceWorkspace;
using workspace::setupInvoiceWorkspaces;
namespace msg = workspace::msg;

namespace {

// Generous: a loaded CI machine may take seconds to map and focus a window.
constexpr int kWaitMs = 15000;

// ---- What the window manager says --------------------------------------------------------------

xcb_connection_t* connection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name) {
  auto cookie = xcb_intern_atom(connection(), 0, static_cast<uint16_t>(strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection(), cookie, nullptr), &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window-list property of the root window, as the manager last set it.
std::vector<xcb_window_t> rootWindows(const char* property) {
  xcb_connection_t* c = connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto cookie = xcb_get_property(c, 0, root, atom(property), XCB_ATOM_WINDOW, 0, 4096);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &free);
  if (!reply) return {};
  const auto* begin = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  return {begin, begin + xcb_get_property_value_length(reply.get()) / sizeof(xcb_window_t)};
}

// The window the manager has made active.
WId managerActive() {
  const auto active = rootWindows("_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

// Position of `w` in the manager's stacking, bottom first; -1 when it is not listed.
int stackIndex(QWidget* w) {
  const auto stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
  const auto it = std::find(stacking.begin(), stacking.end(), w->winId());
  return it == stacking.end() ? -1 : static_cast<int>(it - stacking.begin());
}

// The atoms of a window's _NET_WM_STATE, as the manager last set it.
std::vector<xcb_atom_t> managerState(QWidget* w) {
  xcb_connection_t* c = connection();
  auto cookie = xcb_get_property(c, 0, w->winId(), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &free);
  if (!reply) return {};
  const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  return {begin, begin + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

bool hiddenByManager(QWidget* w) {
  const auto state = managerState(w);
  return std::find(state.begin(), state.end(), atom("_NET_WM_STATE_HIDDEN")) != state.end();
}

// What a title bar's minimise button does: asks the manager to iconify the window (ICCCM).
void askToMinimise(QWidget* w) {
  xcb_connection_t* c = connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(w->winId());
  event.type = atom("WM_CHANGE_STATE");
  event.data.data32[0] = 3;  // IconicState
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// ---- Answering the dialogs the prompter shows ---------------------------------------------------

struct Seen {
  QString title;
  QString text;
  QWindow* over = nullptr;  // the dialog's transient parent
  bool active = false;      // the manager had made it active before it was answered
};

// Answers the program's dialogs in the order they come, each once the manager has made it the
// active window (or, failing that, after kWaitMs, recorded as not active).
class DialogScript : public QObject {
 public:
  using Answer = std::function<void(QDialog*)>;
  explicit DialogScript(std::vector<Answer> answers) : answers_(std::move(answers)) {
    connect(&poll_, &QTimer::timeout, this, [this] { tick(); });
    poll_.start(20);
  }
  const std::vector<Seen>& seen() const { return seen_; }
  bool done() const { return seen_.size() >= answers_.size(); }

 private:
  void tick() {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d == answered_ || !d->isVisible()) return;
    if (d != waiting_) {
      waiting_ = d;
      clock_.start();
    }
    if (!d->isActiveWindow() && clock_.elapsed() < kWaitMs) return;
    answered_ = d;
    Seen s{d->windowTitle(), {}, d->windowHandle()->transientParent(), d->isActiveWindow()};
    if (auto* box = qobject_cast<QMessageBox*>(d)) s.text = box->text();
    seen_.push_back(s);
    if (seen_.size() <= answers_.size())
      answers_[seen_.size() - 1](d);
    else
      d->reject();
  }

  std::vector<Answer> answers_;
  std::vector<Seen> seen_;
  QPointer<QDialog> waiting_, answered_;
  QElapsedTimer clock_;
  QTimer poll_;
};

DialogScript::Answer press(QMessageBox::StandardButton button) {
  return [button](QDialog* d) { static_cast<QMessageBox*>(d)->button(button)->click(); };
}

DialogScript::Answer choosePath(const std::string& path) {
  return [path](QDialog* d) {
    if (auto* box = d->findChild<QLineEdit*>("fileNameEdit"))
      box->setText(QString::fromStdString(path));
    d->accept();
  };
}

DialogScript::Answer typeText(const QString& text) {
  return [text](QDialog* d) {
    static_cast<QInputDialog*>(d)->setTextValue(text);
    d->accept();
  };
}

// Counts the windows the manager has minimised.
class MinimiseSpy : public QObject {
 public:
  MinimiseSpy() { qApp->installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange && w && w->isWindow() && w->isMinimized())
      ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

DialogScript::Answer dismiss() {
  return [](QDialog* d) { d->reject(); };
}

}  // namespace

class StackingTest : public QObject {
  Q_OBJECT

  std::filesystem::path folder_;
  std::unique_ptr<QtPrompter> prompter_;
  std::unique_ptr<RecordingOpener> opener_;
  std::unique_ptr<shell::Services> services_;
  QPointer<shell::MainWindow> main_;

  // `w` is the window the person works in: its window is active for Qt and for the manager,
  // shown, and above the main window; a child window is the one in front of its area.
  void expectInFront(QWidget* w) {
    QWidget* top = w->window();
    QTRY_VERIFY_WITH_TIMEOUT(top->isActiveWindow(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(managerActive(), top->winId(), kWaitMs);
    QVERIFY(w->isVisible());
    QVERIFY(!top->isMinimized());
    QVERIFY(!hiddenByManager(top));
    if (top != w) QTRY_COMPARE_WITH_TIMEOUT(ui::ChildArea::of(w)->activeChild(), w, kWaitMs);
    if (top != main_) QTRY_VERIFY_WITH_TIMEOUT(stackIndex(top) > stackIndex(main_), kWaitMs);
  }

  // Every dialog of `script` was shown over `w`'s window, made active, and answered.
  static void expectAllOver(const DialogScript& script, QWidget* w) {
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), kWaitMs);
    for (const Seen& s : script.seen()) {
      QVERIFY2(s.over == w->window()->windowHandle(), qPrintable(s.title + " " + s.text));
      QVERIFY2(s.active, qPrintable(s.title + " " + s.text));
    }
  }

  // Every widget of type W the program has, windows and child windows alike.
  template <class W>
  static QList<W*> allOf() {
    QList<W*> all;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* w = qobject_cast<W*>(top)) all << w;
      all << top->findChildren<W*>();
    }
    return all;
  }

  template <class W>
  W* openFromMenu(const char* name, QWidget* caller) {
    const auto before = allOf<W>();
    services_->registry().open(name, caller);
    for (W* w : allOf<W>())
      if (!before.contains(w)) return w;
    return nullptr;
  }

  InvoiceWorkspace* openWorkspace() {
    auto* w = openFromMenu<InvoiceWorkspace>(ui::win::kB2b7, main_);
    if (w) expectInFront(w);
    return w;
  }

  QWidget* openMaster(const char* name, const char* objectName, QWidget* caller) {
    services_->registry().open(name, caller);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == objectName && w->isVisible()) return w;
    return nullptr;
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QTRY_VERIFY_WITH_TIMEOUT(!rootWindows("_NET_SUPPORTING_WM_CHECK").empty(), kWaitMs);
    folder_ = std::filesystem::temp_directory_path() /
              ("hx_stacking_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    prompter_ = std::make_unique<QtPrompter>();
    opener_ = std::make_unique<RecordingOpener>();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    services_ = std::make_unique<shell::Services>(
        folder_, *prompter_, *opener_, shell::ScreenSize{screen.width(), screen.height()},
        [] { return std::optional<std::string>("abc123"); });
    setupInvoiceWorkspaces(*services_);
    main_ = new shell::MainWindow(*services_);
    prompter_->setParentWidget(main_);
    main_->showFullScreen();
    QVERIFY(QTest::qWaitForWindowActive(main_, kWaitMs));
    main_->passwordBox()->setText("abc123");  // the menus open for a logged-in user
    main_->logIn();
    QVERIFY(main_->loggedIn());
  }

  void cleanup() {
    main_->childArea()->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_ && w->isVisible()) w->close();
    QTRY_VERIFY_WITH_TIMEOUT(main_->childArea()->empty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(main_->isActiveWindow(), kWaitMs);
  }

  void cleanupTestCase() {
    delete main_;
    services_.reset();
    std::filesystem::remove_all(folder_);
  }

  void workspaceBoxesLeaveTheWorkspaceInFront_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::newRow("Esc, then No") << 0 << QString(msg::kSureToExit.text);
    QTest::newRow("Start Reconciliation without loads") << 1 << QString(msg::kStartNoLoads.text);
    QTest::newRow("page-3 tab without loads") << 2 << QString(msg::kStartNoLoads.text);
  }
  void workspaceBoxesLeaveTheWorkspaceInFront() {
    QFETCH(int, action);
    QFETCH(QString, text);
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    DialogScript script({press(action == 0 ? QMessageBox::No : QMessageBox::Ok)});
    if (action == 0) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : w, Qt::Key_Escape);
    } else if (action == 1) {
      w->pages()->setCurrentIndex(2);
      QTest::mouseClick(w->button("startReconciliation"), Qt::LeftButton);
    } else {
      QTabBar* tabs = w->pages()->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    }
    expectAllOver(script, w);
    QCOMPARE(script.seen().front().text, text);
    expectInFront(w);
  }

  void portalLoadLeavesTheWorkspaceInFront() {
    const std::string portal = (folder_ / "gstr2a.xlsx").string();
    test::writeGstr2a(portal, test::gstr2aLines());
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    // The file dialog, the sheet prompt and the success message, one after the other.
    DialogScript script({choosePath(portal), typeText("2"), press(QMessageBox::Ok)});
    QTest::mouseClick(w->button("govtPortal"), Qt::LeftButton);
    expectAllOver(script, w);
    QCOMPARE(script.seen().back().text, QString(import::msg::kLoadSuccess.text));
    expectInFront(w);
    QVERIFY(w->portalGrid()->gridModel().rowCount() > 0);
  }

  void cancelledSheetPromptLeavesTheWorkspaceInFront() {
    const std::string portal = (folder_ / "gstr2a.xlsx").string();
    test::writeGstr2a(portal, test::gstr2aLines());
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    DialogScript script({choosePath(portal), [](QDialog* d) { d->reject(); }});
    QTest::mouseClick(w->button("govtPortal"), Qt::LeftButton);
    expectAllOver(script, w);
    expectInFront(w);
  }

  void workspaceFillsTheAreaBelowTheMenuBar() {
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    const QRect screen = main_->geometry();  // the window fills the screen
    const QRect inMain(w->mapTo(main_, QPoint(0, 0)), w->size());
    const QRect menu = main_->example()->geometry();
    QVERIFY2(inMain.top() > menu.bottom() && main_->rect().contains(inMain),
             qPrintable(QString("workspace %1,%2 %3x%4 under a menu bar ending at %5")
                            .arg(inMain.x())
                            .arg(inMain.y())
                            .arg(inMain.width())
                            .arg(inMain.height())
                            .arg(menu.bottom())));
    // It fills the area: no more than its own frame's edges are left over.
    QVERIFY(inMain.width() >= screen.width() - 12);
    QVERIFY(inMain.height() >= screen.height() - menu.height() - 80);
    QVERIFY(w->button("govtPortal")->isVisible());
  }

  void createYearKeepsItsBox_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("Add clicked") << false;
    QTest::newRow("Enter on the focused Add") << true;
  }
  void createYearKeepsItsBox() {
    QFETCH(bool, enter);
    QWidget* year = openMaster(ui::win::kYear, "year", main_);
    QVERIFY(year);
    expectInFront(year);
    DialogScript script({press(QMessageBox::Ok)});
    auto* add = year->findChild<QPushButton*>("add");
    if (enter) {
      add->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY_WITH_TIMEOUT(add->hasFocus(), kWaitMs);
      QTest::keyClick(add, Qt::Key_Return);
    } else {
      QTest::mouseClick(add, Qt::LeftButton);
    }
    expectAllOver(script, year);
    QCOMPARE(script.seen().front().text, QString(shell::msg::kDataBlank));
    expectInFront(year);
  }

  void changePasswordKeepsItsBox() {
    QWidget* change = openMaster(ui::win::kChange, "change", main_);
    QVERIFY(change);
    expectInFront(change);
    auto* old = change->findChild<QLineEdit*>("oldpassword");
    old->setFocus();
    QTest::keyClicks(old, "abc123");
    QTest::keyClick(old, Qt::Key_Tab);
    auto* fresh = change->findChild<QLineEdit*>("newpassword");
    QTRY_VERIFY_WITH_TIMEOUT(fresh->isVisible() && fresh->hasFocus(), kWaitMs);
    QTest::keyClicks(fresh, "new111");
    QTest::keyClick(fresh, Qt::Key_Tab);
    auto* confirm = change->findChild<QLineEdit*>("confirmpassword");
    QTRY_VERIFY_WITH_TIMEOUT(confirm->hasFocus(), kWaitMs);
    QTest::keyClicks(confirm, "other2");
    DialogScript script({press(QMessageBox::Ok)});
    QTest::keyClick(confirm, Qt::Key_Tab);
    expectAllOver(script, change);
    QCOMPARE(script.seen().front().text, QString(shell::msg::kNoMatch.text));
    expectInFront(change);
  }

  void childWindowStaysAboveTheMainWindow() {
    QWidget* year = openMaster(ui::win::kYear, "year", main_);
    QVERIFY(year);
    expectInFront(year);
    // What a click on the main window's background asks of the manager.
    main_->raise();
    main_->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(main_->isActiveWindow(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(stackIndex(year) > stackIndex(main_), kWaitMs);
    QVERIFY(year->isVisible());
  }

  void masterWindowOpensOverTheWorkspace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("Create Year") << ui::win::kYear << "year";
    QTest::newRow("Change WallPaper") << ui::win::kPict << "pict";
    QTest::newRow("Change Password") << ui::win::kChange << "change";
  }
  void masterWindowOpensOverTheWorkspace() {
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    // A menu choice passes the active window as caller.
    QWidget* master = openMaster(name.toUtf8().constData(), objectName.toUtf8().constData(), w);
    QVERIFY(master);
    expectInFront(master);
    QTRY_VERIFY_WITH_TIMEOUT(stackIndex(master) > stackIndex(w), kWaitMs);
  }

  // Enter on the focused "Login" stores the password (the same one, for the tests after).
  void changePasswordStoresWithEnter() {
    QWidget* change = openMaster(ui::win::kChange, "change", main_);
    QVERIFY(change);
    expectInFront(change);
    for (const char* box : {"oldpassword", "newpassword", "confirmpassword"}) {
      auto* edit = change->findChild<QLineEdit*>(box);
      QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible() && edit->hasFocus(), kWaitMs);
      QTest::keyClicks(edit, "abc123");
      QTest::keyClick(edit, Qt::Key_Tab);
    }
    auto* store = change->findChild<QPushButton*>("Command1");
    QTRY_VERIFY_WITH_TIMEOUT(store->isVisible() && store->hasFocus(), kWaitMs);
    QPointer<QWidget> window = change;
    DialogScript script({press(QMessageBox::Ok)});
    QTest::keyClick(store, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), kWaitMs);
    QCOMPARE(script.seen().front().text, QString(shell::msg::kChanged.text));
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), kWaitMs);
  }

  // Alt with a pad's letter opens its popup from inside the workspace, unless a visible button
  // of the workspace has that letter: then the workspace's own button is pressed.
  void menuAccessKeysWorkWithAWorkspaceOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("popup");  // -1: a dialog instead
    QTest::addColumn<QString>("box");
    QTest::newRow("Alt+M: Master") << int(Qt::Key_M) << 0 << 0 << QString();
    QTest::newRow("Alt+G on page 3: Combine") << int(Qt::Key_G) << 2 << 1 << QString();
    QTest::newRow("Alt+R: Reconciliation") << int(Qt::Key_R) << 1 << 2 << QString();
    QTest::newRow("Alt+D: Download Template") << int(Qt::Key_D) << 2 << 3 << QString();
    QTest::newRow("Alt+X: Exit asks")
        << int(Qt::Key_X) << 0 << -1 << QString(shell::msg::kSureToExit.text);
    // The file dialog of Govt. Portal, which has no message text.
    QTest::newRow("Alt+G on page 1: Govt. Portal") << int(Qt::Key_G) << 0 << -1 << QString();
  }
  void menuAccessKeysWorkWithAWorkspaceOpen() {
    QFETCH(int, key);
    QFETCH(int, page);
    QFETCH(int, popup);
    QFETCH(QString, box);
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    w->pages()->setCurrentIndex(page);
    w->pages()->tabBar()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(w->pages()->tabBar()->hasFocus(), kWaitMs);
    // The question is answered No, the file dialog cancelled.
    std::vector<DialogScript::Answer> answers;
    if (popup < 0) answers.push_back(box.isEmpty() ? dismiss() : press(QMessageBox::No));
    DialogScript script(answers);
    QTest::keyClick(w->pages()->tabBar(), Qt::Key(key), Qt::AltModifier);
    if (popup >= 0) {
      QTRY_VERIFY_WITH_TIMEOUT(main_->popup(popup)->isVisible(), kWaitMs);
      main_->popup(popup)->close();
    } else {
      expectAllOver(script, w);
      QCOMPARE(script.seen().front().text, box);
      for (int i = 0; i < 4; ++i) QVERIFY(!main_->popup(i)->isVisible());
    }
    expectInFront(w);
  }

  // A minimise asked of any window (what its title bar's button does) leaves the program on the
  // screen: the manager hides the window's whole family, and the program shows it again.
  void nothingMinimisesTheScreenAway_data() {
    QTest::addColumn<QString>("name");  // blank: the main window, a workspace open in it
    QTest::addColumn<QString>("objectName");
    QTest::newRow("main window") << QString() << QString();
    QTest::newRow("Create Year") << ui::win::kYear << "year";
    QTest::newRow("Change WallPaper") << ui::win::kPict << "pict";
    QTest::newRow("Change Password") << ui::win::kChange << "change";
  }
  void nothingMinimisesTheScreenAway() {
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(frame && !(frame->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QWidget* target = main_;
    if (!name.isEmpty()) {
      target = openMaster(name.toUtf8().constData(), objectName.toUtf8().constData(), w);
      QVERIFY(target);
      expectInFront(target);
    }
    MinimiseSpy spy;
    askToMinimise(target);
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!hiddenByManager(main_) && !main_->isMinimized(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!hiddenByManager(target) && !target->isMinimized(), kWaitMs);
    QVERIFY(main_->isVisible() && target->isVisible() && w->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(ui::ChildArea::of(w)->activeChild(), static_cast<QWidget*>(w),
                              kWaitMs);
  }

  // The older main window hides itself while its Reconciliation(B2B) opens the workspace, then
  // shows itself again with the workspace in front in its own area.
  void olderWindowRouteLeavesTheWorkspaceInFront() {
    auto* older = new shell::OlderMainWindow(*services_);
    older->showFullScreen();
    older->activateWindow();
    expectInFront(older);
    older->passwordBox()->setText("abc123");
    QTest::mouseClick(older->logInButton(), Qt::LeftButton);
    QVERIFY(older->loggedIn());
    const bool narrow = older->screen()->geometry().width() == 1024;
    QTest::mouseClick(older->button(narrow ? 5 : 1, 0), Qt::LeftButton);
    const auto before = allOf<InvoiceWorkspace>();
    QTest::mouseClick(older->button(narrow ? 6 : 4, 0), Qt::LeftButton);
    InvoiceWorkspace* w = nullptr;
    for (InvoiceWorkspace* opened : allOf<InvoiceWorkspace>())
      if (!before.contains(opened)) w = opened;
    QVERIFY(w);
    QCOMPARE(w->window(), older);
    expectInFront(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), kWaitMs);
    older->hide();
    delete older;
  }
};

}  // namespace hx

QTEST_MAIN(hx::StackingTest)
#include "stacking_test.moc"
