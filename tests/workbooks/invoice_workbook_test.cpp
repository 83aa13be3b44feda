/*
 * Writes the fixture's result to a real workbook, reads it back and compares cells, totals,
 * styles, merges and row selection sheet by sheet. Sheets are numbered from 1, and on the detail,
 * summary and duplicate sheets the headings end in row 6 and data starts in row 7. Most
 * expectations are worked out from the rows of mixedResult(). A test that needs other data changes
 * the tables between load() and write(), since the writer reads them at that moment. The party
 * counters are also tested directly, without a workbook.
 */
#include "workbooks/invoice_workbook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "invoice_fixture.h"
#include "sheet_reading.h"
#include "workbooks/party_summary.h"
#include "workspace/correction.h"

namespace hx {
namespace {

using test::Amounts;
using test::InvoiceWorkbookTest;
using test::kA;
using test::kB;
using test::ResultLine;

// Columns A to U of the altered books-only row: no portal number or date, portal amounts 0, the
// differences the books amounts.
std::vector<std::string> booksOnlyCells() {
  // From C to P the cells alternate between books and portal; Q to U hold the five differences.
  // The 40000 and 7200 hundredths of B-77 therefore appear as 400 and 72 twice, once as books
  // amounts and once as differences. Callers append the columns that follow U on their sheet.
  return {kB,           "TATA STEEL LTD",
          "B-77",       "",
          "09-04-2023", "",
          "400",        "0",
          "72",         "0",
          "0",          "0",
          "0",          "0",
          "0",          "0",
          "400",        "72",
          "0",          "0",
          "0"};
}

// Returns the displayed text of the filled cells in a column from row 7 down. Empty cells are
// skipped, so the size is a count of filled cells and an index is not a row offset.
std::vector<std::string> column(const test::ReadBack& book, int sheet, const std::string& col) {
  std::vector<std::string> out;
  for (int r = 7; r <= book.lastRow(sheet); ++r) {
    const sheet::Cell& c = book.cell(sheet, col + std::to_string(r));
    if (c.kind != sheet::CellKind::Empty) out.push_back(sheet::displayText(c));
  }
  return out;
}

TEST_F(InvoiceWorkbookTest, TenSheetsInOrderTheFirstActiveAndTheBlankRowGone) {
  load(import::Variant::Gstr2a);
  const auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.sheetNames(),
            (std::vector<std::string>{"Bulk Result", "Reverse Charge", "Matched", "Mismathed",
                                      "Difference", "ITC Not Available", "Alteration",
                                      "Party Wise Summary", "Total Summary", "Duplicate Record"}));
  EXPECT_EQ(book.activeSheet(), 1);
  EXPECT_EQ(ws_.rowCount(workspace::kRecon3), 7) << "the all-blank row leaves RECON3";
  // The blank row is removed from RECON3 only; recon keeps all eight.
  EXPECT_EQ(ws_.rowCount(workspace::kRecon), 8) << "the matching's own rows stay";
}

// A row blank in GSTIN, numbers and dates stays while either side has a taxable value.
TEST_F(InvoiceWorkbookTest, ABlankRowWithATaxableValueStays) {
  for (const char* amount : {"to_tax", "tax"}) {
    // Loads again on each pass, so the amount set in the previous pass is gone and only one side
    // has a value.
    load(import::Variant::Gstr2a);
    // The mixed result has a single row with a blank GSTIN, so the update reaches just that one.
    ws_.exec(std::string("UPDATE RECON3 SET ") + amount + " = 500 WHERE gstin = ''");
    write(import::Variant::Gstr2a);
    EXPECT_EQ(ws_.rowCount(workspace::kRecon3), 8) << amount;
  }
}

TEST_F(InvoiceWorkbookTest, BulkResultCellByCell) {
  load(import::Variant::Gstr2a);
  auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.text(1, "A3"), "Bulk Result Reconciliation - GSTR2A");
  // A merged heading has its text in the left cell, and the cells it covers read as empty: C5
  // holds "Invoice No." and D5 nothing.
  EXPECT_EQ(book.row(1, 5, "X"),
            (std::vector<std::string>{"",
                                      "",
                                      "Invoice No.",
                                      "",
                                      "Invoice Date",
                                      "",
                                      "Taxable Value",
                                      "",
                                      "IGST",
                                      "",
                                      "CGST",
                                      "",
                                      "SGST",
                                      "",
                                      "CESS",
                                      "",
                                      "Differece between Govt Portal Data and Client (Books) Data",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      ""}));
  EXPECT_EQ(book.row(1, 6, "X"),
            (std::vector<std::string>{"GSTIN of Supplier",    "Supplier Name",
                                      "Books Record",         "Govt. Portal",
                                      "Books Record",         "Govt. Record",
                                      "Books Record",         "Govt.Record",
                                      "Books Record",         "Govt.Record",
                                      "Books Record",         "Govt.Record",
                                      "Books Record",         "Govt.Record",
                                      "Books Record",         "Govt.Record",
                                      "Taxable Amount",       "IGST Amount",
                                      "CGST Amount",          "SGST Amount",
                                      "CESS Amount",          "GSTR-1/5 Filing Status",
                                      "GSTR-1/5 Filing Date", "Result"}));
  // First row: leading zeros and dates stay text, amounts are numbers.
  EXPECT_EQ(book.row(1, 7, "X"), (std::vector<std::string>{kA,           "ROYAL TRADERS",
                                                           "0045",       "0045",
                                                           "05-04-2023", "05-04-2023",
                                                           "1000",       "1000",
                                                           "180",        "180",
                                                           "0",          "0",
                                                           "0",          "0",
                                                           "0",          "0",
                                                           "0",          "0",
                                                           "0",          "0",
                                                           "0",          "Y",
                                                           "11-05-2023", "Matched"}));
  // Checked by kind because the displayed text alone would not tell a text cell from a number or
  // date with the same look.
  for (const char* ref : {"A7", "C7", "D7", "E7", "W7"}) {
    EXPECT_EQ(book.cell(1, ref).kind, sheet::CellKind::Text) << ref;
  }
  EXPECT_EQ(book.cell(1, "G7").kind, sheet::CellKind::Number);
  // The books-only row: portal number, date, status and filing date empty, portal amounts 0.
  std::vector<std::string> booksOnly = booksOnlyCells();
  // Columns V, W and X: filing status, filing date and result.
  booksOnly.insert(booksOnly.end(), {"", "", "Invoice not available in GSTR-2A"});
  // B-77 is the fifth row of the result, so it stands in row 7 + 4 = 11.
  EXPECT_EQ(book.row(1, 11, "X"), booksOnly);
  EXPECT_EQ(book.text(1, "B12"), "=SUM(A1)") << "a supplier name is never a formula";
  // Seven data rows (7 to 13), two empty rows, the totals in row 16.
  EXPECT_EQ(book.lastRow(1), 16);
  EXPECT_EQ(book.text(1, "F16"), "Total : ");
  // The books values in hundredths: 100000 + 50040 + 20000 + 30000 + 40000 + 60000 = 300040. The
  // portal-only row adds 0.
  EXPECT_DOUBLE_EQ(book.number(1, "G16"), 3000.40);
  EXPECT_DOUBLE_EQ(book.number(1, "H16"), 2700.00);
  // Differences are added as magnitudes. P-1 has 0 in the books and 18 on the portal and still
  // adds 18; with signs the total would be 60.
  EXPECT_DOUBLE_EQ(book.number(1, "R16"), 96.00);  // 6 + 72 + 18
  // Only C-5 differs in CESS: 700 - 500 = 200 hundredths.
  EXPECT_DOUBLE_EQ(book.number(1, "U16"), 2.00);
  EXPECT_EQ(book.cell(1, "V16").kind, sheet::CellKind::Empty);
  EXPECT_EQ(book.look(1, "U16").border, "thin");
  EXPECT_EQ(book.look(1, "V16").border, "") << "Bulk Result borders its totals from A to U";

