/*
 * Drives the InvoiceWorkspace window through its own buttons, tabs, mouse and keys, with Qt Test
 * as the runner. A test builds its own window around a scripted prompter, which supplies answers
 * queued beforehand and records what was shown. Rows are put straight into the window's working
 * set by the helpers, so a matching can run without reading any workbook. Results are then read
 * back from three places: SQL on the working set, the grid models and the prompter's record. Order
 * matters throughout: a start needs both tables and a layout code, and answers or dialog handlers
 * must be in place before the click that uses them.
 */
#include "workspace_windows/invoice_workspace.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QtTest>
#include <fstream>
#include <functional>

#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "readers/workspace_buttons.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workspace_window_helpers.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace_tables.h"
#include "workspace_windows/change_data_dialog.h"

namespace hx::workspace {

namespace {

// The first GSTIN is the one loadBothSides puts on both sides, so only its invoices can pair. Its
// text is repeated inside the SQL of optionsApplyAtTheNextStartOnly and must change there too.
const char* kGstinA = "27AAACR5055K1Z7";
const char* kGstinB = "29AABCT1332L1ZU";

using test::clickTab;
using test::whenChangeDataOpens;

// Reads the grid's model, not the table behind it, so the text is what a search leaves and how
// amounts are formatted: 25050 in the table reads as 250.50 here. Row and column count from 0.
QString cell(ui::GridView* grid, int row, int column) {
  const ui::WorkingTableModel& m = grid->gridModel();
  return m.data(m.index(row, column)).toString();
}

// The list index equals the zero-based column, so at(14) is the caption of the fifteenth column.
// Line breaks inside a caption are kept.
QStringList captions(ui::GridView* grid) {
  QStringList out;
  for (int c = 0; c < grid->gridModel().columnCount(); ++c) {
    out << grid->gridModel().headerData(c, Qt::Horizontal).toString();
  }
  return out;
}

// Keeps the first column only, so a test that needs several columns joins them in the SQL.
// Returning true lets the query go on to the next row. Rows come in query order, so a caller that
// compares several of them needs an ORDER BY.
std::vector<std::string> texts(const table::WorkingSet& ws, const std::string& sql) {
  std::vector<std::string> out;
  ws.query(sql, {}, [&](const table::Row& r) {
    out.push_back(r.text(0));
    return true;
  });
  return out;
}

// Both sides of a small reconciliation: one invoice the two agree on but for the date, one the
// books lack, one the portal lacks.
void loadBothSides(InvoiceWorkspace& w) {
  // Amounts are in paise: 140000 is 1400.00. INV/2023-24/00123 here and INV/123 in the books are
  // written differently and dated a day apart, yet pair under the default options; exact date
  // matching splits them.
  test::portalGrid(w.workingSet(), w.variant(),
                   {{kGstinA, "Reliance", "INV/2023-24/00123", "05-04-2023", 140000, 0},
                    {kGstinB, "Tata", "GST-1234", "10-04-2023", 200000, 24000}});
  test::booksTables(w.workingSet(),
                    {{kGstinA, "Reliance", "INV/123", "06-04-2023", 140000, 0},
                     {kGstinA, "Reliance", "INV/555", "07-04-2023", 5000, 0},
                     {"33AABCS1429B1ZB", "Sundaram", "77", "20-04-2023", 100000, 0}});
  // Without a layout code a start runs nothing even when both tables are there, so the tests that
  // match rely on this line.
  w.setLayoutCode('O');
}

// Notes which page is in front each time a message is shown.
class PageWatchingPrompter : public ui::ScriptPrompter {
 public:
  // Not owned. It stays null until the test sets it, because the window takes the prompter in its
  // constructor and its tab widget exists only afterwards.
  QTabWidget* pages = nullptr;
  // One page index per message, in the order shown, so its length also tells how many messages
  // there were.
  std::vector<int> pageAtMessage;
  int message(const std::string& text, int code, const std::string& title, int timeoutMs = 0,
              const std::string& detail = {}) override {
    // The page is noted before the base class handles the message, so it is the one in front at
    // the moment of asking. -1 marks a message that came before pages was set.
    pageAtMessage.push_back(pages ? pages->currentIndex() : -1);
    return ui::ScriptPrompter::message(text, code, title, timeoutMs, detail);
  }
};

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name. The tests share no fields, so none depends on another having run.
class InvoiceWorkspaceTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsVariantAndLayouts() {
    for (import::Variant v : {import::Variant::Gstr2a, import::Variant::Gstr2b}) {
      ui::ScriptPrompter prompter;
      // The reader lists are handed in explicitly here; the other tests leave these arguments at
      // their defaults.
      InvoiceWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr,
                         readers::invoicePageOneReaders(), readers::invoicePageTwoActions());
      const bool b = v == import::Variant::Gstr2b;
      QCOMPARE(w.windowTitle(), QString(b ? "GSTR-2B Reconciliation" : "GSTR-2A Reconciliation"));
      QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
      // This hint is the minimise and maximise bits together, so the check fails if either one is
      // set.
      QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
      QCOMPARE(w.pages()->tabText(0), QString("Govt. Portal - B2B"));
      QCOMPARE(w.pages()->tabText(1), QString("Books Record - B2B"));
      // The trailing blank is part of the expected caption, and QCOMPARE does not trim it.
      QCOMPARE(w.pages()->tabText(2),
               QString(b ? "GSTR2B Reconciliation " : "GSTR2A Reconciliation "));
      QCOMPARE(w.pages()->currentIndex(), 0);
      // A blank is the state before any books layout has been chosen; a start does nothing while
      // it lasts.
      QCOMPARE(w.layoutCode(), ' ');
      QCOMPARE(w.diffBox()->text(), QString("0.00"));
      QCOMPARE(w.rnd(), 0);
      QVERIFY(w.roundOff(true)->isChecked());
      QVERIFY(!w.exactInvoiceBox()->isChecked() && !w.exactDateBox()->isChecked());
      // The window is not shown in this test, so isVisible() would be false for every control.
      // isHidden() on a child is true only when it was hidden explicitly, which is what has to be
      // told apart here.
      QVERIFY(w.booksSearch().all->isChecked() && w.booksSearch().gstno->isHidden());
      QVERIFY(w.resultScope().all->isChecked() && w.resultScope().gstno->isHidden());
      QVERIFY(w.pageTotals(1).cnt->text().isEmpty());

