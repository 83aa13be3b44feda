// The page-2 buttons of the invoice workspace as a user presses them: each package's register
// through its button into the books grid with its layout code, then "Export" in that layout.

#include <unistd.h>

#include <QLabel>
#include <QtTest>
#include <filesystem>

#include "common/import/messages.h"
#include "common/sheet/workbook.h"
#include "common/ui/script_prompter.h"
#include "readers/workspace_buttons.h"
#include "tests/readers/books_fixtures.h"
#include "tests/support/workspace_window_helpers.h"
#include "workspace/messages.h"
#include "workspace_windows/invoice_workspace.h"

namespace hx {

// Qt Test runs initTestCase before the other slots and cleanupTestCase after them, so the register
// workbooks are written once into folder_ and shared. The process id in the folder's name keeps
// parallel runs apart.
class BooksPageTest : public QObject {
  Q_OBJECT

  std::filesystem::path folder_;

  std::string file(const std::string& name) { return (folder_ / name).string(); }

  // The first cell of each column of row 1 of the written workbook's first sheet.
  static QStringList headings(const std::string& path) {
    QStringList out;
    sheet::Workbook::open(path)->readRows(1, [&](const sheet::SheetRow& row) {
      for (const sheet::Cell& c : row.cells) out << QString::fromStdString(c.text);
      // Returning false ends the reading after this row; going on would append the data rows to
      // the headings.
      return false;
    });
    return out;
  }

 private slots:
  void initTestCase() {
    folder_ =
        std::filesystem::temp_directory_path() / ("hx_books_page_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    test::writeTallyErp9(file("tally.xlsx"));
    test::writeTallyPrime(file("tallyprime.xlsx"));
    test::writeAce(file("ace.xlsx"));
    test::writeMarg(file("marg.xlsx"));
    test::writeBusy(file("busy.xlsx"));
  }
  void cleanupTestCase() { std::filesystem::remove_all(folder_); }

  // Qt Test calls this first and then runs the slot of the same name once per row; QFETCH finds
  // the columns by these names. rows and cnt are separate expectations: the Tally workbook gives 3
  // grid rows but a cnt of "4".
  void eachButtonLoadsAndExportsInItsLayout_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("cnt");
    QTest::newRow("tally") << "tally"
                           << "tally.xlsx"
                           << "T" << 3 << "4";
    QTest::newRow("tallyp9") << "tallyp9"
                             << "tallyprime.xlsx"
                             << "T" << 2 << "2";
    QTest::newRow("ace") << "ace"
                         << "ace.xlsx"
                         << "T" << 2 << "4";
    QTest::newRow("marg") << "marg"
                          << "marg.xlsx"
                          << "O" << 2 << "2";
    QTest::newRow("busy") << "busy"
                          << "busy.xlsx"
                          << "O" << 2 << "2";
  }

  void eachButtonLoadsAndExportsInItsLayout() {
    QFETCH(QString, button);
    QFETCH(QString, workbook);
    QFETCH(QString, code);
    QFETCH(int, rows);
    QFETCH(QString, cnt);
    for (import::Variant v : {import::Variant::Gstr2a, import::Variant::Gstr2b}) {
      // Declared before the window, so it is destroyed after it. A new one for each variant leaves
      // no answers or records from the round before.
      ui::ScriptPrompter prompter;
      workspace::InvoiceWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr, {},
                                    readers::invoicePageTwoActions());
      w.show();
      // Before any load "Export" does nothing at all.
      QTest::mouseClick(w.button("export"), Qt::LeftButton);
      // shown() holds dialogs as well as messages, so this also proves that no save dialog came
      // up.
      QVERIFY(prompter.shown().empty());

      // The answers must be queued before the click, since the whole load, prompts included, runs
      // before mouseClick returns.
      prompter.answerPath(file(workbook.toStdString())).answerText("1");
      QTest::mouseClick(w.button(button), Qt::LeftButton);
      QCOMPARE(prompter.messages().size(), size_t{1});
      QCOMPARE(QString::fromStdString(prompter.messages()[0].text),
               QString(import::msg::kLoadSuccess.text));
      QCOMPARE(QString(w.layoutCode()), code);
      QCOMPARE(w.booksGrid()->gridModel().rowCount(), rows);
      QCOMPARE(w.pageTotals(2).cnt->text(), cnt);
      // The books grid in the layout of its shape: 14 columns Tally, 11 own-record.
      QCOMPARE(w.booksGrid()->gridModel().columnCount(), code == "T" ? 14 : 11);

      // The export adds ".xlsx" to the path. Without the suffix, the "ace" button would export to
      // ace.xlsx, the very workbook that the second variant still has to load; with it the files
      // are ace_2a.xlsx and ace_2b.xlsx.
      const std::string target =
          file(button.toStdString() + (v == import::Variant::Gstr2a ? "_2a" : "_2b"));
      // Drops the records of the load, so that shown()[0] is the save dialog and shown()[1] the
      // closing message.
      prompter.clear();
      prompter.answerPath(target);
      QTest::mouseClick(w.button("export"), Qt::LeftButton);
      QCOMPARE(prompter.shown().size(), size_t{2});
      QCOMPARE(QString::fromStdString(prompter.shown()[0].defaultName),
               QString(code == "T" ? "AlterTallyRecord" : "AlterOwnRecord"));
      QCOMPARE(QString::fromStdString(prompter.shown()[1].text),
               QString("File Export Successful............."));
      QVERIFY(w.findChild<QLabel*>("Label1")->isHidden());
      const QStringList h = headings(target + ".xlsx");
      // The Tally export has three headings more than the 14 columns of its grid, while the
      // own-record export has 11 like its grid. Both end in the same heading.
      QCOMPARE(h.size(), code == "T" ? 17 : 11);
      QCOMPARE(h.last(), QString("Alter Status"));
    }
  }

  void exportFailureIsReportedAndTheWaitLabelGoes() {
    ui::ScriptPrompter prompter;
    workspace::InvoiceWorkspace w(import::Variant::Gstr2a, nullptr, prompter, test::testOpener(),
                                  nullptr, {}, readers::invoicePageTwoActions());
    // A register has to be loaded first, because "Export" does nothing on an empty workspace and
    // no failure could arise.
    prompter.answerPath(file("marg.xlsx")).answerText("1");
    QTest::mouseClick(w.button("marg"), Qt::LeftButton);
    prompter.clear();
    // no_folder is never created, so the workbook cannot be written there.
    prompter.answerPath(file("no_folder/out.xlsx"));
    QTest::mouseClick(w.button("export"), Qt::LeftButton);
    QCOMPARE(prompter.messages().size(), size_t{1});
    // Only the start is compared, as the rest of the text depends on the error.
    QVERIFY(QString::fromStdString(prompter.messages()[0].text).startsWith("File Export Failed: "));
    QVERIFY(w.findChild<QLabel*>("Label1")->isHidden());
  }
};

}  // namespace hx

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(hx::BooksPageTest)
#include "books_page_test.moc"