  EXPECT_EQ(book.merges(1), (std::set<std::string>{"A3:V4", "C5:D5", "E5:F5", "G5:H5", "I5:J5",
                                                   "K5:L5", "M5:N5", "O5:P5", "Q5:U5"}));
  // Frozen at E7, so the title and headings above row 7 and columns A to D stay in view.
  EXPECT_EQ(book.frozenAt(1), "E7");
  EXPECT_EQ(book.selected(1), "A6");
  const auto title = book.look(1, "A3");
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.fontSize, 18);
  EXPECT_EQ(title.fontColor, "FFFFFFFF");
  EXPECT_EQ(title.fill, "FF333399");
  EXPECT_EQ(title.horizontal, "left");
  // R3 lies inside the merged title A3:V4 and still carries a fill other than that of A3.
  EXPECT_EQ(book.look(1, "R3").fill, "FF0000A0");
  EXPECT_EQ(book.look(1, "A6").fill, "FFDDDDDD");
  EXPECT_EQ(book.look(1, "A6").border, "medium");
  EXPECT_EQ(book.look(1, "A6").fontSize, 9);
  EXPECT_EQ(book.look(1, "Q6").fill, "FF00CD00");
  EXPECT_EQ(book.look(1, "X6").fontColor, "FFFFFFFF");
  EXPECT_TRUE(book.look(1, "X6").wrap);
  EXPECT_EQ(book.look(1, "C5").border, "thin");
  // W7 holds text, as checked above, so this date format is set on the cell without changing what
  // it shows.
  EXPECT_EQ(book.look(1, "W7").numberFormat, "dd-mm-yyyy");
  EXPECT_EQ(book.height(1, 6), 45);
  EXPECT_NEAR(book.width(1, "B"), 30.71, 0.01);
  EXPECT_NEAR(book.width(1, "X"), 45.71, 0.01);
}