      QCOMPARE(w.portalGrid()->gridModel().columnCount(), 21);
      QCOMPARE(captions(w.portalGrid()).at(14),
               QString(b ? "GSTR-1/5 Filing Month" : "GSTR-1/5 Filing Status"));
      QCOMPARE(captions(w.portalGrid()).at(20), QString(b ? "IRN" : "CANCEL DATE"));
      // The books grid starts in the Tally layout, the result grid with five frozen columns.
      QCOMPARE(w.booksGrid()->gridModel().gridLayout().method, std::string("grdtally"));
      QCOMPARE(w.booksGrid()->gridModel().columnCount(), 14);
      QCOMPARE(w.resultGrid()->gridModel().columnCount(), 25);
      QCOMPARE(w.resultGrid()->gridModel().gridLayout().frozenColumns, 5);
      QCOMPARE(captions(w.resultGrid()).at(3), QString("INVOICE NO.\n(Books Record)"));
      // Takes the colour from the header's background brush. A header with no brush would yield
      // the default QBrush, whose colour is black, and so fail each comparison below.
      const auto colour = [&](int c) {
        return w.resultGrid()
            ->gridModel()
            .headerData(c, Qt::Horizontal, Qt::BackgroundRole)
            .value<QBrush>()
            .color();
      };
      QCOMPARE(colour(0), QColor(0, 212, 249));
      QCOMPARE(colour(1), QColor(214, 246, 214));
      QCOMPARE(colour(17), QColor(210, 210, 255));

