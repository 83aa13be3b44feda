/*
 * Drives the real shell windows with Qt Test and checks what they show, which openers they call
 * and what they leave in the tables. init() gives each test a new folder, prompter and opener;
 * services() then builds the Services on them, and a window is built from that. Calling services()
 * again in one test acts as a new program start on the same files. Questions are answered from the
 * prompter's queue, so an answer must be queued before the click that asks. Menu and button tests
 * swap the registered openers for recorders and compare the name and the caller window.
 */
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>
#include <fstream>
#include <memory>

#include "common/dbf/dbf_table.h"
#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "shell/messages.h"
#include "shell/password.h"
#include "shell/services.h"
#include "shell/ui/change_password_window.h"
#include "shell/ui/create_year_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/older_main_window.h"
#include "shell/ui/report_viewer.h"
#include "shell/ui/wallpaper_window.h"
#include "tests/support/temp_folder.h"

using namespace hx;
using namespace hx::shell;

namespace {

constexpr const char* kInitial = "xyz789";

// One opener call. The caller is kept only to be compared with a window's address; it is not owned
// and may be null.
struct Call {
  std::string name;
  QWidget* caller;
};

// Every opener the menus and buttons reach, recording the name and the caller.
const std::vector<std::string> kOpeners{
    ui::win::kB2b7,      ui::win::kB2b8,        ui::win::kCrdr,       ui::win::kCrdr8,
    ui::win::kMulticsv1, ui::win::kMultigstr2b, ui::win::kMulti2Crdr, ui::win::kTFormat,
    ui::win::kOFormat,   ui::win::kGFormat,     ui::win::kTpFormat,   ui::win::kTemplate,
    ui::win::kYear,      ui::win::kPict,        ui::win::kChange};

// The messages shown, as "text|code|title".
QStringList messages(const hx::ui::ScriptPrompter& p) {
  // Joining the three parts lets one comparison check the text, code, title and order of all the
  // messages.
  QStringList out;
  for (const hx::ui::Shown& s : p.messages())
    out << QString::fromStdString(s.text + "|" + std::to_string(s.code) + "|" + s.title);
  return out;
}

void writePicture(const std::filesystem::path& path) {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  // QVERIFY returns from the function it stands in, so this helper has to return void.
  QVERIFY(img.save(QString::fromStdString(path.string())));
}

}  // namespace

class ShellWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempFolder> folder_;
  // The prompter and opener are handed to Services by reference, so init() makes them before
  // services() can be called.
  std::unique_ptr<hx::ui::ScriptPrompter> prompter_;
  std::unique_ptr<hx::ui::RecordingOpener> opener_;
  std::unique_ptr<Services> services_;
  std::vector<Call> calls_;

  // Replaces the current Services but keeps the folder, so the tables written before are read
  // again as after a restart. The width decides the layout of the older main window. The lambda
  // supplies the first ADMIN password when no user.dbf exists.
  Services& services(int width = 1280) {
    services_ =
        std::make_unique<Services>(folder_->path(), *prompter_, *opener_, ScreenSize{width, 800},
                                   [] { return std::optional<std::string>(kInitial); });
    return *services_;
  }
  // Call this after services(), as it writes to the current registry. A later add() under the same
  // name replaces the recorder, which the wait label tests use to put in their own opener.
  void recordOpeners() {
    for (const std::string& name : kOpeners)
      services_->registry().add(name, [this, name](QWidget* c) { calls_.push_back({name, c}); });
  }
  // Types into the panel and clicks its button, so the window's own handler does the login. The
  // user name is whatever the window has put in its box.
  void logIn(ShellWindow& w, const QString& password = kInitial) {
    w.passwordBox()->setText(password);
    QTest::mouseClick(w.logInButton(), Qt::LeftButton);
  }
  // A user.dbf as an older installation wrote it: clear-text passwords, no hash column.
  void writeOldUsers(const std::vector<std::pair<std::string, std::string>>& users, bool flagA) {
    std::vector<hx::dbf::DbfField> fields{hx::dbf::DbfField::text("uid", 10),
                                          hx::dbf::DbfField::text("pass", 10),
                                          hx::dbf::DbfField::text("ucode", 5)};
    // The flag columns come between ucode and pic, in the order of rightFlagNames().
    for (const auto& f : rightFlagNames()) fields.push_back(hx::dbf::DbfField::logical(f));
    fields.push_back(hx::dbf::DbfField::text("pic", 250));
    hx::dbf::DbfTable t = hx::dbf::DbfTable::create(*folder_ / "user.dbf", fields);
    // Only flag a is given a value, because it is the one flag that setskip reads.
    for (const auto& [uid, pass] : users)
      t.append({{"uid", uid}, {"pass", pass}, {"ucode", std::string("01")}, {"a", flagA}});
  }

 private slots:
  // Qt Test runs this before each test, and before each data row of a test that has data. Services
  // is left out, because tests choose the screen width themselves.
  void init() {
    folder_ = std::make_unique<test::TempFolder>();
    prompter_ = std::make_unique<hx::ui::ScriptPrompter>();
    opener_ = std::make_unique<hx::ui::RecordingOpener>();
    calls_.clear();
  }
  // Runs after the test's local windows are gone, so this deletes only those left on the heap.
  // Windows go before the Services they use, and the folder with the tables goes last.
  void cleanup() {
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) delete w;
    services_.reset();
    folder_.reset();
  }

  void firstStartInAnEmptyFolder() {
    MainWindow w(services());
    QVERIFY(std::filesystem::exists(*folder_ / "year.dbf"));
    QVERIFY(std::filesystem::exists(*folder_ / "user.dbf"));
    QCOMPARE(services_->tables().years().size(), 3u);
    QCOMPARE(services_->tables().users().size(), 1u);
    QCOMPARE(w.windowTitle(), QString("Halvorix V1-8 Series 13102025"));
    QCOMPARE(w.verdate(), QString("13-10-2025"));
    QCOMPARE(w.userBox()->text(), QString("ADMIN"));
    // The blank counts as a character, so four asterisks are expected.
    w.passwordBox()->setText("ab c");
    QCOMPARE(w.passwordBox()->displayText(), QString("****"));
    // isHidden() is used instead of isVisible(), because the window is never shown here and
    // isVisible() would be false for every child.
    QVERIFY(w.image1()->isHidden());
    QVERIFY(w.label5()->isHidden());
    QCOMPARE(w.label5()->text(), QString(msg::kWait));
    QCOMPARE(w.size(), QSize(1280, 800));
    QCOMPARE(w.quitPicture()->toolTip(), QString("Quit to System"));
    QCOMPARE(w.findChild<QTimer*>("Timer1")->interval(), 50);
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    // The menu bar: five pads with their access keys and status messages.
    QCOMPARE(w.example()->objectName(), QString("EXAMPLE"));
    QStringList pads, tips;
    for (QAction* a : w.example()->actions()) {
      pads << a->text();
      tips << a->statusTip();
    }
    QCOMPARE(pads, (QStringList{"&Master", "&GSTR-2B Combine Excel", "GSTR-2B &Reconciliation",
                                "&Download Template", "E&xit"}));
    QCOMPARE(tips,
             (QStringList{" Add Data Programme", " GSTR-2B Combine Excel",
                          " GSTR-2B Reconciliation", " Download Templates", " Exit Software"}));
    // The first number is the popup, from 0, and the second the bar, from 1. Separators are
    // counted too: in popup 3 the fourth template is bar 7.
    QCOMPARE(w.bar(0, 3)->text(), QString("&2. Create New Year"));
    QVERIFY(w.bar(0, 5)->isSeparator());
    QCOMPARE(w.bar(3, 7)->text(), QString("&4 Excel Format of TallyPrime"));
    QCOMPARE(w.featureButtons().size(), 4);
    QCOMPARE(w.featureButtons()[0]->text(), QString("GSTR-2A Recon ciliation"));
  }

  // Follows the logo colour tick by tick. Blue rises by 2 a tick, so 95 ticks give 190 and the
  // 96th gives 192, where the first climb ends and etime restarts at 112.
  void logoCycle() {
    MainWindow w(services());
    auto blue = [&] { return w.logo1()->palette().color(QPalette::WindowText).blue(); };
    for (int i = 0; i < 95; ++i) w.timerTick();
    QCOMPARE(blue(), 190);
    w.timerTick();  // tick 96
    QCOMPARE(blue(), 192);
    QCOMPARE(w.etime(), 112);
    QCOMPARE(w.logo3()->palette().color(QPalette::WindowText), QColor(152, 192, 192));
    QList<int> pass;
    // One full pass takes 40 ticks: 112 + 2 × 1 = 114 on the first and 112 + 2 × 40 = 192 on the
    // last. The start value 112 is never shown itself.
    for (int i = 0; i < 40; ++i) {
      w.timerTick();
      pass << blue();
    }
    QCOMPARE(pass.first(), 114);
    QCOMPARE(pass.last(), 192);
    QVERIFY(!pass.contains(112));
    // The next pass begins at 114 again, which proves that the cycle repeats rather than stopping
    // at 192.
    w.timerTick();
    QCOMPARE(blue(), 114);
    QCOMPARE(w.logo1()->palette().color(QPalette::WindowText).red(), 192);
  }

  void nothingWorksBeforeLogin() {
    MainWindow w(services());
    recordOpeners();
    for (int p = 0; p < 4; ++p) {
      QVERIFY(!w.popup(p)->menuAction()->isEnabled());
      // The bars are triggered directly, past the disabled pad, so this holds only if each bar
      // refuses on its own.
      for (QAction* a : w.popup(p)->actions()) a->trigger();
    }
    for (FaceButton* b : w.featureButtons()) {
      QVERIFY(!b->isEnabled());
      QTest::mouseClick(b, Qt::LeftButton);
    }
    QVERIFY(calls_.empty());
    // Leaving must be possible without a login, so the exit pad and the quit picture stay enabled.
    QVERIFY(w.exitPad()->isEnabled());
    QVERIFY(w.quitPicture()->isEnabled());
  }

  // The lock works in reverse: a true flag a shuts the popups and feature buttons, a false one
  // opens them, and no rights at all counts as shut. No login is needed, since setskip can be
  // called directly.
  void setskipAppliesFlagA() {
    MainWindow w(services());
    Rights rights{};
    rights[1] = true;  // flags after a are not read
    w.setskip("ANY", &rights);
    QVERIFY(w.popup(2)->menuAction()->isEnabled());
    QVERIFY(w.bar(2, 1)->isEnabled());
    QVERIFY(w.featureButtons()[3]->isEnabled());
    rights[0] = true;
    w.setskip("ANY", &rights);
    for (int p = 0; p < 4; ++p) QVERIFY(!w.popup(p)->menuAction()->isEnabled());
    for (FaceButton* b : w.featureButtons()) QVERIFY(!b->isEnabled());
    w.setskip("ANY", nullptr);
    QVERIFY(!w.bar(0, 3)->isEnabled());
  }

  void logInPanel() {
    MainWindow w(services());
    logIn(w, "XYZ789");
    QCOMPARE(messages(*prompter_), QStringList{"Authentication failed|64|User"});
    // A failed login leaves one blank in the box instead of the password that was typed.
    QCOMPARE(w.passwordBox()->text(), QString(" "));
    QVERIFY(!w.loggedIn());
    QVERIFY(!w.featureButtons()[0]->isEnabled());
    logIn(w, "  xyz789 ");
    QVERIFY(w.loggedIn());
    // Still the one message from the failed try: a successful login says nothing.
    QCOMPARE(prompter_->messages().size(), 1u);
    QVERIFY(w.featureButtons()[0]->isEnabled());
    QVERIFY(w.popup(0)->menuAction()->isEnabled());
    // The whole panel disappears after login, its frames and labels included, looked up by object
    // name.
    for (const char* name : {"Command1", "Shape3", "Shape4", "Label7", "Label8", "user", "PWD"})
      QVERIFY2(w.findChild<QWidget*>(name)->isHidden(), name);
  }

  void userWithFlagAStaysLockedOut() {
    writeOldUsers({{"GUEST", "g1"}}, true);
    MainWindow w(services());
    // The box shows the name from the first row of the table, not a fixed ADMIN.
    QCOMPARE(w.userBox()->text(), QString("GUEST"));
    logIn(w, "g1");
    // The login itself succeeds and hides the panel; flag a only keeps the menus and buttons
    // disabled.
    QVERIFY(w.loggedIn());
    QVERIFY(w.userBox()->isHidden());
    QVERIFY(!w.popup(1)->menuAction()->isEnabled());
    QVERIFY(!w.featureButtons()[1]->isEnabled());
    QVERIFY(w.exitPad()->isEnabled());
  }

  void clearTextPasswordLogsInOnceThenIsHashed() {
    writeOldUsers({{"ADMIN", "abc123"}}, false);
    {
      MainWindow w(services());
      logIn(w, "abc123");
      QVERIFY(w.loggedIn());
    }
    // The first window is destroyed by now, but its Services still exists and can be asked for the
    // stored row.
    const auto row = services_->tables().users().front();
    QCOMPARE(row.pass, std::string());
    QVERIFY(isPasswordHash(row.hash));
    // The next start has only the hash to go by, so this login proves that the converted row
    // works.
    MainWindow next(services());
    logIn(next, "abc123");
    QVERIFY(next.loggedIn());
  }

  void eachBarCallsItsOpener() {
    MainWindow w(services());
    recordOpeners();
    logIn(w);
    QWidget other;  // a reconciliation window that has the focus
    other.show();
    // The bars of popups 1 and 2 pass on the window that is active at the time, so another window
    // has to be active for real before they are triggered. With the main window in front, a wrong
    // caller could go unnoticed.
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Three kinds of caller are expected: none for the year, password and template windows, the
    // main window for the wallpaper, and the active window for popups 1 and 2.
    struct Expect {
      int popup, bar;
      const char* name;
      QWidget* caller;
    } expected[] = {
        {0, 3, ui::win::kYear, nullptr},      {0, 4, ui::win::kPict, &w},
        {0, 6, ui::win::kChange, nullptr},    {1, 1, ui::win::kMultigstr2b, &other},
        {1, 3, ui::win::kMulti2Crdr, &other}, {1, 5, ui::win::kMulticsv1, &other},
        {2, 1, ui::win::kB2b8, &other},       {2, 3, ui::win::kCrdr8, &other},
        {2, 5, ui::win::kB2b7, &other},       {2, 7, ui::win::kCrdr, &other},
        {3, 1, ui::win::kTFormat, nullptr},   {3, 3, ui::win::kOFormat, nullptr},
        {3, 5, ui::win::kGFormat, nullptr},   {3, 7, ui::win::kTpFormat, nullptr},
    };
    for (const Expect& e : expected) {
      // Cleared on each round, so a bar that opens two things fails on the count.
      calls_.clear();
      w.bar(e.popup, e.bar)->trigger();
      QCOMPARE(calls_.size(), 1u);
      QCOMPARE(calls_[0].name, std::string(e.name));
      QCOMPARE(calls_[0].caller, e.caller);
    }
    // Separators and unlisted numbers open nothing; the same bar twice opens twice.
    calls_.clear();
    // The popup's signal is emitted by hand, so whatever listens to it has to turn a separator
    // away itself.
    for (int p = 0; p < 4; ++p)
      for (QAction* a : w.popup(p)->actions())
        if (a->isSeparator()) emit w.popup(p)->triggered(a);
    second(services_->registry(), 9, &other, &w);
    QVERIFY(calls_.empty());
    w.bar(2, 1)->trigger();
    w.bar(2, 1)->trigger();
    QCOMPARE(calls_.size(), 2u);
  }

  void unregisteredBarDoesNothing() {
    MainWindow w(services());
    logIn(w);
    w.bar(2, 1)->trigger();  // nothing registered b2b8: no crash, no message
    QVERIFY(prompter_->messages().empty());
  }

  void featureButtonsPassTheMainWindow() {
    MainWindow w(services());
    recordOpeners();
    logIn(w);
    std::vector<std::string> names;
    for (FaceButton* b : w.featureButtons()) {
      QTest::mouseClick(b, Qt::LeftButton);
      // The feature buttons pass the main window itself as the caller, unlike the bars for the
      // same programs, which pass the active window.
      QCOMPARE(calls_.back().caller, &w);
      names.push_back(calls_.back().name);
    }
    QCOMPARE(names, (std::vector<std::string>{ui::win::kB2b7, ui::win::kMulticsv1,
                                              ui::win::kMultigstr2b, ui::win::kB2b8}));
  }

  void templatesShowTheMainWindowsWaitLabel() {
    MainWindow w(services());
    logIn(w);
    bool seen = false;
    // This opener looks at the label while it runs. WaitScope shows the label for as long as it
    // lives, so the label must be visible inside the call and hidden again once trigger() has
    // returned.
    services_->registry().add(ui::win::kTFormat, [&](QWidget*) {
      hx::ui::WaitScope wait(services_->waitLabel());
      seen = !w.label5()->isHidden();
    });
    w.bar(3, 1)->trigger();
    QVERIFY(seen);
    QVERIFY(w.label5()->isHidden());
  }

  void exitAsksAndQuitPictureDoesNot() {
    MainWindow w(services());
    // The closing signal marks a real end of the program. It is counted because close() alone is
    // refused and has to leave the count at 0.
    QSignalSpy closing(&w, &ShellWindow::closing);
    prompter_->answerMessage(hx::ui::mb::kAnswerNo);
    w.exitPad()->trigger();
    QCOMPARE(messages(*prompter_), QStringList{" Sure to Exit|20|Halvorix"});
    QCOMPARE(closing.count(), 0);
    QVERIFY(!w.close());  // no close box, Alt+F4 does nothing
    QCOMPARE(closing.count(), 0);
    // The second question finds its own answer in the queue; only Yes lets the signal out.
    prompter_->answerMessage(hx::ui::mb::kAnswerYes);
    w.exitPad()->trigger();
    QCOMPARE(closing.count(), 1);

    MainWindow again(services());
    QSignalSpy closing2(&again, &ShellWindow::closing);
    // Emptied so that the last check sees only what the quit picture causes, which is no question
    // at all.
    prompter_->clear();
    QTest::mouseClick(again.quitPicture(), Qt::LeftButton);
    QCOMPARE(closing2.count(), 1);
    QVERIFY(prompter_->messages().empty());
  }

  // Takes the window through one long session on the three default years: refused adds, an
  // accepted add, an edit and two deletes. Each step relies on the rows and boxes that the step
  // before left.
  void createYearWindow() {
    MainWindow main(services());
    CreateYearWindow w(*services_, &main);
    QCOMPARE(w.windowTitle(), QString("Create Year"));
    QCOMPARE(w.grid()->rowCount(), 3);
    QCOMPARE(w.grid()->item(0, 0)->text(), QString("01/04/2017"));
    QCOMPARE(w.grid()->horizontalHeaderItem(1)->text(), QString("To"));
    QCOMPARE(w.grid()->selectionModel()->selectedRows().first().row(), 0);
    QTest::keyClick(w.grid(), Qt::Key_Down);  // a row reached with the keys is current too
    // The grid counts rows from 0 and FinancialYears counts from 1, so one step down from row 0 is
    // record 2.
    QCOMPARE(w.years().current(), 2);
    // Both boxes are still empty, which brings the first of the two messages checked below.
    w.Add();
    w.toBox()->setText("31/03/2019");
    // 1 April 2018 is already the first day of a default year, so the next Add is refused.
    QTest::keyClicks(w.fromBox(), "01042018");
    QCOMPARE(w.toBox()->text(), QString("31/03/2019"));
    w.Add();
    w.fromBox()->clear();
    QTest::keyClicks(w.fromBox(), "15012024");
    // Completing the From date fills To with 31 March of the following year, replacing the 2019
    // date that was there.
    QCOMPARE(w.toBox()->text(), QString("31/03/2025"));
    w.Add();
    QCOMPARE(messages(*prompter_),
             (QStringList{"Data in blank|64|Error", "There is same date |64|Error"}));
    QCOMPARE(w.grid()->rowCount(), 4);
    QCOMPARE(w.grid()->item(3, 0)->text(), QString("15/01/2024"));
    QVERIFY(w.fromBox()->text().remove('/').remove('_').isEmpty());
    // After an add the position is 5 with four rows, so no row is selected.
    QVERIFY(w.grid()->selectionModel()->selectedRows().isEmpty());  // past the last row
    // Edit the second row: the button turns to Ok, Add and Exit wait.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {},
                      w.grid()->visualItemRect(w.grid()->item(1, 0)).center());
    // One button has two roles: this first call loads the row into the boxes, and the next one
    // writes them back.
    w.EditOk();
    QCOMPARE(w.editButton()->text(), QString("&Ok"));
    QVERIFY(!w.addButton()->isEnabled() && !w.exitButton()->isEnabled());
    QCOMPARE(w.fromBox()->text(), QString("01/04/2018"));
    w.fromBox()->setText("01/04/2021");
    w.toBox()->setText("31/03/2022");
    w.EditOk();
    QCOMPARE(w.editButton()->text(), QString("&Edit"));
    QVERIFY(w.addButton()->isEnabled());
    QCOMPARE(services_->tables().years()[1].session, std::string("2021-2022"));
    // Delete asks, and on No keeps every row.
    prompter_->clear();
    w.fromBox()->setText("01/04/2021");
    prompter_->answerMessage(hx::ui::mb::kAnswerNo);
    // Delete goes by the date in the From box, here the row just edited, and not by the selected
    // row.
    w.Delete();
    QCOMPARE(messages(*prompter_), QStringList{" Sure to Delete |4|Delete"});
    QCOMPARE(w.grid()->rowCount(), 4);
    prompter_->answerMessage(hx::ui::mb::kAnswerYes);
    w.Delete();
    QCOMPARE(w.grid()->rowCount(), 3);
    QCOMPARE(w.fromBox()->text(), QString("01/04/2021"));
    // The grid shows three rows, but the deleted one is only marked and still counted in the file.
    QCOMPARE(services_->tables().yearRecordCount(), 4);
  }

  // A click into a date box puts the cursor at the first free position when it falls past it,
  // so typed digits land in the mask.
  void createYearDateBoxTakesTypingAfterAClick_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("clickAtEnd");
    // The cursor position counts the mask's slashes: after 0104 the box holds 01/04/ and the first
    // free place is 6.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty, click at the end") << "" << true << 0 << "01042024"
                                             << "01/04/2024";
    QTest::newRow("half typed, click at the end") << "0104" << true << 6 << "2024"
                                                  << "01/04/2024";
    // A click inside the typed part stays where it fell, so 02 overwrites the day and gives
    // 02/04/.
    QTest::newRow("half typed, click at the start") << "0104" << false << 0 << "02"
                                                    << "02/04/";
  }
  void createYearDateBoxTakesTypingAfterAClick() {
    QFETCH(QString, before);
    QFETCH(bool, clickAtEnd);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    MainWindow main(services());
    CreateYearWindow w(*services_, &main);
    w.show();
    QLineEdit* from = w.fromBox();
    from->setFocus();
    QTest::keyClicks(from, before);
    // Four pixels from the right edge lies past any typed digit; two from the left lies before the
    // first.
    const QPoint at(clickAtEnd ? from->width() - 4 : 2, from->height() / 2);
    QTest::mouseClick(from, Qt::LeftButton, {}, at);
    QCOMPARE(from->cursorPosition(), cursor);
    QTest::keyClicks(from, typed);
    QCOMPARE(from->text(), after);
    // Only a complete date of ten characters leads to a proposed To; the half-typed row has none
    // to check.
    if (after.size() == 10) QCOMPARE(w.toBox()->text(), QString("31/03/2025"));
  }

  void createYearGridSetupByRecordNumber() {
    MainWindow main(services());
    // Together with the three default rows this makes 12 records, of which record 4 starts in 2020
    // and record 12 in 2028.
    for (int y = 2020; y < 2029; ++y)
      services_->tables().appendYear({y, 4, 1}, {y + 1, 3, 31});  // 12 records
    CreateYearWindow w(*services_, &main);
    w.fromBox()->setText("01/04/2028");
    prompter_->answerMessage(hx::ui::mb::kAnswerYes);
    w.Delete();  // past the end: the sixth record from the end, record 7
    const auto selected = w.grid()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    // 13, the position past the end, less 6 is record 7, whose first day is in 2023.
    QCOMPARE(w.grid()->item(selected.first().row(), 0)->text(), QString("01/04/2023"));
  }

  void createYearShowsItsOwnDatesOnly() {
    QCOMPARE(CreateYearWindow::showDate({2024, 4, 1}), QString("01/04/2024"));
    // readDate tells three cases apart: a real date, nullopt for one that can't exist such as 31
    // February, and a null date for an untouched mask.
    QCOMPARE(CreateYearWindow::readDate("31/02/2024"), std::nullopt);
    QCOMPARE(CreateYearWindow::readDate("__/__/____"),
             std::optional<hx::dates::Date>(hx::dates::Date{}));
    QCOMPARE(hx::dates::formatDmy({2024, 4, 1}), std::string("01-04-2024"));  // the rest of the run
  }

  void changePasswordThreeStates() {
    MainWindow main(services());
    ChangePasswordWindow w(*services_, " ADMIN ", &main);
    QCOMPARE(w.windowTitle(), QString("User Name : ADMIN"));
    // The window is never shown in this test, so isHidden() is what tells whether a box was
    // switched off.
    auto visible = [&] {
      return QList<bool>{!w.newBox()->isHidden(), !w.confirmBox()->isHidden(),
                         !w.storeButton()->isHidden()};
    };
    QCOMPARE(visible(), (QList<bool>{false, false, false}));
    w.oldBox()->setText("xyz78");
    // A message box takes the focus with this reason. If that counted as leaving the box, the
    // failure message could set off the same test again.
    QFocusEvent toMessageBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.oldBox(), &toMessageBox);  // another window took the focus: no test
    QVERIFY(prompter_->messages().empty());
    // Leaving with Tab does run the test, and the wrong password gives the first of the three
    // messages checked below.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.oldBox(), &tab);
    QCOMPARE(visible(), (QList<bool>{false, false, false}));
    w.oldBox()->setText(" xyz789 ");
    w.oldPasswordLeft();
    QCOMPARE(visible(), (QList<bool>{true, true, false}));
    w.newBox()->setText("new456");
    w.confirmBox()->setText("new45");
    // A mismatch shows its message but keeps both boxes open, so the old password need not be
    // typed again.
    w.confirmLeft();
    QCOMPARE(visible(), (QList<bool>{true, true, false}));
    w.confirmBox()->setText(" new456");
    w.confirmLeft();
    QCOMPARE(visible(), (QList<bool>{true, true, true}));
    for (QLineEdit* box : {w.oldBox(), w.newBox(), w.confirmBox()})
      QCOMPARE(box->displayText(), QString(box->text().size(), '*'));
    // A wrong old password hides everything again, even after the confirmation had passed.
    w.oldBox()->setText("wrong");
    w.oldPasswordLeft();
    QCOMPARE(visible(), (QList<bool>{false, false, false}));
    w.oldBox()->setText("xyz789");
    w.oldPasswordLeft();
    // The new and confirm boxes kept their text while hidden, so the store button returns without
    // typing them again.
    w.confirmLeft();
    QCOMPARE(messages(*prompter_),
             (QStringList{" Old Password not Found |64|Changed Password",
                          "Password not Match with confirmed Password|64|Error Password",
                          " Old Password not Found |64|Changed Password"}));
    QVERIFY(!w.storeButton()->isHidden());
    w.store();
    QCOMPARE(messages(*prompter_).last(),
             QString("Password Successfully changed|64|Changed Passwordd"));
    // The main window shares the same Services, so it sees the new password without a restart.
    logIn(main, "new456");
    QVERIFY(main.loggedIn());
  }

  void changePasswordFromTheMenuIsForAdmin() {
    // CLERK comes first, so that name stands in the login box and logs in. The password window
    // must still be for ADMIN, whoever is logged in.
    writeOldUsers({{"CLERK", "c1"}, {"ADMIN", "a1"}}, false);
    MainWindow w(services());
    logIn(w, "c1");
    w.bar(0, 6)->trigger();
    auto* change = w.findChild<ChangePasswordWindow*>("change");
    QVERIFY(change);
    QCOMPARE(change->windowTitle(), QString("User Name : ADMIN"));
  }

  void wallpaperStoredClearedAndSeenAtNextStart() {
    const auto picture = *folder_ / "sea.png";
    writePicture(picture);
    {
      MainWindow w(services());
      logIn(w);
      WallpaperWindow pict(*services_, &w);
      prompter_->cancel();
      // The queued cancel has to leave both the table and the main window as they were.
      pict.choose();  // cancelled: nothing stored
      QCOMPARE(services_->tables().wallpaperPath(), std::string());
      QVERIFY(w.image1()->isHidden());
      prompter_->answerPath(picture.string());
      pict.choose();
      // The path goes into every year row, not only into the current one.
      for (const auto& row : services_->tables().years()) QCOMPARE(row.pic, picture.string());
      QVERIFY(!w.image1()->isHidden());
    }
    {
      // A new start on the same folder, so the picture can only have come from the stored path.
      MainWindow next(services());
      QVERIFY(!next.image1()->isHidden());
      QVERIFY(!next.image1()->pixmap().isNull());
      WallpaperWindow pict(*services_, &next);
      QVERIFY(!pict.preview()->pixmap().isNull());
      pict.clearWallpaper();
      // Clearing acts on the open main window at once; the third start below shows that it was
      // stored as well.
      QVERIFY(next.image1()->isHidden());
      QCOMPARE(services_->tables().wallpaperPath(), std::string());
    }
    MainWindow third(services());
    QVERIFY(third.image1()->isHidden());
  }

  void wallpaperFromTheMenuChangesTheMainWindow() {
    const auto picture = *folder_ / "hill.png";
    writePicture(picture);
    MainWindow w(services());
    logIn(w);
    QWidget other;
    other.show();
    // Another window is made active, so the picture reaches the main window only if the bar passes
    // that window and not the active one.
    QApplication::setActiveWindow(&other);
    w.bar(0, 4)->trigger();
    auto* pict = w.findChild<WallpaperWindow*>("pict");
    QVERIFY(pict);
    prompter_->answerPath(picture.string());
    pict->choose();
    QVERIFY(!w.image1()->isHidden());
  }

  void failureWhileOpeningIsToldAndNothingIsLeftHidden() {
    // Written before services(), so the main window itself has to open although its year table
    // can't be read. Login still works because it uses user.dbf.
    std::ofstream(*folder_ / "year.dbf") << "not a table";
    MainWindow w(services());
    logIn(w);
    w.bar(0, 3)->trigger();  // the Create Year window cannot read its table
    // The window that failed to open must not remain as a half-built child.
    QVERIFY(!w.findChild<CreateYearWindow*>());
    QCOMPARE(prompter_->messages().size(), 1u);
    QVERIFY(QString::fromStdString(prompter_->messages()[0].text).startsWith(msg::kOpenFailed));
    QCOMPARE(prompter_->messages()[0].code, hx::ui::mb::kStop);
    // An exception of another type, thrown by the opener itself, must also end as a message and
    // not leave the click handler.
    auto failing = [](QWidget*) { throw std::runtime_error("no memory for the grid"); };
    services_->registry().add(ui::win::kB2b7, failing);
    QTest::mouseClick(w.featureButtons()[0], Qt::LeftButton);
    QCOMPARE(prompter_->messages().size(), 2u);
    OlderMainWindow older(*services_);
    older.show();
    logIn(older);
    QTest::mouseClick(older.button(1, 0), Qt::LeftButton);
    // The window is hidden at the moment the opener throws, so it has to be shown again on the
    // failure path too, or the user would be left without a window.
    QTest::mouseClick(older.button(4, 0), Qt::LeftButton);  // hides itself while b2b7 opens
    QCOMPARE(prompter_->messages().size(), 3u);
    QVERIFY(older.isVisible());
  }

  void unreadableWallpaperKeepsTheWindowOpening() {
    // The first window only creates the tables, so there are year rows to hold the path. The
    // picture file is never written, and the second start must go on without it.
    MainWindow first(services());
    services_->tables().setWallpaperPath((*folder_ / "gone.jpg").string());
    MainWindow w(services());
    QVERIFY(w.image1()->isHidden());
  }

  void olderMainWindowLayout_data() {
    QTest::addColumn<int>("width");
    // Of the three widths only 1024 gets the narrow layout; 1023, one pixel less, gets the wide
    // one.
    QTest::addColumn<bool>("narrow");
    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("1023") << 1023 << false;
    QTest::newRow("1280") << 1280 << false;
  }
  void olderMainWindowLayout() {
    QFETCH(int, width);
    QFETCH(bool, narrow);
    OlderMainWindow w(services(width));
    QCOMPARE(w.windowTitle(), QString("Halvorix V1-7 Series 2142021"));
    QCOMPARE(w.verdate(), QString("21-04-2021"));
    QCOMPARE(w.group(5)->isHidden(), !narrow);
    QCOMPARE(w.group(1)->isHidden(), narrow);
    // On the narrow screen the login panel and logo move left by 147 pixels, so Shape3 goes from
    // 528 to 381. The vertical positions stay the same.
    const int shift = narrow ? 147 : 0;
    QCOMPARE(w.findChild<QWidget*>("Shape3")->pos(), QPoint(528 - shift, 352));
    QCOMPARE(w.findChild<QWidget*>("Shape4")->pos(), QPoint(538 - shift, 359));
    QCOMPARE(w.findChild<QWidget*>("Label7")->pos(), QPoint(539 - shift, 370));
    QCOMPARE(w.findChild<QWidget*>("Label8")->pos(), QPoint(539 - shift, 394));
    QCOMPARE(w.userBox()->pos(), QPoint(647 - shift, 365));
    QCOMPARE(w.passwordBox()->pos(), QPoint(647 - shift, 392));
    QCOMPARE(w.logInButton()->pos().x(), 614 - shift);
    QCOMPARE(w.logo1()->pos(), QPoint(430 - shift, 216));
    QCOMPARE(w.logo3()->x(), 796 - shift);
    // The narrow layout takes a quarter of the width, 1024 / 4 = 256, in place of the fixed
    // position.
    QCOMPARE(w.findChild<QWidget*>("shp_rnd1")->pos(), QPoint(narrow ? width / 4 : 409, 156));
    QCOMPARE(w.findChild<QWidget*>("shp_rnd2")->pos(), QPoint(narrow ? width / 4 : 408, 155));
    QCOMPARE(w.image1()->pos(), QPoint(1, 58));
    if (narrow) QCOMPARE(w.group(5)->pos(), QPoint(1, 1));
    // Groups 6 and 7 are lined up with the buttons of group 5 that they belong to. button(5, 0) is
    // the first button of group 5.
    QCOMPARE(w.group(6)->x(), w.button(5, 0)->x());
    QCOMPARE(w.group(6)->width(), w.button(5, 0)->width() + 2);
    QCOMPARE(w.group(7)->x(), w.button(5, 2)->x());
    QCOMPARE(w.group(6)->y(), 36);
    QCOMPARE(w.findChild<QTimer*>("Timer1")->interval(), 100);
    // Every caption shows whole, and the shown row of buttons lies on the screen.
    for (int g = 1; g <= 7; ++g)
      for (QPushButton* b : w.group(g)->findChildren<QPushButton*>())
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    // Group 5 takes the place of group 1 on the narrow screen, so each layout is checked with the
    // row it really shows.
    QVERIFY(w.group(narrow ? 5 : 1)->geometry().right() < width);
  }

  void olderMainWindowButtonsAndMenu() {
    OlderMainWindow w(services(1280));
    recordOpeners();
    // Before login both the buttons and the menu pads are shut; Exit is the exception.
    QVERIFY(!w.button(1, 0)->isEnabled());
    QVERIFY(!w.templatePad()->isEnabled());
    QVERIFY(w.button(1, 3)->isEnabled());  // Exit is never disabled
    logIn(w);
    QVERIFY(w.button(1, 0)->isEnabled() && w.adding()->menuAction()->isEnabled());
    // Reconciliation and template groups: at most one shown.
    QTest::mouseClick(w.button(1, 0), Qt::LeftButton);
    QVERIFY(!w.group(4)->isHidden());
    QTest::mouseClick(w.button(1, 2), Qt::LeftButton);
    QVERIFY(w.group(4)->isHidden() && !w.group(3)->isHidden());
    // Pressing the same button again closes its group, while pressing the other one swaps the
    // groups.
    QTest::mouseClick(w.button(1, 2), Qt::LeftButton);
    QVERIFY(w.group(3)->isHidden());
    QTest::mouseClick(w.button(1, 0), Qt::LeftButton);
    QTest::mouseClick(w.button(4, 1), Qt::LeftButton);
    QCOMPARE(calls_.back().name, std::string(ui::win::kCrdr));
    QCOMPARE(calls_.back().caller, &w);
    QTest::mouseClick(w.button(1, 1), Qt::LeftButton);
    QCOMPARE(calls_.back().name, std::string(ui::win::kMulticsv1));
    // Opening a program from the main row also closes the group that was left open.
    QVERIFY(w.group(4)->isHidden());
    QVERIFY(w.group(2)->isHidden());
    // A template button shows this window's own wait label while the template program writes.
    bool ownShown = false;
    // Replaces the recorder under this name, so that the label can be looked at while the opener
    // is running. It must be this window's own label that the wait scope shows.
    services_->registry().add(ui::win::kGFormat, [&](QWidget*) {
      hx::ui::WaitScope wait(services_->waitLabel());
      ownShown = !w.label5()->isHidden();
    });
    QTest::mouseClick(w.button(1, 2), Qt::LeftButton);
    QTest::mouseClick(w.button(3, 2), Qt::LeftButton);
    QVERIFY(ownShown);
    QVERIFY(w.label5()->isHidden());
    // The popup adding and the Download Template pad.
    calls_.clear();
    // The bar numbers have gaps, so the expected names below follow this list and not a running
    // count.
    for (int bar : {1, 3, 5, 7, 8, 10}) w.addingBar(bar)->trigger();
    std::vector<std::string> names;
    for (const Call& c : calls_) names.push_back(c.name);
    QCOMPARE(names, (std::vector<std::string>{ui::win::kB2b7, ui::win::kCrdr, ui::win::kMulticsv1,
                                              ui::win::kYear, ui::win::kPict, ui::win::kChange}));
    // Index 4 is the wallpaper call from bar 8, which needs the main window as its caller.
    QCOMPARE(calls_[4].caller, &w);
    w.templatePad()->trigger();
    QCOMPARE(calls_.back().name, std::string(ui::win::kTemplate));
  }

  void olderMainWindowEscAsksAndExitButtonDoesNot() {
    OlderMainWindow w(services(1280));
    QSignalSpy closing(&w, &ShellWindow::closing);
    w.show();
    // The key goes to the password box, so Esc has to work while the user is typing there. The
    // window is made active first, as shortcuts need an active window.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    prompter_->answerMessage(hx::ui::mb::kAnswerNo);
    QTest::keyClick(w.passwordBox(), Qt::Key_Escape);
    QCOMPARE(messages(*prompter_), QStringList{" Sure to Exit|20|Halvorix"});
    QCOMPARE(closing.count(), 0);
    QTest::mouseClick(w.button(1, 3), Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    // The count stays at the one question from Esc, so the Exit button closed without asking.
    QCOMPARE(prompter_->messages().size(), 1u);
  }

  void reportViewer() {
    ReportViewer* v = ReportViewer::open();
    QCOMPARE(v->objectName(), QString("ReportViewer"));
    QVERIFY(v->windowFlags() & Qt::FramelessWindowHint);
    // The viewer has no parent, so no other window deletes it; it must delete itself when closed.
    QVERIFY(!v->parentWidget());
    // QPointer turns null when its object is destroyed, so the end can be seen without touching a
    // dead pointer. The deletion may wait for the event loop, which is why the check below keeps
    // trying for a while.
    QPointer<ReportViewer> guard(v);
    QTest::keyClick(v, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ShellWindowTest)
#include "shell_window_test.moc"