// Which rows each kind sheet lists, by the books number (or portal number) of each row.
struct Selection {
  import::Variant variant;
  // Position in the workbook, counted from 1: 2 is Reverse Charge and 7 is Alteration.
  int sheet;
  std::vector<std::string> numbers;  // column C, else D, of the rows listed
  // Null leaves the result as loaded.
  const char* change = nullptr;      // SQL run on the result before writing
};

class SelectionTest : public InvoiceWorkbookTest,
                      public ::testing::WithParamInterface<Selection> {};

// The change has to run after load(), which would overwrite it, and before write(), which reads
// the tables. Numbers are collected from the top down, so the order of the rows is tested along
// with the choice.
TEST_P(SelectionTest, ListsItsRows) {
  const Selection& s = GetParam();
  load(s.variant);
  if (s.change) ws_.exec(s.change);
  auto book = write(s.variant);
  std::vector<std::string> numbers;
  // The count is taken after writing, when the blank row is gone, so rows 7 to 13 are read. That
  // covers a sheet listing every row of the result.
  for (int r = 7; r < 7 + static_cast<int>(ws_.rowCount(workspace::kRecon3)); ++r) {
    const std::string c = sheet::displayText(book.cell(s.sheet, "C" + std::to_string(r)));
    const std::string d = sheet::displayText(book.cell(s.sheet, "D" + std::to_string(r)));
    // P-1 has no books number and is found through column D. A row with neither number, such as a
    // totals row, is passed over.
    if (!c.empty() || !d.empty()) numbers.push_back(c.empty() ? d : c);
  }
  EXPECT_EQ(numbers, s.numbers);
}

// The reverse-charge letter in lower case on the IGST difference.
constexpr const char* kLowerRev = "UPDATE RECON3 SET rev = 'y' WHERE invno = 'INV-9'";