      // Every caption as shown, '&' before its hot key, trailing blanks kept.
      const std::pair<const char*, const char*> buttonCaptions[] = {
          {"govtPortal", "&Govt. Portal"},
          {"computax", "CompuTax/ &SmartTax"},
          {"file1", "&Genius Soft"},
          {"cleartax", "&ClearTax"},
          {"compuoffice", "Compu &Office"},
          {"compugst", "Compu &Gst"},
          {"gstzen", "Gst&Zen"},
          {"computax2b", "Compu Tax New 2B"},
          {"smartgst2b", "Smart GST New 2B"},
          {"ownBooks", "&Own Books "},
          {"tally", "&Tally Format"},
          {"ace", "&Ace Format"},
          {"busy", "&Busy"},
          {"marg", "&Marg"},
          {"tallyp9", "Tally &Prime9"},
          {"export", "&Export"},
          {"startReconciliation", "&Start Reconciliation "},
          {"exportExcel", "&Export Excel"}};
      for (const auto& [name, caption] : buttonCaptions) {
        QCOMPARE(w.button(name)->text(), QString(caption));
      }
      const std::pair<QAbstractButton*, const char*> choiceCaptions[] = {
          {w.booksSearch().all, "All "},
          {w.booksSearch().search, "Search"},
          {w.resultScope().all, "All "},
          {w.resultScope().search, "Specific GSTIN/Party"},
          {w.roundOff(true), "Yes"},
          {w.roundOff(false), "No"},
          {w.exactInvoiceBox(), "Exact Inv. No."},
          {w.exactDateBox(), "Exact Date"}};
      for (const auto& [choice, caption] : choiceCaptions) {
        QCOMPARE(choice->text(), QString(caption));
      }
      QStringList labels;
      // The search goes through the whole widget tree, so a label is found on whichever page it
      // sits.
      for (const QLabel* l : w.findChildren<QLabel*>()) labels << l->text();
      QVERIFY(labels.contains("Diff. Ignore") && labels.contains("Round Off"));
      const QString wait("Please Keep Patience upto Generated Excel files........................");
      for (const char* name : {"Label1", "Label5"}) {
        QCOMPARE(w.findChild<QLabel*>(name)->text(), wait);
        QVERIFY(w.findChild<QLabel*>(name)->isHidden());
      }

      // Every reader, the books export and the workbook export are usable.
      for (const char* name :
           {"govtPortal", "computax", "file1", "cleartax", "compuoffice", "compugst", "gstzen",
            "computax2b", "smartgst2b", "ownBooks", "tally", "ace", "busy", "marg", "tallyp9",
            "export", "exportExcel"}) {
        // The name is passed along so that a failure tells which button was disabled.
        QVERIFY2(w.button(name)->isEnabled(), name);
      }
      // Building the window must not put up a message of its own.
      QCOMPARE(prompter.shown().size(), size_t{0});
    }
  }

  void startNeedsBothSides() {
    for (import::Variant v : {import::Variant::Gstr2a, import::Variant::Gstr2b}) {
      ui::ScriptPrompter prompter;
      InvoiceWorkspace w(v, nullptr, prompter, test::testOpener());
      w.show();
      w.button("startReconciliation")->click();
      clickTab(w, 2);  // the page-3 tab does the same, every time
      // Only the portal side is loaded now, so the third attempt must be refused just like the two
      // with nothing loaded.
      test::portalGrid(w.workingSet(), v, {{kGstinA, "R", "1", "01-04-2023", 100, 0}});
      w.button("startReconciliation")->click();
      const auto shown = prompter.messages();
      QCOMPARE(shown.size(), size_t{3});
      for (const ui::Shown& s : shown) {
        QCOMPARE(s.text, std::string(" Select govt. side GSTR2A Excel and Own GSTR2A Excel File "));
        QCOMPARE(s.code, 16);
        QCOMPARE(s.title, std::string("vek"));
        QCOMPARE(s.timeoutMs, 0);
      }
      // Both tables but no Layout code: nothing runs, nothing is shown.
      test::booksTables(w.workingSet(), {{kGstinA, "R", "1", "01-04-2023", 100, 0}});
      // Forgets the three refusals, so the count below covers only the next click.
      prompter.clear();
      w.button("startReconciliation")->click();
      QCOMPARE(prompter.shown().size(), size_t{0});
      // The result rows are read from this table, so its absence shows that the matching did not
      // run.
      QVERIFY(!w.workingSet().tableExists(kRecon3));
    }
  }

