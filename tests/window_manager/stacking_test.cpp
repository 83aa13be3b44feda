// Stacking and activation under a real window manager (openbox on Xvfb, see under_openbox.sh):
// every box raised through the program's own Prompter shows over the window that asked for it
// and leaves that window active and in front when it closes; child windows stay above the main
// window; the workspace's frame, title bar and close box included, lies on the screen.

#include <xcb/xcb.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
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
#include "common/ui/qt/qt_prompter.h"
#include "common/ui/recording_opener.h"
#include "shell/messages.h"
#include "shell/services.h"
#include "shell/ui/main_window.h"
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
int stackIndex(const QWidget* w) {
  const auto stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
  const auto it = std::find(stacking.begin(), stacking.end(), w->winId());
  return it == stacking.end() ? -1 : static_cast<int>(it - stacking.begin());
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

}  // namespace

class StackingTest : public QObject {
  Q_OBJECT

  std::filesystem::path folder_;
  std::unique_ptr<QtPrompter> prompter_;
  std::unique_ptr<RecordingOpener> opener_;
  std::unique_ptr<shell::Services> services_;
  QPointer<shell::MainWindow> main_;

  // `w` is the window the person works in: active for Qt and for the manager, shown, and above
  // the main window.
  void expectInFront(QWidget* w) {
    QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(managerActive(), w->winId(), kWaitMs);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isMinimized());
    QTRY_VERIFY_WITH_TIMEOUT(stackIndex(w) > stackIndex(main_), kWaitMs);
  }

  // Every dialog of `script` was shown over `w`, made active, and answered.
  static void expectAllOver(const DialogScript& script, QWidget* w) {
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), kWaitMs);
    for (const Seen& s : script.seen()) {
      QVERIFY2(s.over == w->windowHandle(), qPrintable(s.title + " " + s.text));
      QVERIFY2(s.active, qPrintable(s.title + " " + s.text));
    }
  }

  template <class W>
  W* openFromMenu(const char* name, QWidget* caller) {
    const auto before = QApplication::topLevelWidgets();
    services_->registry().open(name, caller);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w))
        if (auto* opened = qobject_cast<W*>(w)) return opened;
    return nullptr;
  }

  InvoiceWorkspace* openWorkspace() {
    auto* w = openFromMenu<InvoiceWorkspace>(shell::win::kB2b7, main_);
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
  }

  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_ && w->isVisible()) w->close();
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

  void workspaceFrameLiesWithinTheScreen() {
    InvoiceWorkspace* w = openWorkspace();
    QVERIFY(w);
    const QRect screen = w->screen()->availableGeometry();
    // The manager has framed it: a title bar above the client area.
    QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().top() < w->geometry().top(), kWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(w->frameGeometry()),
                              qPrintable(QString("frame %1,%2 %3x%4")
                                             .arg(w->frameGeometry().x())
                                             .arg(w->frameGeometry().y())
                                             .arg(w->frameGeometry().width())
                                             .arg(w->frameGeometry().height())),
                              kWaitMs);
    // It fills the screen: no more than the frame's edges are left over.
    QVERIFY(w->frameGeometry().width() >= screen.width() - 2);
    QVERIFY(w->frameGeometry().height() >= screen.height() - 2);
  }

  void createYearKeepsItsBox() {
    QWidget* year = openMaster(shell::win::kYear, "year", main_);
    QVERIFY(year);
    expectInFront(year);
    DialogScript script({press(QMessageBox::Ok)});
    QTest::mouseClick(year->findChild<QPushButton*>("add"), Qt::LeftButton);
    expectAllOver(script, year);
    QCOMPARE(script.seen().front().text, QString(shell::msg::kDataBlank));
    expectInFront(year);
  }

  void changePasswordKeepsItsBox() {
    QWidget* change = openMaster(shell::win::kChange, "change", main_);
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
    QWidget* year = openMaster(shell::win::kYear, "year", main_);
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
    QTest::newRow("Create Year") << shell::win::kYear << "year";
    QTest::newRow("Change WallPaper") << shell::win::kPict << "pict";
    QTest::newRow("Change Password") << shell::win::kChange << "change";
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
};

}  // namespace hx

QTEST_MAIN(hx::StackingTest)
#include "stacking_test.moc"