// With kLowerRev, INV-9 moves from sheet 5 to sheet 2 and stands before RC-1, since the order of
// the result is kept. The update to 'n' has no WHERE and so reaches RC-1 too, which still stays
// off sheet 5 because its comment names no difference.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionTest,
    ::testing::Values(
        Selection{import::Variant::Gstr2a, 2, {"RC-1"}},
        Selection{import::Variant::Gstr2a, 3, {"0045", "INV-7"}},
        Selection{import::Variant::Gstr2a, 4, {"B-77", "P-1"}},
        Selection{import::Variant::Gstr2b, 4, {"B-77", "P-1"}},
        // A difference without a reverse-charge letter is listed; reverse charge is not.
        Selection{import::Variant::Gstr2a, 5, {"INV-9", "C-5"}},
        Selection{import::Variant::Gstr2a, 5, {"C-5"}, kLowerRev},
        Selection{import::Variant::Gstr2a, 2, {"INV-9", "RC-1"}, kLowerRev},
        Selection{import::Variant::Gstr2a, 5, {"INV-9", "C-5"}, "UPDATE RECON3 SET rev = 'n'"},
        // A blank filing date on a portal row, whatever the comment; never a books-only row.
        Selection{import::Variant::Gstr2a, 6, {"INV-9"}},
        Selection{import::Variant::Gstr2a, 7, {"INV-9", "B-77"}}));

// With this data each of sheets 2 to 6 lists one or two rows, which is below the three that bring
// a totals row.
TEST_F(InvoiceWorkbookTest, KindSheetsShareTheDetailLayoutAndTotalsFromThreeRows) {
  load(import::Variant::Gstr2a);
  auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.text(2, "A3"), "Reverse Charge Reconciliation - GSTR2A");
  EXPECT_EQ(book.text(3, "A3"), "Matched Reconciliation - GSTR2A");
  EXPECT_EQ(book.text(4, "A3"), "Invoice Not Available on GSTR-2A/Books Record");
  EXPECT_EQ(book.text(5, "A3"), "Invoice Amount Diffrence Reconciliation - GSTR2A");
  EXPECT_EQ(book.text(6, "A3"), "GSTR-1 Submit But not Filed (ITC Not Available)");
  for (int s = 2; s <= 6; ++s) {
    EXPECT_EQ(book.frozenAt(s), "E7") << s;
    EXPECT_EQ(book.merges(s).count("A3:V4"), 0u) << "only Bulk Result merges its title";
    EXPECT_EQ(book.text(s, "X6"), "Result");
    // RC-1 alone on sheet 2, for example, gives 6 + 1 = 7. A totals row would put the last row
    // further down than the filled Result cells account for.
    EXPECT_EQ(book.lastRow(s), 6 + static_cast<int>(column(book, s, "X").size()))
        << "one or two rows: no totals row";
  }
}

TEST_F(InvoiceWorkbookTest, AlterationListsOnlyAlteredRowsWithoutTotals) {
  load(import::Variant::Gstr2a);
  auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.text(7, "A3"), "Invoice Alteration Books Record");
  EXPECT_EQ(book.merges(7).count("A3:V4"), 1u);
  // Result stands in V here, not in X, because this sheet has no filing status or filing date
  // columns.
  EXPECT_EQ(book.text(7, "V6"), "Result");
  std::vector<std::string> altered = booksOnlyCells();
  altered.push_back("Invoice not available in GSTR-2A");
  // INV-9 takes row 7, so the altered books-only row is in row 8.
  EXPECT_EQ(book.row(7, 8, "V"), altered);
  // Ends right after the second altered row, with no totals below.
  EXPECT_EQ(book.lastRow(7), 8);
  EXPECT_NEAR(book.width(7, "Q"), 10.71, 0.01);
  // Writing the sheet leaves the two altered rows, INV-9 and B-77, in the correction table.
  EXPECT_EQ(ws_.rowCount(workspace::kCorrect), 2);
}