  // The Failure box closes by itself; its cause stays in the strip until the next action.
  void failureCauseStaysUntilTheNextAction() {
    test::TempFolder folder;
    const std::string path = (folder / "notes.xlsx").string();
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the reader opens the file.
    std::ofstream(path) << "a note, not a workbook";
    ui::ScriptPrompter prompter;
    // The path has to be queued before the click, which asks for a file and uses this answer.
    prompter.answerPath(path);
    InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    // isVisible() is true only inside a shown window, so the checks on the notice strip need this.
    w.show();
    w.button("govtPortal")->click();
    QCOMPARE(prompter.messages().size(), size_t{1});
    QCOMPARE(prompter.messages()[0].timeoutMs, 500);
    QVERIFY(w.notice()->isVisible());
    // Only the start is fixed here, since what follows the colon depends on the reader's own
    // error. The comparison below ties the whole text to the detail of the message.
    QVERIFY2(w.notice()->text().startsWith(QString::fromStdString("Could not read " + path + ": ")),
             qPrintable(w.notice()->text()));
    QCOMPARE(w.notice()->text().toStdString(), prompter.messages()[0].detail);
    w.button("startReconciliation")->click();  // the next action, with its own box
    QVERIFY(!w.notice()->isVisible());
  }

  void diffIgnoreTakesAtMostFiveDigitsAndTwoDecimals() {
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2b, nullptr, prompter, test::testOpener());
    // Characters arrive one key at a time, so a refused one is dropped and later ones still land.
    // In 100000 the sixth digit is refused, in 12.345 the third decimal is cut off rather than
    // rounded, and 1a2 loses only its letter.
    struct Case {
      const char* typed;
      const char* kept;
    } cases[] = {{"100000", "10000"},
                 {"99999.99", "99999.99"},
                 {"12.345", "12.34"},
                 {"1a2", "12"},
                 {"-5", "5"}};
    for (const Case& c : cases) {
      w.diffBox()->clear();
      QTest::keyClicks(w.diffBox(), c.typed);
      QCOMPARE(w.diffBox()->text(), QString(c.kept));
    }
    // The last case leaves 5 in the box, and 5 times 100 is 500 paise. Reordering the cases
    // changes this value.
    QCOMPARE(w.matchOptions().tolerance, table::Money::fromPaise(500));

