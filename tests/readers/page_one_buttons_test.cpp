// The page-1 buttons of both workspaces in both variants, clicked as a person would: each loads
// its export, and a reconciliation against own-record books comments the loaded invoices.
#include <QtTest>

#include "common/import/messages.h"
#include "common/ui/script_prompter.h"
#include "readers/workspace_buttons.h"
#include "tests/readers/export_fixtures.h"
#include "tests/support/table_rows.h"
#include "tests/support/workspace_window_helpers.h"
#include "workspace_windows/invoice_workspace.h"
#include "workspace_windows/note_workspace.h"

namespace hx::workspace {
namespace {

using import::Variant;
using ui::ScriptPrompter;

// The workbook is written only when no file of that name exists, so the second variant's pass
// reads the one the first pass made. Note lines go to cleartax_crdr alone; other methods get the
// invoice lines.
std::string exportOf(const std::string& method) {
  const std::string path = test::tempPath("button_" + method + ".xlsx");
  if (!QFile::exists(QString::fromStdString(path))) {
    test::writeExport(path, test::exportLayout(method),
                      method == "cleartax_crdr" ? test::noteLines() : test::invoiceLines());
  }
  return path;
}

// Takes the sheet number from the fixture's own layout, so the answer given at the prompt is the
// sheet the lines were written on.
std::string defaultSheetOf(const std::string& method) {
  return std::to_string(test::exportLayout(method).sheet);
}

}  // namespace

class PageOneButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void invoiceButtonsLoadTheirExportInBothVariants() {
    for (Variant v : {Variant::Gstr2a, Variant::Gstr2b}) {
      for (const PageOneReader& reader : readers::invoicePageOneReaders()) {
        ScriptPrompter prompter;
        InvoiceWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr,
                           readers::invoicePageOneReaders());
        // Both answers are queued before the click, because click() runs the whole load before it
        // returns. The path answers the file dialog and the text answers the sheet prompt, in that
        // order.
        prompter.answerPath(exportOf(reader.name)).answerText(defaultSheetOf(reader.name));
        QPushButton* button = w.button(reader.name);
        // The pointer is tested first, so a missing button fails here under the reader's name
        // instead of being dereferenced.
        QVERIFY2(button && button->isEnabled(), reader.name);
        button->click();
        QCOMPARE(prompter.messages().size(), size_t{1});
        QCOMPARE(prompter.messages()[0].text, std::string(import::msg::kLoadSuccess.text));
        // GST-1234 stands on two rate lines, 5 and 12. Readers that sum the rates show three rows
        // for three invoices; smartgst2b keeps one row per rate and shows four.
        const bool perRate = std::string(reader.name) == "smartgst2b";
        QCOMPARE(w.portalGrid()->gridModel().rowCount(), perRate ? 4 : 3);
        QCOMPARE(w.portalGrid()->gridModel().gridLayout().method, std::string("grdview"));
        // The totals count rate lines, not grid rows, so they are the same for each reader: 10000
        // + 1000 + 1000 + 100000 = 112000 over four lines.
        QCOMPARE(w.pageTotals(1).cnt->text(), QString("4"));
        QCOMPARE(w.pageTotals(1).tax->text(), QString("112000.00"));
      }
    }
  }

  void noteButtonLoadsTheClearTaxExportInBothVariants() {
    for (Variant v : {Variant::Gstr2a, Variant::Gstr2b}) {
      ScriptPrompter prompter;
      NoteWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr,
                      readers::notePageOneReaders());
      prompter.answerPath(exportOf("cleartax_crdr")).answerText("6");
      w.button("cleartax_crdr")->click();
      QCOMPARE(prompter.messages().size(), size_t{1});
      QCOMPARE(prompter.messages()[0].text, std::string(import::msg::kLoadSuccess.text));
      QCOMPARE(w.portalGrid()->gridModel().rowCount(), 3);
      // Entry 0 is the file dialog and entry 1 the sheet prompt, which proposes sheet 6 in both
      // variants.
      QCOMPARE(prompter.shown()[1].defaultName, std::string("6"));
    }
  }

  // A load that fails, and one cancelled at the sheet prompt, leave the grid and totals shown.
  void aFailedLoadKeepsThePageAsItWas() {
    ScriptPrompter prompter;
    InvoiceWorkspace w(Variant::Gstr2b, nullptr, prompter, test::testOpener(), nullptr,
                       readers::invoicePageOneReaders());
    // This good load fills the page with the values that the two later attempts must leave alone.
    prompter.answerPath(exportOf("gstzen")).answerText("6");
    w.button("gstzen")->click();
    QCOMPARE(w.portalGrid()->gridModel().rowCount(), 3);
    // The computax export has fewer than nine sheets, so this load fails after the prompt.
    prompter.answerPath(exportOf("computax")).answerText("9");
    w.button("computax")->click();
    prompter.answerPath(exportOf("computax")).cancel();
    w.button("computax")->click();
    // Three clicks give two messages, one success and one failure; the cancelled prompt adds none.
    QCOMPARE(prompter.messages().size(), size_t{2});
    QCOMPARE(prompter.messages()[1].text, std::string(hx::import::msg::kLoadFailure.text));
    QCOMPARE(w.portalGrid()->gridModel().rowCount(), 3);
    QCOMPARE(w.pageTotals(1).cnt->text(), QString("4"));
    QCOMPARE(w.pageTotals(1).tax->text(), QString("112000.00"));
  }

  // The books side of the invoice lines: one invoice matches, one by its key only, one differs in
  // IGST, one is in the books only.
  void reconciliationCommentsTheLoadedInvoices() {
    using test::D;
    using test::N;
    using test::T;
    const std::string books = test::tempPath("button_books.xlsx");
    // The Tata row writes its number with a slash and its date as text, where the export has
    // GST-1234. The Sundaram number is a numeric cell, and its IGST is 17000 against 18000 in the
    // export.
    test::writeOwnRecord(
        books, {{T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."),
                 T("INV/2023-24/00123"), D(2023, 4, 5), N(10000), N(0), N(900), N(880), N(0)},
                {T("Invoice"), T("29AABCT1332L1ZU"), T("Tata & Sons Pvt. Ltd."), T("GST/1234"),
                 T("10-04-2023"), N(2000), N(170), N(0), N(0), N(0)},
                {T("Invoice"), T("33AABCS1429B1ZB"), T("Sundaram Fasteners Ltd."), N(202300004512),
                 D(2023, 4, 20), N(100000), N(17000), N(0), N(0), N(0)},
                {T("Invoice"), T("24AAACC1206D1ZM"), T("Cipla & Co."), T("TI/24-25/9"),
                 D(2023, 4, 15), N(500), N(90), N(0), N(0), N(0)}});
    for (Variant v : {Variant::Gstr2a, Variant::Gstr2b}) {
      ScriptPrompter prompter;
      InvoiceWorkspace w(v, nullptr, prompter, test::testOpener(), nullptr,
                         readers::invoicePageOneReaders());
      prompter.answerPath(exportOf("computax")).answerText("2");
      w.button("computax")->click();
      prompter.answerPath(books).answerText("1");
      w.button("ownBooks")->click();
      // Both loads must come first, since the comments come from comparing the portal rows with
      // the books rows in the window's working set.
      w.startReconciliation();
      const std::string missing = v == Variant::Gstr2a ? "Invoice not available in GSTR-2A"
                                                       : "Invoice not available in GSTR-2B";
      // Rows sort by GSTIN, so the invoice found only in the books comes first. The Tata row
      // matches because its two rate lines were grouped to 2000 and 170 before the comparison.
      const test::TextRows expected{{"24AAACC1206D1ZM", missing},
                                    {"27AAACR5055K1Z7", "Matched"},
                                    {"29AABCT1332L1ZU", "Matched"},
                                    {"33AABCS1429B1ZB", "Difference in IGST Amount"}};
      QCOMPARE(test::rowsOf(w.workingSet(), "SELECT gstin, com FROM RECON3 ORDER BY gstin"),
               expected);
    }
  }
};

}  // namespace hx::workspace

// Supplies main() with the application object that must exist before a widget is built. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(hx::workspace::PageOneButtonsTest)
#include "page_one_buttons_test.moc"