TEST_F(InvoiceWorkbookTest, PartyWiseSummaryOneLinePerGstinWithCountsAndTotals) {
  load(import::Variant::Gstr2a);
  auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.text(8, "A3"),
            "Party Wise Summary of Reconciliation between Our Records and GSTR2A");
  // The heading names the portal return of the variant, in the same words as the comment that is
  // counted under it.
  EXPECT_EQ(book.text(8, "X6"), "Invoice not available in GSTR-2A");
  // A: three rows, one matched, one minor matched, one IGST difference.
  EXPECT_EQ(book.row(8, 7, "AA"), (std::vector<std::string>{kA,       "ROYAL TRADERS",
                                                            "1700.4", "1700",
                                                            "216",    "210",
                                                            "45",     "45",
                                                            "45",     "45",
                                                            "0",      "0",
                                                            "0.4",    "6",
                                                            "0",      "0",
                                                            "0",      "3",
                                                            "0",      "1",
                                                            "0",      "0",
                                                            "0",      "0",
                                                            "0",      "1",
                                                            "0"}));
  // B: four rows under three supplier names, one line.
  EXPECT_EQ(book.text(8, "A8"), kB);
  // R counts all rows of the GSTIN. For kA it is 3 while only two of the kind counters are 1,
  // because a minor match is counted in R alone.
  EXPECT_DOUBLE_EQ(book.number(8, "R8"), 4);
  EXPECT_DOUBLE_EQ(book.number(8, "W8"), 1);   // cess difference
  EXPECT_DOUBLE_EQ(book.number(8, "X8"), 1);   // books only
  EXPECT_DOUBLE_EQ(book.number(8, "Y8"), 1);   // portal only
  EXPECT_DOUBLE_EQ(book.number(8, "AA8"), 1);  // reverse charge
  // Unlike the kind sheets, this one has totals with only two lines: rows 7 and 8, then 11.
  EXPECT_EQ(book.lastRow(8), 11) << "two lines, two empty rows, the totals";
  EXPECT_EQ(book.text(8, "B11"), "Total : ");
  // 3 + 4 = 7: the blank row was removed before the summary was made and does not count as a
  // party.
  EXPECT_DOUBLE_EQ(book.number(8, "R11"), 7);
  EXPECT_DOUBLE_EQ(book.number(8, "C11"), 3000.40);
  EXPECT_EQ(book.look(8, "AA11").border, "thin");
  // Only the first four rows and columns A and B are frozen, so the headings in rows 5 and 6
  // scroll with the data.
  EXPECT_EQ(book.frozenAt(8), "C5");
  EXPECT_EQ(book.selected(8), "C5");
  EXPECT_EQ(book.merges(8).count("R5:AA5"), 1u);
  EXPECT_EQ(book.look(8, "R6").fill, "FF333399");
  EXPECT_EQ(book.look(8, "A5").fill, "FF408080");
  EXPECT_EQ(book.look(8, "C6").fill, "FF000000");
  EXPECT_EQ(book.look(8, "C6").fontColor, "FFFFFFFF");
}

// Comments are compared as a whole after trimming and without regard to case. "  matched " counts
// as matched, while "Matched later" and "Minor Matched" do not. Where a comment names two taxes,
// the first decides the counter: one row starts with CGST and two with SGST, hence 1 and 2.
TEST(PartySummary, CountsCommentsTrimmedInAnyCaseAndNotByTheirStart) {
  table::WorkingSet ws;
  test::resultTables(
      ws,
      {{kA, "X", "1", "1", "", "", {}, {}, "Y", "", "  matched ", "", "N"},
       {kA, "X", "2", "2", "", "", {}, {}, "Y", "", "Matched later", "", "N"},
       {kA, "X", "3", "3", "", "", {}, {}, "Y", "", "Minor Matched", "", "N"},
       {kA, "X", "4", "", "", "", {}, {}, "", "", "INVOICE NOT AVAILABLE IN GSTR-2B", "", ""},
       {kA, "X", "5", "5", "", "", {}, {}, "Y", "", "Difference in CGST/SGST Amount", "", "N"},
       {kA, "X", "6", "6", "", "", {}, {}, "Y", "", "Difference in SGST/CGST Amount", "", "N"},
       {kA, "X", "7", "7", "", "", {}, {}, "Y", "", "Difference in SGST/CGST Amount", "", "N"}});
  // Called directly on the tables, as the counts need no workbook. The variant must be Gstr2b
  // here, because the books-only comment in row 4 names that return.
  workbooks::sumary(ws, import::Variant::Gstr2b);
  ws.query("SELECT CNT, MATCHED, MISGPOR, MISCGST, MISSGST FROM RESULT", {},
           [](const table::Row& r) {
             // All seven rows share one GSTIN, so they fall into one summary line, and rows with
             // an unrecognised comment are still part of its count.
             EXPECT_EQ(r.integer(0), 7);
             EXPECT_EQ(r.integer(1), 1);
             EXPECT_EQ(r.integer(2), 1);
             EXPECT_EQ(r.integer(3), 1);
             EXPECT_EQ(r.integer(4), 2);
             return true;
           });
}