    // Every option reaches the matching as it stands.
    w.exactInvoiceBox()->setChecked(true);
    w.roundOff(false)->setChecked(true);
    MatchOptions o = w.matchOptions();
    // Only one of the two boxes is ticked at this point, so options wired to each other's box
    // would show up.
    QVERIFY(o.exactInvno && !o.exactDate);
    // Round Off No keeps two decimals, Yes keeps none. The options are fetched again after each
    // change because o is a snapshot.
    QCOMPARE(o.roundDecimals, 2);
    w.exactDateBox()->setChecked(true);
    w.roundOff(true)->setChecked(true);
    o = w.matchOptions();
    QVERIFY(o.exactDate);
    QCOMPARE(o.roundDecimals, 0);
  }

  // The page-3 tab shows its page before the matching runs, so the closing message (or the
  // message that a side is missing) stands over the result page.
  void page3TabShowsThePageBeforeItsMessage_data() {
    QTest::addColumn<bool>("loaded");
    QTest::newRow("both sides loaded") << true;
    QTest::newRow("nothing loaded") << false;
  }
  void page3TabShowsThePageBeforeItsMessage() {
    QFETCH(bool, loaded);
    PageWatchingPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    prompter.pages = w.pages();
    w.show();
    if (loaded) loadBothSides(w);
    clickTab(w, 2);
    // Comparing the whole list checks two things at once: exactly one message came, and the third
    // page was in front when it did.
    QCOMPARE(prompter.pageAtMessage, std::vector<int>{2});
    QCOMPARE(prompter.messages().front().text,
             std::string(loaded ? msg::kReconciliationDone : msg::kStartNoLoads.text));
  }

  void optionsApplyAtTheNextStartOnly() {
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2b, nullptr, prompter, test::testOpener());
    w.show();
    loadBothSides(w);
    w.button("startReconciliation")->click();
    const std::string byKey = "SELECT com FROM RECON3 WHERE gstin = '27AAACR5055K1Z7' ORDER BY 1";
    const auto first = texts(w.workingSet(), byKey);
    // The first GSTIN has one portal row and two books rows. The two forms of invoice 123 pair
    // into one "Matched" row and INV/555 stays alone, which makes two rows. They sort by text, so
    // "Invoice" comes before "Matched".
    QCOMPARE(first, (std::vector<std::string>{"Invoice not available in GSTR-2B", "Matched"}));
    QCOMPARE(prompter.messages().back().text, std::string(msg::kReconciliationDone));
    QCOMPARE(prompter.messages().back().timeoutMs, 700);

    w.exactDateBox()->setChecked(true);
    w.roundOff(false)->setChecked(true);
    QCOMPARE(w.rnd(), 2);
    QCOMPARE(texts(w.workingSet(), byKey), first);  // nothing reruns
    clickTab(w, 2);                                 // the page-3 tab starts it again
    // With exact dates, 05-04-2023 and 06-04-2023 no longer pair. The portal row becomes one
    // missing from the books, and INV/123 joins INV/555 as missing from the portal, so two rows
    // become three.
    QCOMPARE(texts(w.workingSet(), byKey),
             (std::vector<std::string>{"Invoice not available in Books Record",
                                       "Invoice not available in GSTR-2B",
                                       "Invoice not available in GSTR-2B"}));
    // Nothing pairs any more, so every input row has a result row of its own: two from the portal
    // and three from the books.
    QCOMPARE(w.resultGrid()->gridModel().rowCount(), 5);
    QCOMPARE(cell(w.resultGrid(), 0, 24), QString("Invoice not available in Books Record"));
  }

  void clicksOnPageThreeStartButClicksOnItsControlsDoNot() {
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    w.show();
    // Changing the page in code does not start the matching as a click on the tab does. The check
    // for no messages below relies on this.
    w.pages()->setCurrentIndex(2);
    QWidget* page = w.pages()->currentWidget();
    QPushButton* exportExcel = w.button("exportExcel");
    // The event is sent to the page itself, not to the button, though the point lies over the
    // button. The page therefore has to work out from the position that a control is there and
    // leave the matching alone.
    QTest::mouseClick(page, Qt::LeftButton, {},
                      exportExcel->mapTo(page, exportExcel->rect().center()));
    QCOMPARE(prompter.shown().size(), size_t{0});
    // A point close to the bottom right corner lies on no control, so this click counts as a
    // start. With nothing loaded it brings up the message about the missing sides.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 5, page->height() - 5));
    QCOMPARE(prompter.messages().size(), size_t{1});
    QCOMPARE(prompter.messages().front().title, std::string("vek"));
  }

  void changeDataUpdatesOnlyTheOpenedRow() {
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    w.show();
    // The first two rows share GSTIN, invoice number and date, so an update that looked its row up
    // by those values would change both. Only the row's own number tells them apart.
    test::booksTables(w.workingSet(), {{kGstinA, "Reliance", "INV/15", "05-04-2023", 100, 0},
                                       {kGstinA, "Reliance Retail", "INV/15", "05-04-2023", 200, 0},
                                       {kGstinB, "Tata", "9", "10-04-2023", 300, 0}});
    w.setLayoutCode('O');
    clickTab(w, 1);
    QCOMPARE(w.booksGrid()->gridModel().gridLayout().method, std::string("grdour_reco"));
    w.booksGrid()->showTable(kATemp2);
    // A search that narrows the grid is undone by the update, its controls stay.
    w.booksSearch().search->click();
    // The typed text is a party name in lower case, so the search has to look beyond the GSTIN and
    // ignore case to find the one row.
    QTest::keyClicks(w.booksSearch().gstno, "tata");
    QCOMPARE(w.booksGrid()->gridModel().rowCount(), 1);
    w.booksSearch().all->click();
    QCOMPARE(w.booksGrid()->gridModel().rowCount(), 3);

    // The handler must be set before the double click that opens the dialog. Record number 2 is
    // the second row, counted from 1, while the grid's index for it is 1.
    whenChangeDataOpens([](ChangeDataDialog& d) {
      QCOMPARE(d.box("recno")->text(), QString("2"));
      QCOMPARE(d.box("to_supplier")->text(), QString("Reliance Retail"));
      QCOMPARE(d.box("dtype")->text(), QString("Invoice"));
      d.box("to_invno")->clear();
      // The leading blank and the small letters are deliberate input: the number is expected to be
      // stored trimmed and in capitals.
      QTest::keyClicks(d.box("to_invno"), " inv/2023-24/77");
      d.box("to_taxable")->setText("250.5");
      d.updateButton()->click();
    });
    const QModelIndex second = w.booksGrid()->gridModel().index(1, 2);
    const QPoint at = w.booksGrid()->visualRect(second).center();
    // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // grid widget.
    QTest::mouseClick(w.booksGrid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.booksGrid()->viewport(), Qt::LeftButton, {}, at);

    const table::WorkingSet& ws = w.workingSet();
    QCOMPARE(
        texts(ws,
              "SELECT to_invno || '|' || to_chk || '|' || to_bill1 || '|' || to_tax "
              "FROM our_reco ORDER BY rowid"),
        (std::vector<std::string>{"INV/15||15|100", "INV/2023-24/77|ALTER|77|25050", "9||9|300"}));
    ui::WorkingTableModel& m = w.booksGrid()->gridModel();
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(cell(w.booksGrid(), 1, 4), QString("INV/2023-24/77"));
    QCOMPARE(cell(w.booksGrid(), 1, 6), QString("250.50"));
    QCOMPARE(m.data(m.index(1, 3), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(214, 246, 214));
    // The row above shares the invoice number but was not edited, so it must stay white.
    QCOMPARE(m.data(m.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    QVERIFY(w.booksSearch().all->isChecked());

    // Cancel changes nothing; with no books layout the dialog opens empty and changes nothing.
    whenChangeDataOpens([](ChangeDataDialog& d) {
      d.box("to_taxable")->setText("1");
      d.cancelButton()->click();
    });
    w.changeData(0);
    w.setLayoutCode(' ');
    whenChangeDataOpens([](ChangeDataDialog& d) {
      QVERIFY(d.box("to_gstin")->text().isEmpty());
      d.updateButton()->click();
    });
    w.changeData(0);
    // An update marks its row with ALTER. The first row is still unmarked, so neither of the two
    // later dialogs wrote to it.
    QCOMPARE(texts(ws, "SELECT to_chk FROM our_reco ORDER BY rowid"),
             (std::vector<std::string>{"", "ALTER", ""}));
  }

  void twoWindowsKeepTheirOwnTables() {
    ui::ScriptPrompter prompter;
    // Both windows are created on the heap because closing one deletes it, which the QPointer
    // checks below wait for. A window on the stack would be destroyed twice.
    auto* a = new InvoiceWorkspace(import::Variant::Gstr2a, nullptr, prompter, test::testOpener());
    auto* b = new InvoiceWorkspace(import::Variant::Gstr2b, nullptr, prompter, test::testOpener());
    a->show();
    b->show();
    loadBothSides(*a);
    test::portalGrid(b->workingSet(), import::Variant::Gstr2b,
                     {{kGstinB, "T", "5", "01-04-2023", 1, 0}});
    QCOMPARE(a->workingSet().rowCount(kATemp1), std::int64_t{2});
    QCOMPARE(b->workingSet().rowCount(kATemp1), std::int64_t{1});
    QVERIFY(!b->workingSet().tableExists(kATemp2));
    a->button("startReconciliation")->click();
    // The matching in the first window must not leave a result table in the second one's working
    // set.
    QVERIFY(!b->workingSet().tableExists(kRecon3));

    // Esc, No: nothing changes. Esc, Yes: this window's tables close, the other's stay.
    QPointer<InvoiceWorkspace> gone(a);
    QApplication::setActiveWindow(a);
    // The answers are used in order: No for the first Esc, Yes for the second.
    prompter.answerMessage(ui::mb::kAnswerNo).answerMessage(ui::mb::kAnswerYes);
    if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
    QTest::keyClick(a, Qt::Key_Escape);  // no control has the focus: the window has the key
    QVERIFY(a->isVisible());
    // The second Esc goes to a focused button instead of the window, so the key has to work from
    // inside a control as well.
    a->button("startReconciliation")->setFocus();
    QVERIFY(QApplication::focusWidget());
    QVERIFY(a->workingSet().tableExists(kRecon3));
    const ui::Shown& asked = prompter.messages().back();
    QCOMPARE(asked.text, std::string("Sure to Exit"));
    QCOMPARE(asked.code, 36);
    QCOMPARE(asked.title, std::string("r"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The window is deleted through the event loop after it closes, so the check keeps processing
    // events until the pointer turns null.
    QTRY_VERIFY(gone.isNull());
    QVERIFY(b->workingSet().tableExists(kATemp1));
    QVERIFY(prompter.finished());

    // The close box closes at once, without asking; an Esc typed during long work arrives after
    // it and asks nothing either.
    prompter.clear();
    QPointer<InvoiceWorkspace> second(b);
    QApplication::setActiveWindow(b);
    b->button("startReconciliation")->setFocus();
    b->close();
    QWidget* focus = QApplication::focusWidget();
    // Closing may have moved the focus elsewhere or left none. The key goes to the focused widget
    // only if that belongs to this window, else to the window itself, which still exists because
    // its deletion waits for the event loop.
    QTest::keyClick(focus && b->isAncestorOf(focus) ? focus : b, Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
    QCOMPARE(prompter.shown().size(), size_t{0});
  }

  void arrowKeysRestyleTheResultGrid() {
    ui::ScriptPrompter prompter;
    InvoiceWorkspace w(import::Variant::Gstr2b, nullptr, prompter, test::testOpener());
    w.show();
    loadBothSides(w);
    w.button("startReconciliation")->click();
    // Switching the page in code starts no second matching, which the message count at the end
    // depends on.
    w.pages()->setCurrentIndex(2);
    ui::GridView* grid = w.resultGrid();
    QApplication::setActiveWindow(&w);
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel().index(0, 24));  // the result comment
    // Style numbers count from 1 and grid columns from 0, so column 24 is style 25.
    QVERIFY(!w.cellStyles().raised(1) && !w.cellStyles().raised(24) && w.cellStyles().raised(25));
    grid->setCurrentIndex(grid->gridModel().index(0, 8));
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S is the Left arrow's code
    QVERIFY(w.cellStyles().raised(2) && w.cellStyles().raised(6) && !w.cellStyles().raised(3));
    // The grid's own look counts columns from 0: its 5 and 2 are styles 6 and 3 from the line
    // above. This shows that the new styles reached the grid.
    QVERIFY(grid->cellLook()->raised(5) && !grid->cellLook()->raised(2));
    QTest::keyClick(grid, Qt::Key_Right);  // restyles, then moves the current cell on
    QCOMPARE(grid->currentIndex().column(), 9);
    QVERIFY(w.cellStyles().raised(3) && w.cellStyles().raised(10));
    QTest::keyClick(grid, Qt::Key_Left, Qt::ControlModifier);  // a code of its own: no restyle
    // Style 3 was raised by the Right key, and the Left arrow's code lowers it, as seen after
    // Ctrl+S. Its staying raised proves that nothing was restyled.
    QVERIFY(w.cellStyles().raised(3));
    QCOMPARE(prompter.messages().size(), size_t{1});  // the matching's closing message only
  }
};

}  // namespace hx::workspace

// QTEST_MAIN supplies a main() with the QApplication that widgets need. The moc output is included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(hx::workspace::InvoiceWorkspaceTest)
#include "invoice_workspace_test.moc"
