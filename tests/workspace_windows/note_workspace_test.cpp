/*
 * Drives the note reconciliation window as a user would, through its buttons, tabs and dialogs,
 * while a scripted prompter supplies the answers. A test queues the answers first, then clicks,
 * then checks the grids, the working set tables and what the prompter recorded. The tests that
 * reconcile first call loadBothSides, which writes a portal and a books workbook and loads both.
 * Each test builds its own prompter and window. The last one reaches the note windows through the
 * main window's menu instead of constructing them.
 */
#include "workspace_windows/note_workspace.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "common/import/messages.h"
#include "common/sheet/workbook.h"
#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "readers/workspace_buttons.h"
#include "shell/services.h"
#include "shell/ui/main_window.h"
#include "tests/support/note_fixtures.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/workspace_window_helpers.h"
#include "workspace/messages.h"
#include "workspace/note_tables.h"
#include "workspace_windows/change_data_dialog.h"
#include "workspace_windows/note_workspace_setup.h"

namespace hx::workspace {

namespace {

using test::clickTab;
using test::whenChangeDataOpens;

// Reads the display text row by row in the model's current order and row count, so after a search
// it returns just the rows still listed.
QStringList column(ui::GridView* grid, int c) {
  QStringList out;
  const ui::WorkingTableModel& m = grid->gridModel();
  for (int r = 0; r < m.rowCount(); ++r) out << m.data(m.index(r, c)).toString();
  return out;
}

QString caption(ui::GridView* grid, int c) {
  return grid->gridModel().headerData(c, Qt::Horizontal).toString();
}

// A header without a background brush comes out as the colour of a default QBrush, which is black,
// not as an error.
QColor header(ui::GridView* grid, int c) {
  return grid->gridModel()
      .headerData(c, Qt::Horizontal, Qt::BackgroundRole)
      .value<QBrush>()
      .color();
}

// The file is written again on every call, so a test does not rely on what an earlier test left at
// that path.
std::string fixture(const std::string& name, const std::function<void(const std::string&)>& write) {
  const std::string path = test::tempPath(name);
  write(path);
  return path;
}

// The two variants use different file names, so one variant's book does not replace the other's.
std::string portalBook(import::Variant v) {
  return fixture(v == import::Variant::Gstr2b ? "window_2b.xlsx" : "window_2a.xlsx",
                 [v](const std::string& p) { test::writePortalNotes(p, v); });
}

std::string tallyBook() {
  return fixture("window_tally.xlsx", [](const std::string& p) { test::writeTallyNotes(p); });
}

// Loads both sides through the window's own buttons and dialogs.
void loadBothSides(NoteWorkspace& w, ui::ScriptPrompter& prompter) {
  // The sheet is answered by its number as text: 6 for GSTR-2B and 4 for GSTR-2A.
  const std::string sheet = w.variant() == import::Variant::Gstr2b ? "6" : "4";
  // Answers must be queued before the click, because the dialogs run while the click is being
  // handled. The order is that of the dialogs: first the file path, then the sheet number.
  prompter.answerPath(portalBook(w.variant())).answerText(sheet);
  w.button("govtPortal")->click();
  prompter.answerPath(tallyBook()).answerText("1");
  w.button("tallycrdr")->click();
}

}  // namespace

// Qt Test runs each private slot as a test of its own, so a helper added under that label would be
// run as a test too.
class NoteWorkspaceTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsVariantAndLayouts() {
    for (import::Variant v : {import::Variant::Gstr2a, import::Variant::Gstr2b}) {
      ui::ScriptPrompter prompter;
      // This test passes the page-one readers explicitly; the other tests that construct the
      // window leave that argument to its default.
      NoteWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr,
                      readers::notePageOneReaders());
      const bool b = v == import::Variant::Gstr2b;
      QCOMPARE(w.windowTitle(),
               QString(b ? "GSTR-2B (CRDR) Reconciliation" : "GSTR-2A (CRDR) Reconciliation"));
      QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
      QCOMPARE(w.pages()->tabText(0), QString("Govt. Portal - Cr/Dr"));
      QCOMPARE(w.pages()->tabText(1), QString("Books Record - Cr/Dr"));
      // The trailing space is part of the expected tab text, and QCOMPARE would fail without it.
      QCOMPARE(w.pages()->tabText(2),
               QString(b ? "GSTR2B Reconciliation " : "GSTR2A Reconciliation "));
      // A blank layout code is the state before a books load; loadsBothSidesAndReconciles sees it
      // become 'T' after the Tally file.
      QCOMPARE(w.layoutCode(), ' ');
      // Zero goes with the checked roundOff(true) button below. Clicking roundOff(false) makes
      // rnd() 2, as a later test checks.
      QCOMPARE(w.rnd(), 0);
      QCOMPARE(w.diff(), table::Money());
      QVERIFY(w.roundOff(true)->isChecked());
      // The GSTIN box stays hidden while "all" is chosen, which is why other tests click the
      // search button before they type into it.
      QVERIFY(w.booksSearch().all->isChecked() && w.booksSearch().gstno->isHidden());
      QCOMPARE(w.resultScope().search->text(), QString("Specific GSTIN / Party"));
      QVERIFY(w.button("cleartax_crdr")->isEnabled());
      QCOMPARE(w.button("cleartax_crdr")->text(), QString("&Clear Tax"));
      QVERIFY(w.button("exportExcel")->isEnabled());
      QVERIFY(!w.findChild<QLineEdit*>("diff"));  // the tolerance is never shown

