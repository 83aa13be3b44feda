/*
 * Loads own-record workbooks through ReaderPipeline with the our_reco layout and checks the
 * grouped table our_reco, the grid table aTemp2, the page totals and the messages shown. Two
 * workbooks, one with rows and one with headings alone, are written once and shared by the tests,
 * while the WorkingSet is new for each test. Where a test checks that earlier books survive, it
 * loads the good workbook first, takes a copy of the rows, and compares after the second load.
 * Tests of messages and of the order of events use run with a scripted prompter; the rest call
 * load directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "docno/match_key.h"
#include "readers/books_readers.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/prompter_checks.h"
#include "tests/support/table_rows.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using workspace::kATemp2;
using workspace::kOurReco;
using workspace::PageTotals;

using test::D;
using test::N;
using test::p;
using test::rowsOf;
using test::T;

// Expected keys come from docno::key with the books list, so the expected rows follow any change
// in the key rule. The literal check on GST-1234 further down pins the rule itself.
std::string booksKey(const std::string& invno) {
  return docno::key(invno, docno::List::InvoiceBooks);
}

class OwnRecordLoaderTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite, so the tests must not change
  // these two files. A test that needs other rows writes a workbook under its own name.
  static void SetUpTestSuite() {
    test::writeOwnRecord(books(), test::ownRecordRows());
    test::writeOwnRecord(headingsOnly(), {});
  }
  static std::string books() { return test::tempPath("own_record.xlsx"); }
  static std::string headingsOnly() { return test::tempPath("own_record_headings.xlsx"); }

  table::WorkingSet ws;
};

TEST_F(OwnRecordLoaderTest, GroupsInvoiceLinesAndReadsTheMarkerBack) {
  ReaderPipeline loader(ws, our_reco(), import::Variant::Gstr2b);
  ASSERT_EQ(loader.load(books(), "1").status, import::LoadStatus::Loaded);
  EXPECT_EQ(our_reco().layoutCode, 'O');
  EXPECT_FALSE(ws.tableExists(workspace::kOurRecoT));  // the rows are grouped as they stream in

  // Builds an expected row in the order of the SELECT below and works out the key from invno, so a
  // row cannot be given a key that disagrees with its number.
  const auto row = [](std::string dtype, std::string gstin, std::string supp, std::string invno,
                      std::string date, std::string chk, double tax, double igst, double cgst,
                      double sgst, double cess) {
    return std::vector<std::string>{dtype,           gstin,  supp,    invno,   date,    chk,
                                    booksKey(invno), p(tax), p(igst), p(cgst), p(sgst), p(cess)};
  };
  // The rows are not in sheet order: the foot line, with its empty texts, comes first, and the
  // rest stand by GSTIN, then date. There are seven rows here but eight in the totals, because the
  // totals count sheet lines and one invoice has two. The foot line is counted in as well: the
  // invoices' taxable 5300 and its own 5200 make the 10500 checked below.
  const test::TextRows expected{
      // The totals line at the foot stays as a books row of its own.
      row("", "", "", "", "", "", 5200, 260, 187, 187, 12.5),
      // A serial day given as text.
      row("Invoice", "24AAACC1206D1ZM", "Cipla & Co.", "TI/24-25/9", "24-04-2023", "", 100, 18, 0,
          0, 0),
      // Two lines of one invoice summed; the line with another date stays apart.
      row("Invoice", "27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123",
          "05-04-2023", "", 1400, 0, 100, 99, 0),
      row("Invoice", "27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123",
          "06-04-2023", "", 300, 0, 27, 27, 0),
      // Non-breaking spaces and blanks gone from both ends; "alter" upper-cased; L and M ignored.
      row("Invoice", "29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023", "ALTER",
          2000, 170, 0, 0, 0),
      // A numeric 15-digit number whole, a date cell, a long marker cut to five letters.
      row("Invoice", "33AABCS1429B1ZB", "Sundaram Fasteners Ltd.", "123456789012345", "21-04-2023",
          "ALTER", 1000, 0, 60, 60, 12.5),
      row("Invoice", "36AAACH7409R1Z0", "Hetero Labs Ltd.", "0045", "25-04-2023", "ALTER", 500, 90,
          0, 0, 0),
  };
  EXPECT_EQ(rowsOf(ws,
                   "SELECT to_dtype, to_gstin, to_supp, to_invno, to_date, to_chk, to_bill1, "
                   "to_tax, to_igst, to_cgst, to_sgst, to_cess FROM our_reco ORDER BY rowid"),
            expected);
  EXPECT_EQ(booksKey("GST-1234"), "1234");

  // Eight rows survive the blank-row filter.
  EXPECT_EQ(loader.totals(),
            (PageTotals{8, table::Money::fromRupees(10500), table::Money::fromRupees(538),
                        table::Money::fromRupees(374), table::Money::fromRupees(373),
                        table::Money::fromRupees(25)}));
}

TEST_F(OwnRecordLoaderTest, MarkerLosesLeadingBlanksAfterItIsCutToItsWidth) {
  // The marker is cut to its five characters as the sheet row comes in, then trimmed at its start.
  const std::string path = test::tempPath("own_record_marker.xlsx");
  // The second marker shows the order of the steps: "  alter" is cut to "  alt" and then trimmed
  // to "ALT", whereas trimming first would give "ALTER". The two invoice numbers differ so that
  // the lines are not grouped into one row.
  test::writeOwnRecord(path, {{T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance"), T("INV/1"),
                               D(2023, 4, 5), N(1000), N(0), N(90), N(90), N(0), T(" alt")},
                              {T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance"), T("INV/2"),
                               D(2023, 4, 5), N(1000), N(0), N(90), N(90), N(0), T("  alter")}});
  ASSERT_EQ(ReaderPipeline(ws, our_reco(), import::Variant::Gstr2a).load(path, "1").status,
            import::LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, "SELECT to_chk FROM our_reco ORDER BY rowid"),
            (test::TextRows{{"ALT"}, {"ALT"}}));
  std::filesystem::remove(path);
}

TEST_F(OwnRecordLoaderTest, GridTablePutsAmountsBeforeMarkerAndKey) {
  ASSERT_EQ(ReaderPipeline(ws, our_reco(), import::Variant::Gstr2a).load(books(), "1").status,
            hx::import::LoadStatus::Loaded);
  const std::vector<std::string> columns{"recno",   "to_dtype", "to_gstin", "to_supp", "to_invno",
                                         "to_date", "to_tax",   "to_igst",  "to_cgst", "to_sgst",
                                         "to_cess", "to_chk",   "to_bill1"};
  EXPECT_EQ(test::columnNames(ws, kATemp2), columns);
  // The grid is compared with our_reco itself, so no amounts are repeated here. Selecting recno on
  // one side and rowid on the other also checks that each grid row carries the number of the
  // grouped row it came from.
  EXPECT_EQ(rowsOf(ws,
                   "SELECT recno, to_dtype, to_gstin, to_supp, to_invno, to_date, to_tax, "
                   "to_igst, to_cgst, to_sgst, to_cess, to_chk, to_bill1 FROM aTemp2 ORDER BY "
                   "rowid"),
            rowsOf(ws,
                   "SELECT rowid, to_dtype, to_gstin, to_supp, to_invno, to_date, to_tax, "
                   "to_igst, to_cgst, to_sgst, to_cess, to_chk, to_bill1 FROM our_reco ORDER "
                   "BY rowid"));
}

// A register in another column order (Marg's: GSTIN in A, the party in B, the bill number in E)
// is refused, naming the heading found where the GSTIN should stand; the books stay.
TEST_F(OwnRecordLoaderTest, RegisterInAnotherColumnOrderIsRefused) {
  ReaderPipeline loader(ws, our_reco(), import::Variant::Gstr2a);
  ASSERT_EQ(loader.load(books(), "1").status, hx::import::LoadStatus::Loaded);
  const auto grid = rowsOf(ws, "SELECT * FROM aTemp2");
  const std::string marg = test::tempPath("own_record_marg_order.xlsx");
  // The data row is a plausible purchase with a GSTIN in A, so it is the column order that gets
  // the workbook refused and not a lack of data.
  test::writeWorkbook(
      marg, {{"Purchase",
              {{test::T("GSTIN"), test::T("Party Name"), test::T("Type"), test::T("Document Type"),
                test::T("Bill No"), test::T("Bill Date"), test::T("Taxable")},
               {test::T("27AAACR5055K1Z7"), test::T("Made-up Traders"), test::T("R"),
                test::T("Invoice"), test::T("B-1"), test::D(2023, 4, 5), test::N(1000)}},
              {}}});
  const auto result = loader.load(marg, "1");
  EXPECT_EQ(result.status, hx::import::LoadStatus::Refused);
  // The own-record check reports the heading it found in B, here "Party Name", together with the
  // sheet's position and name and the path.
  EXPECT_EQ(result.error,
            "This is not a workbook in the own-record layout: in sheet 1 \"Purchase\" of " + marg +
                ", column B should be headed \"GSTIN\" (the GSTIN), but is headed \"Party "
                "Name\". Please choose a workbook in the own-record layout.");
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp2"), grid);
}

TEST_F(OwnRecordLoaderTest, HeadingsOnlyShowsNoDataAndKeepsTheEarlierBooks) {
  ASSERT_EQ(ReaderPipeline(ws, our_reco(), import::Variant::Gstr2a).load(books(), "1").status,
            hx::import::LoadStatus::Loaded);
  // Both tables are copied, since the grouped rows and the grid must stay in step when a load
  // brings nothing.
  const auto grid = rowsOf(ws, "SELECT * FROM aTemp2");
  const auto grouped = rowsOf(ws, "SELECT * FROM our_reco");

  ui::ScriptPrompter prompter;
  prompter.answerPath(headingsOnly());
  prompter.answerText("1");
  bool shown = false;
  // This is a new pipeline on the same WorkingSet, so the earlier books must survive in the tables
  // and not in the loader that read them.
  ReaderPipeline loader(ws, our_reco(), import::Variant::Gstr2a);
  EXPECT_EQ(loader.run(prompter, [&](const PageTotals&) { shown = true; }).status,
            hx::import::LoadStatus::NoData);
  EXPECT_FALSE(shown);
  EXPECT_EQ(test::shownOf(prompter, ui::Shown::Kind::Input).at(0).defaultName, "1");
  EXPECT_EQ(test::messagesOf(prompter),
            (std::vector<test::Message>{
                {"Please Choose Carefully Excel File, This File Is Not Validated Formatted.", 32,
                 "Error Window", 500}}));
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM our_reco"), grouped);
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp2"), grid);
}

TEST_F(OwnRecordLoaderTest, FailureGetsTheFailureMessage) {
  ui::ScriptPrompter prompter;
  prompter.answerPath(books());
  prompter.answerText("2");  // a one-sheet workbook
  EXPECT_EQ(ReaderPipeline(ws, our_reco(), import::Variant::Gstr2a).run(prompter).status,
            hx::import::LoadStatus::Failed);
  EXPECT_EQ(test::messagesOf(prompter),
            (std::vector<test::Message>{
                {"Please Check Excel File Is Not Validated Formatted.", 16, "Error Window", 500}}));
  // Nothing was loaded before, so a failed first load must not leave even an empty books table
  // behind.
  EXPECT_FALSE(ws.tableExists(kOurReco));
}

TEST_F(OwnRecordLoaderTest, SuccessShowsAfterTheGridIsSet) {
  ui::ScriptPrompter prompter;
  prompter.answerPath(books());
  prompter.answerText("1");
  // It starts at 99 so that a callback that is not called fails the check for 0 below; a start at
  // 0 would let that pass.
  std::size_t messagesWhenShown = 99;
  ReaderPipeline loader(ws, our_reco(), import::Variant::Gstr2a);
  EXPECT_EQ(loader
                .run(prompter,
                     [&](const PageTotals& t) {
                       // Counting the messages inside the callback fixes the order: none has been
                       // shown when the totals arrive, and one, the success box, is there after
                       // run returns.
                       messagesWhenShown = prompter.messages().size();
                       EXPECT_EQ(t.cnt, 8);
                     })
                .status,
            hx::import::LoadStatus::Loaded);
  EXPECT_EQ(messagesWhenShown, 0u);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].title, "Success Window");
}

}  // namespace
}  // namespace hx::readers