TEST_F(InvoiceWorkbookTest, DuplicateRecordUnderAllAndEmptyUnderASearch) {
  load(import::Variant::Gstr2a);
  // Makes SGST differ from CGST on RC-1, so totals of 26 and 27 would reveal swapped columns.
  ws_.exec("UPDATE curDupli SET sgst = 2600 WHERE invno = 'RC-1'");
  {
    // The block ends the life of this read-back before the second write below saves to the same
    // path.
    auto book = write(import::Variant::Gstr2a);
    EXPECT_EQ(book.text(10, "A3"), "Report Duplicate Record");
    EXPECT_EQ(book.row(10, 6, "J"),
              (std::vector<std::string>{"GSTIN of Supplier", "Supplier Name", "Books Record",
                                        "Govt. Portal", "Date", "Taxable Amount", "IGST Amount",
                                        "CGST Amount", "SGST Amount", "CESS Amount"}));
    // The third duplicate has nothing but its last field, which is the one shown in column C. Its
    // missing amounts give empty cells, not zeros.
    EXPECT_EQ(book.row(10, 9, "J"),
              (std::vector<std::string>{"", "", "B-77", "", "", "", "", "", "", ""}));
    EXPECT_EQ(book.text(10, "E12"), "Total : ");
    // 1000 + 300; the row without amounts adds nothing. Data ends in row 9, and the totals follow
    // after two empty rows.
    EXPECT_DOUBLE_EQ(book.number(10, "F12"), 1300);
    EXPECT_DOUBLE_EQ(book.number(10, "H12"), 27);
    EXPECT_DOUBLE_EQ(book.number(10, "I12"), 26);
    EXPECT_EQ(book.frozenAt(10), "");
    EXPECT_EQ(book.merges(10), (std::set<std::string>{"C5:D5", "E5:F5", "G5:H5", "I5:J5"}));
  }
  auto book = write(import::Variant::Gstr2a, false);
  // The list of names counts from 0, so index 9 is sheet 10. Without the All scope the sheet is
  // still created, which keeps the workbook at ten sheets.
  EXPECT_EQ(book.sheetNames().at(9), "Duplicate Record");
  // A last row of 0 means that not even the title and headings were written.
  EXPECT_EQ(book.lastRow(10), 0);
}

TEST_F(InvoiceWorkbookTest, EmptyResultGivesFramesOnly) {
  load(import::Variant::Gstr2a);
  // Removes the rows but keeps the table, so the writer runs its normal path over an empty result.
  ws_.exec("DELETE FROM RECON3");
  auto book = write(import::Variant::Gstr2a, false);
  // Row 6 holds the column headings, so nothing follows them: no data, and no totals row of zeros.
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(book.lastRow(s), 6) << s;
  EXPECT_EQ(book.text(1, "X6"), "Result");
  EXPECT_EQ(book.text(8, "AA6"), "Reverse Charges");
}

}  // namespace
}  // namespace hx