      // Column numbers count from 0, so 17 columns run from 0 to 16. In the same way column 15 is
      // the last of the 16 books columns and 22 the last of the 23 result columns.
      QCOMPARE(w.portalGrid()->gridModel().columnCount(), 17);
      QCOMPARE(caption(w.portalGrid(), 3), QString("CR/DR NOTE NO"));
      QCOMPARE(header(w.portalGrid(), 0), QColor(117, 117, 117));
      QCOMPARE(w.booksGrid()->gridModel().columnCount(), 16);
      QCOMPARE(caption(w.booksGrid(), 15), QString("DOC TYPE"));
      QCOMPARE(header(w.booksGrid(), 1), QColor(128, 128, 64));
      QCOMPARE(w.resultGrid()->gridModel().columnCount(), 23);
      // Five frozen columns are columns 0 to 4, so the portal note number checked next is the last
      // one that stays in place.
      QCOMPARE(w.resultGrid()->gridModel().gridLayout().frozenColumns, 5);
      QCOMPARE(caption(w.resultGrid(), 4), QString("NOTE NO.\n(Govt. Portal)"));
      QCOMPARE(header(w.resultGrid(), 4), QColor(117, 117, 117));
      QCOMPARE(header(w.resultGrid(), 17), QColor(0, 0, 160));
      QCOMPARE(header(w.resultGrid(), 22), QColor(128, 128, 64));
      QCOMPARE(caption(w.resultGrid(), 22), QString("RESULT"));
    }
  }

  void startNeedsBothSidesAndTheTallyCode() {
    ui::ScriptPrompter prompter;
    NoteWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    w.show();
    // Opening the third tab is itself a request to reconcile, so with nothing loaded it already
    // brings up the message.
    clickTab(w, 2);
    QCOMPARE(prompter.messages().size(), std::size_t{1});
    QCOMPARE(prompter.messages()[0].text, std::string(msg::kStartNoLoads.text));
    QCOMPARE(prompter.messages()[0].title, std::string("vek"));
    // Both grid tables open but no books loaded by this window: nothing runs, nothing shows.
    w.workingSet().createTable(kATemp1, noteATemp1Fields());
    w.workingSet().createTable(kATemp2, noteATemp2Fields());
    w.button("startReconciliation")->click();
    // The prompter was not cleared, so the count still includes the message from the tab click; 1
    // means Start added none.
    QCOMPARE(prompter.messages().size(), std::size_t{1});
    QVERIFY(!w.workingSet().tableExists(kRecon3));
  }

  void loadsBothSidesAndReconciles() {
    ui::ScriptPrompter prompter;
    NoteWorkspace w(import::Variant::Gstr2b, nullptr, prompter, test::testOpener());
    w.show();
    loadBothSides(w, prompter);
    // True once the scripted answers have been used up, so a dialog that was skipped during
    // loading would show here.
    QVERIFY(prompter.finished());
    // The portal dialog lists xlsx files; the sheet prompt proposes the GSTR-2B note sheet.
    const auto& shown = prompter.shown();
    // The prompter records dialogs in the order shown: entry 0 is the portal file dialog, 1 the
    // sheet prompt and 2 the success message.
    QCOMPARE(shown[0].filters.at(0).extensions, std::vector<std::string>{"xlsx"});
    QCOMPARE(shown[1].prompt, std::string("Please select the Target Sheet: 1-11"));
    QCOMPARE(shown[1].defaultName, std::string("6"));
    QCOMPARE(shown[2].text, std::string(import::msg::kLoadSuccess.text));
    QCOMPARE(column(w.portalGrid(), 3), (QStringList{"4500123", "CN/21-22/101", "DN-55"}));
    QCOMPARE(column(w.portalGrid(), 12), (QStringList{"0.00", "-5.00", "-2.00"}));
    QCOMPARE(w.layoutCode(), 'T');
    QCOMPARE(w.booksGrid()->gridModel().rowCount(), 4);

    // Drops the messages of the two loads, so that the count below covers the reconciliation
    // alone.
    prompter.clear();
    // With both sides loaded, opening the result tab runs the reconciliation without a click on
    // Start.
    clickTab(w, 2);
    const auto messages = prompter.messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].code, 64);
    QCOMPARE(messages[0].timeoutMs, 9500);
    // Three portal notes and four books notes give five rows. Two rows pair both sides (matched
    // and IGST difference), one note is only in the portal and two are only in the books: 2 + 1 =
    // 3 and 2 + 2 = 4.
    QCOMPARE(column(w.resultGrid(), 22),
             (QStringList{msg::note::kNotInBooks, msg::note::kMatched, msg::note::kNotInPortal,
                          msg::note::kDiffIgst, msg::note::kNotInPortal}));
    QCOMPARE(column(w.resultGrid(), 2).at(2), QString("RELIANCE & SONS PVT. LTD."));

    // Round Off changes nothing until the next Start; the result scope narrows the grid.
    w.roundOff(false)->click();
    QCOMPARE(w.rnd(), 2);
    w.resultScope().search->click();
    // The typed text is not a GSTIN and is in lower case, yet it must narrow the five rows to one.
    QTest::keyClicks(w.resultScope().gstno, "books rec");
    QCOMPARE(column(w.resultGrid(), 4), QStringList{"4500123"});
    w.resultScope().all->click();
    QCOMPARE(w.resultGrid()->gridModel().rowCount(), 5);

    // Export Excel: the save dialog, the three sheets, the saved file opened by the desktop.
    const std::string saved = test::tempPath("notes_export");
    // A failing QCOMPARE returns from the test at once and skips the removal at the end, so a file
    // from an earlier run may still be here.
    std::filesystem::remove(saved + ".xlsx");
    prompter.clear();
    // The path is given without an extension; the checks below expect the export to add ".xlsx"
    // itself.
    prompter.answerPath(saved);
    w.button("exportExcel")->click();
    QVERIFY(prompter.messages().empty());
    // The opener is shared between tests and may hold earlier paths, so only the last one is
    // compared.
    QCOMPARE(test::testOpener().paths().back(), saved + ".xlsx");
    QVERIFY(w.findChild<QLabel*>("Label5")->isHidden());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.resultGrid()));
    auto book = sheet::Workbook::open(saved + ".xlsx");
    QCOMPARE(book->sheetNames(),
             (std::vector<std::string>{"Result", "Party Wise Summary", "Correction"}));
    int rows = 0;
    book->readRows(1, [&](const sheet::SheetRow& r) {
      // Rows 1 to 6 are left out of the count, and the rest must equal the five rows of the result
      // grid.
      if (r.number >= 7) ++rows;
      return true;
    });
    QCOMPARE(rows, 5);
    std::filesystem::remove(saved + ".xlsx");
  }

  void changeDataRewritesTheOpenedNote() {
    ui::ScriptPrompter prompter;
    NoteWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    w.show();
    loadBothSides(w, prompter);
    // The books search narrows the grid; Update shows every books note again.
    w.booksSearch().search->click();
    // Typed in lower case to show that the search finds "DN-55" regardless of case.
    QTest::keyClicks(w.booksSearch().gstno, "dn-55");
    QCOMPARE(column(w.booksGrid(), 3), QStringList{"DN-55"});
    // The checks inside the callback run only if the dialog opens. Without this flag a dialog that
    // never appeared would go unnoticed there.
    bool opened = false;
    // Must be set up before changeData, since the callback does its work while that call is still
    // running.
    whenChangeDataOpens([&](ChangeDataDialog& d) {
      opened = true;
      QCOMPARE(d.box("to_supplier")->text(), QString("Beta & Co."));
      QCOMPARE(d.box("to_taxable")->text(), QString("1000.00"));
      d.box("to_igst")->clear();
      QTest::keyClicks(d.box("to_igst"), "180");
      d.box("to_invno")->clear();
      // The leading space is deliberate: it must survive into the table, while the letters are
      // stored in upper case.
      QTest::keyClicks(d.box("to_invno"), " dn-55");
      d.updateButton()->click();
    });
    // The grid is narrowed to one note here, so row 0 is DN-55.
    w.changeData(0);
    QVERIFY(opened);
    QCOMPARE(w.booksGrid()->gridModel().rowCount(), 4);
    // Joining the fields with || checks them in one comparison, but a single NULL field would make
    // the whole text NULL. LIKE '%55' finds the note in spite of its new leading space.
    const auto row = w.workingSet().scalar(
        "SELECT to_invno || '|' || to_igst || '|' || to_chk || '|' || to_bill1 FROM aTemp2 "
        "WHERE to_gstin = '29AABCT1332L1ZT' AND to_invno LIKE '%55'");
    // The typed 180 rupees are stored as 18000 paise, the marker to_chk is 1, and to_bill1 is 55,
    // taken from the note number.
    QCOMPARE(QString::fromStdString(std::get<std::string>(*row)), QString(" DN-55|18000|1|55"));
    // The corrected note now matches; its marker travels into the result.
    w.button("startReconciliation")->click();
    // Looked up by the portal's number, which has no leading space, so a match here also shows
    // that the space in the books number did not prevent pairing.
    const auto result =
        w.workingSet().scalar("SELECT comments || '|' || to_chk FROM RECON3 WHERE invno = 'DN-55'");
    QCOMPARE(QString::fromStdString(std::get<std::string>(*result)),
             QString(msg::note::kMatched) + "|1");
  }

  void escapeAsksAndClosesOnlyOnYes() {
    ui::ScriptPrompter prompter;
    // Created with new because the window is expected to delete itself on closing. The QPointer
    // turns null at that moment, which is how the test can tell.
    auto* w = new NoteWorkspace(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    QPointer<NoteWorkspace> alive(w);
    w->show();
    // The key presses below go to the application's focus widget, which is null unless a window is
    // active and something in it has focus.
    QApplication::setActiveWindow(w);
    w->pages()->setFocus();
    // Gives the test something to look for after the answer No: the window and its working set
    // must both still be there.
    w->workingSet().createTable(kATemp1, noteATemp1Fields());
    // The answers are used in order, No for the first Escape and Yes for the second.
    prompter.answerMessage(ui::mb::kAnswerNo).answerMessage(ui::mb::kAnswerYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(alive && w->workingSet().tableExists(kATemp1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(prompter.messages().at(0).text, std::string("Sure to Exit"));
    // Keeps processing events while it waits, so a deletion that is put off to the event loop is
    // also seen.
    QTRY_VERIFY(!alive);
  }

  // As a new user: log in on the main window, then the Reconciliation popup's bars 3 and 7 open
  // the GSTR-2B and the GSTR-2A note window; a load and a reconciliation run there.
  void fromTheMainWindowMenu() {
    ui::ScriptPrompter prompter;
    ui::RecordingOpener opener;
    const auto folder = std::filesystem::path(test::tempPath("shell_folder"));
    // An empty folder makes this a first start, with nothing kept from an earlier run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    shell::Services services(folder, prompter, opener, {screen.width(), screen.height()},
                             [] { return std::optional<std::string>("first-pass"); });
    setupNoteWorkspaces(services);
    auto* main = new shell::MainWindow(services);
    main->show();
    main->passwordBox()->setText("first-pass");
    QTest::mouseClick(main->logInButton(), Qt::LeftButton);
    QVERIFY(main->loggedIn());

    // One prompter and one main window serve both passes, so each pass has to use up its answers
    // and close its window before the next begins.
    for (const auto& [number, variant] :
         {std::pair{3, import::Variant::Gstr2b}, std::pair{7, import::Variant::Gstr2a}}) {
      QAction* bar = main->bar(2, number);
      QVERIFY(bar && bar->isEnabled());
      QVERIFY(bar->text().contains("Reconciliation (CrDr)"));
      bar->trigger();
      NoteWorkspace* w = nullptr;
      // The main window may own several note windows, so the visible one is taken as the one just
      // opened.
      for (auto* n : main->findChildren<NoteWorkspace*>()) {
        if (n->isVisible()) w = n;
      }
      QVERIFY(w);
      QCOMPARE(w->variant(), variant);
      QVERIFY(QTest::qWaitForWindowExposed(w));
      loadBothSides(*w, prompter);
      w->button("startReconciliation")->click();
      QCOMPARE(w->resultGrid()->gridModel().rowCount(), 5);
      QPointer<NoteWorkspace> alive(w);
      prompter.answerMessage(ui::mb::kAnswerYes);
      QApplication::setActiveWindow(w);
      w->resultGrid()->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      // Waits until this window is gone, so the next pass cannot pick it up among the main
      // window's children.
      QTRY_VERIFY(!alive);
    }
    QVERIFY(prompter.finished());
    delete main;
  }
};

}  // namespace hx::workspace

// Supplies main() with a QApplication. The .moc include below is needed because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(hx::workspace::NoteWorkspaceTest)
#include "note_workspace_test.moc"
