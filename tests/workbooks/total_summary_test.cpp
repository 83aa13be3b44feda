/*
 * Writes the result workbook from small loaded tables and reads its ninth sheet back to check the
 * total summary: texts, amounts, row positions and looks. Each test loads a window, may change the
 * tables in ws_ with SQL, and only then writes and compares. The blocks stand one under another,
 * so a row gained or lost in one shifts those below it.
 */
#include <gtest/gtest.h>

#include "invoice_fixture.h"

namespace hx {
namespace {

using test::InvoiceWorkbookTest;
using Cells = std::vector<std::string>;

constexpr int kSheet = 9;

TEST_F(InvoiceWorkbookTest, TotalSummaryUnderAllTotalsTheGridTablesAndGroupsTheResult) {
  load(import::Variant::Gstr2a);
  auto book = write(import::Variant::Gstr2a);
  struct Expected {
    int row;
    Cells cells;
  };
  // Differ is books less portal, 1000.5 - 1500 = -499.5, and Total Tax adds the four taxes, 180 +
  // 45 + 45 + 0 = 270 for the portal. Each later title stands four rows below the last row of the
  // block before: 8 to 12, 16 to 20. The groups overlap: Minor Matched counts in the matched block
  // and again among the differences, and the 200 of the IGST difference again among the rows not
  // filed.
  const Expected rows[] = {
      {3, {"Bulk Result Summary Report - GSTR2A", "", "", "", "", "", ""}},
      {5, {"Particulars", "Taxable Value", "IGST", "CGST", "SGST", "CESS", "Total Tax"}},
      {6, {"As per Books Record", "1000.5", "180", "0", "0", "0", "180"}},
      {7, {"As per Govt. Portal", "1500", "180", "45", "45", "0", "270"}},
      {8, {"Differ : ", "-499.5", "0", "-45", "-45", "0", "-90"}},
      {12, {"Reverse Charge Reconciliation - GSTR2A", "", "", "", "", "", ""}},
      {13, {"Particulars", "Taxable Value", "IGST", "CGST", "SGST", "CESS", "Total Tax"}},
      {14, {"As per Books Record", "300", "0", "27", "27", "0", "54"}},
      {15, {"As per Govt. Portal", "300", "0", "27", "27", "0", "54"}},
      {16, {"Differ : ", "0", "0", "0", "0", "0", "0"}},
      {20, {"Matched Summary Reports", "", "", "", "", "", ""}},
      {21, {"Particulars", "Taxable Value", "", "IGST", "", "CGST", ""}},
      {22,
       {"", "Books Record", "Govt. Portal", "Books Record", "Govt. Record", "Books Record",
        "Govt.Record"}},
      {23, {"Matched", "1000", "1000", "180", "180", "0", "0"}},
      {24, {"Minor Matched", "500.4", "500", "0", "0", "45", "45"}},
      {25, {"Total : ", "1500.4", "1500", "180", "180", "45", "45"}},
      {29, {"Invoice Not Available on GSTR-2A/Books Record", "", "", "", "", "", ""}},
      {32, {"Invoice not available in Books Record", "0", "100", "0", "18", "0", "0"}},
      {33, {"Invoice not available in GSTR-2A", "400", "0", "72", "0", "0", "0"}},
      {34, {"Total : ", "400", "100", "72", "18", "0", "0"}},
      {38, {"Invoice Amount Difference Summary Reports", "", "", "", "", "", ""}},
      {41, {"Difference in CESS Amount", "600", "600", "0", "0", "0", "0"}},
      {42, {"Difference in IGST Amount", "200", "200", "36", "30", "0", "0"}},
      {43, {"Minor Matched", "500.4", "500", "0", "0", "45", "45"}},
      {44, {"Total : ", "1300.4", "1300", "36", "30", "45", "45"}},
      {48, {"GSTR-1 Submit But not Filed (ITC Not Available)", "", "", "", "", "", ""}},
      {51, {"Difference in IGST Amount", "200", "200", "36", "30", "0", "0"}},
      {52, {"Total : ", "200", "200", "36", "30", "0", "0"}},
  };
  for (const Expected& e : rows) EXPECT_EQ(book.row(kSheet, e.row, "G"), e.cells) << e.row;
  EXPECT_EQ(book.lastRow(kSheet), 52);
  // These cells lie past G, outside the comparison above. From row 20 on, each amount takes a
  // books column and then a portal column: B and C hold the taxable value, J and K the cess.
  EXPECT_DOUBLE_EQ(book.number(kSheet, "K41"), 5);  // books cess beside the portal's
  EXPECT_DOUBLE_EQ(book.number(kSheet, "J41"), 7);

  const auto title = book.look(kSheet, "G3");
  EXPECT_EQ(title.fill, "FF333399");
  EXPECT_EQ(title.fontSize, 12);
  EXPECT_EQ(book.look(kSheet, "H3").fill, "") << "blocks 1 and 2 are seven columns wide";
  EXPECT_EQ(book.look(kSheet, "K20").fill, "FF333399");
  EXPECT_EQ(book.look(kSheet, "G8").border, "thin");
  EXPECT_TRUE(book.look(kSheet, "A21").bold);
  EXPECT_FALSE(book.look(kSheet, "B22").bold);
  EXPECT_TRUE(book.look(kSheet, "B22").wrap);
  EXPECT_EQ(book.height(kSheet, 22), 30);
  EXPECT_EQ(book.merges(kSheet).count("B21:C21"), 1u);
  EXPECT_EQ(book.merges(kSheet).count("J21:K21"), 1u);
  EXPECT_NEAR(book.width(kSheet, "A"), 30.71, 0.01);
  EXPECT_NEAR(book.width(kSheet, "K"), 15.71, 0.01);
}

// In the GSTR-2B window the filing field holds the period: a row with a period counts as filed,
// a portal row without one as not filed.
TEST_F(InvoiceWorkbookTest, TotalSummaryReadsTheGstr2bPeriodAsTheFilingStatus) {
  load(import::Variant::Gstr2b);
  auto book = write(import::Variant::Gstr2b);
  EXPECT_EQ(book.row(kSheet, 24, "C"), (Cells{"Minor Matched", "500.4", "500"}));
  EXPECT_EQ(book.row(kSheet, 33, "C"), (Cells{"Invoice not available in GSTR-2B", "400", "0"}));
  EXPECT_EQ(book.row(kSheet, 51, "C"), (Cells{"Difference in IGST Amount", "200", "200"}));
  // If the books-only invoice counted as not filed, its 400 would turn the books total into 600.
  EXPECT_EQ(book.row(kSheet, 52, "C"), (Cells{"Total : ", "200", "200"})) << "no books-only row";
  // The title names GSTR-2A in this window too, while the label in row 33 follows the window.
  EXPECT_EQ(book.text(kSheet, "A29"), "Invoice Not Available on GSTR-2A/Books Record");
}

TEST_F(InvoiceWorkbookTest, TotalSummaryOfASearchThatFoundNothing) {
  load(import::Variant::Gstr2a);
  // Only the result rows go; the grid tables are left alone. That is why the book is written in
  // the specific scope, whose first block comes from the result rows and so is empty as well.
  ws_.exec("DELETE FROM RECON3");
  auto book = write(import::Variant::Gstr2a, false);
  const Cells zeros{"Differ : ", "0", "0", "0", "0", "0", "0"};
  EXPECT_EQ(book.row(kSheet, 6, "G"), zeros);
  EXPECT_EQ(book.text(kSheet, "A10"), "Reverse Charge Reconciliation - GSTR2A");
  EXPECT_EQ(book.text(kSheet, "A11"), "Particulars");
  EXPECT_EQ(book.row(kSheet, 12, "G"), zeros);
  // Title and total row of each group block. With no groups a block shrinks to four rows, title,
  // two heading rows and total, and the next title follows four rows below: 16 to 19, then 23.
  const std::pair<int, int> blocks[] = {{16, 19}, {23, 26}, {30, 33}, {37, 40}};
  for (const auto& [title, total] : blocks) {
    EXPECT_EQ(book.cell(kSheet, "A" + std::to_string(title)).kind, sheet::CellKind::Text) << title;
    EXPECT_EQ(book.row(kSheet, total, "C"), (Cells{"Total : ", "0", "0"})) << total;
  }
  EXPECT_EQ(book.lastRow(kSheet), 40);
}

TEST_F(InvoiceWorkbookTest, TotalSummaryScopes) {
  load(import::Variant::Gstr2a);
  // "Specific GSTIN/Party": block 1 from the result rows the grid shows.
  {
    // The first block now adds up the result rows of all groups: 1000 + 500.4 + 400 + 600 + 200,
    // and 300 under reverse charge, make 3000.4 for the books.
    auto book = write(import::Variant::Gstr2a, false);
    EXPECT_EQ(book.row(kSheet, 6, "C"), (Cells{"As per Books Record", "3000.4", "288"}));
    EXPECT_EQ(book.row(kSheet, 7, "C"), (Cells{"As per Govt. Portal", "2700", "228"}));
  }
  // "All " with no books rows: only the portal row, the difference its negation.
  ws_.exec("DELETE FROM aTemp2");
  auto book = write(import::Variant::Gstr2a);
  EXPECT_EQ(book.row(kSheet, 6, "C"), (Cells{"As per Govt. Portal", "1500", "180"}));
  EXPECT_EQ(book.row(kSheet, 7, "G"),
            (Cells{"Differ : ", "-1500", "-180", "-45", "-45", "0", "-270"}));
  EXPECT_EQ(book.text(kSheet, "A11"), "Reverse Charge Reconciliation - GSTR2A");
}

// One field of one result row changed (amounts in paise), and the cells it moves. The status
// and reverse-charge letters are compared exactly: lower case is no letter of the rule.
struct Branch {
  // Also the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  const char* change;
  int row;
  Cells cells;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Branch's namespace;
// without it a failure prints the struct's raw bytes.
void PrintTo(const Branch& b, std::ostream* os) { *os << b.name; }

class TotalSummaryBranch : public InvoiceWorkbookTest,
                           public ::testing::WithParamInterface<Branch> {};

TEST_P(TotalSummaryBranch, MovesItsCells) {
  const Branch& b = GetParam();
  load(import::Variant::Gstr2a);
  ws_.exec(b.change);
  auto book = write(import::Variant::Gstr2a);
  // Seven cells give 'G' and eleven 'K'. The result is a single letter, so a case needs 1 to 26
  // cells.
  const std::string last(1, static_cast<char>('A' + b.cells.size() - 1));
  EXPECT_EQ(book.row(kSheet, b.row, last), b.cells);
}

// Several cases show by row number whether an invoice counts. INV-7 with status 'y' leaves the
// matched block, so the total rises from row 25 to 24; INV-9 with 'n' leaves the not-filed block
// and the total rises from 52 to 51. In rev a lower 'y' does count: INV-9 joins reverse charge,
// 300 + 200 = 500, and row 42 becomes Minor Matched. Amounts convert from paise: to_cess 100 and
// cess 150 are 1 and 1.5, a difference of -0.5.
const Branch kBranches[] = {
    {"CessCountsInTotalTax",
     "UPDATE RECON3 SET to_cess = 100, cess = 150, to_sgst = 2600 WHERE invno = 'RC-1'",
     14,
     {"As per Books Record", "300", "0", "27", "26", "1", "54"}},
    {"CessCountsInTheDifference",
     "UPDATE RECON3 SET to_cess = 100, cess = 150, to_sgst = 2600 WHERE invno = 'RC-1'",
     16,
     {"Differ : ", "0", "0", "0", "-1", "-0.5", "-1.5"}},
    {"SgstApartFromCgstInTheGroupBlocks",
     "UPDATE RECON3 SET to_sgst = 4400, sgst = 4300 WHERE invno = 'INV-7'",
     24,
     {"Minor Matched", "500.4", "500", "0", "0", "45", "45", "44", "43", "0", "0"}},
    {"StatusFIsFiledForMinorMatched",
     "UPDATE RECON3 SET sta = 'F' WHERE invno = 'INV-7'",
     24,
     {"Minor Matched", "500.4", "500", "0", "0", "45", "45"}},
    {"StatusLowerYIsNotFiled",
     "UPDATE RECON3 SET sta = 'y' WHERE invno = 'INV-7'",
     24,
     {"Total : ", "1000", "1000", "180", "180", "0", "0"}},
    {"StatusLowerFIsNotFiled",
     "UPDATE RECON3 SET sta = 'f' WHERE invno = 'INV-7'",
     24,
     {"Total : ", "1000", "1000", "180", "180", "0", "0"}},
    {"StatusFIsNoMatchForOtherComments",
     "UPDATE RECON3 SET sta = 'F' WHERE invno = 'INV-9'",
     25,
     {"Total : ", "1500.4", "1500", "180", "180", "45", "45"}},
    {"StatusLowerNIsNotInTheNotFiledBlock",
     "UPDATE RECON3 SET sta = 'n' WHERE invno = 'INV-9'",
     51,
     {"Total : ", "0", "0", "0", "0", "0", "0"}},
    {"LowerReverseChargeLetterIsReverseCharge",
     "UPDATE RECON3 SET rev = 'y' WHERE invno = 'INV-9'",
     14,
     {"As per Books Record", "500", "36", "27", "27", "0", "90"}},
    {"LowerReverseChargeLetterLeavesTheDifferenceBlock",
     "UPDATE RECON3 SET rev = 'y' WHERE invno = 'INV-9'",
     42,
     {"Minor Matched", "500.4", "500", "0", "0", "45", "45"}},
    {"LowerNoReverseChargeLetterStaysInTheDifferenceBlock",
     "UPDATE RECON3 SET rev = 'n' WHERE invno = 'INV-9'",
     42,
     {"Difference in IGST Amount", "200", "200", "36", "30", "0", "0"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, TotalSummaryBranch, ::testing::ValuesIn(kBranches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hx
