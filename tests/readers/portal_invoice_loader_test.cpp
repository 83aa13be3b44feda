/*
 * Loads generated GSTR-2A and GSTR-2B workbooks through ReaderPipeline and checks the PORTAL
 * table, the aTemp1 grid table, the totals and the dialogs that result. Tests enter by load(),
 * which takes the path and the sheet answer directly, or by run(), which gets them from a scripted
 * prompter and reports the outcome in a message. The shared fixture writes the two workbooks and
 * gives each test its own WorkingSet. One test goes on to load a books register into the same set
 * and match the two sides. FailedLoadTest starts from a good load and compares a snapshot of both
 * tables after each kind of failure.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/import/messages.h"
#include "docno/match_key.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/prompter_checks.h"
#include "tests/support/table_rows.h"
#include "workspace/invoice_matching.h"
#include "workspace/messages.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using workspace::kATemp1;
using workspace::PageTotals;

using test::p;
using test::rowsOf;

// Expected keys come from the same docno rule the loader is tested against, so a fault in that
// rule would not show through this helper. Two literal checks in the GSTR-2A test pin its results
// for that reason.
std::string portalKey(const std::string& invno) {
  return docno::key(invno, docno::List::InvoicePortal);
}

// The portal fields the tests look at, in PORTAL order.
const char* kPortalColumns =
    "SELECT RE, GSTIN, SUPP, invno, TYPE, date, value, rev, gst, tax, igst, sgst, cgst, cess, sta, "
    "filedt, FPERIOD, sta3b, amend, timeAmnd, cncldt, dtype, com, bill1 FROM PORTAL ORDER BY rowid";

class PortalInvoiceLoaderTest : public ::testing::Test {
 protected:
  // Runs once for each suite, and again for the suites derived from this fixture, which inherit it
  // and rewrite the same two files. The tests only load these workbooks, so sharing them is
  // harmless.
  static void SetUpTestSuite() {
    test::writeGstr2a(gstr2a(), test::gstr2aLines());
    test::writeGstr2b(gstr2b(), test::gstr2bLines());
  }
  static std::string gstr2a() { return test::tempPath("portal_2a.xlsx"); }
  static std::string gstr2b() { return test::tempPath("portal_2b.xlsx"); }

  // googletest builds a new fixture object for each test, so no table carries over from one test
  // to the next.
  table::WorkingSet ws;
};

TEST_F(PortalInvoiceLoaderTest, Gstr2aGroupsRateLinesAndKeysEachInvoice) {
  ws.createTable(workspace::kPortal2, {table::Field::text("x", 1)});  // an earlier load's lines
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  ASSERT_EQ(loader.load(gstr2a(), "2").status, import::LoadStatus::Loaded);
  // The rate lines are grouped as they stream in and kept in no table; the old ones go.
  EXPECT_FALSE(ws.tableExists(workspace::kPortal2));

  // For GSTR-2A the IRN is expected in dtype, forty characters long; the GSTR-2B test expects
  // twenty characters in another column.
  const std::string irn40(40, 'a');
  // Builds one expected row in the column order of kPortalColumns, so the two must change
  // together. RE and GSTIN hold the same value, which is why gstin appears twice. The fields that
  // are equal on all lines are filled in here: type R, zero cess, period 042023, a Y, and three
  // empty amendment fields.
  const auto row = [&](std::string gstin, std::string supp, std::string invno, std::string date,
                       double value, std::string rev, double gst, double tax, double igst,
                       double sgst, double cgst, std::string sta, std::string filedt,
                       std::string dtype, std::string com) {
    return std::vector<std::string>{gstin,    gstin, supp,   invno,  "R",      date,
                                    p(value), rev,   p(gst), p(tax), p(igst),  p(sgst),
                                    p(cgst),  p(0),  sta,    filedt, "042023", "Y",
                                    "",       "",    "",     dtype,  com,      portalKey(invno)};
  };
  const std::string irnDate = "05-04-2023";  // column X of the lines that have an IRN
  const test::TextRows expected{
      // The non-breaking space before GSTIN and number is gone; the date text kept.
      row("24AAACC1206D1ZM", "Cipla & Co.", "TI/24-25/9", "15-04-2023", 5900, "Y", 18, 5000, 900, 0,
          0, "Y", "11-05-2023", irn40, irnDate),
      // A year-month-day text is that date.
      row("27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "0045", "21-04-2023", 590, "N", 18, 500,
          0, 45, 45, "Y", "11-05-2023", irn40, irnDate),
      row("27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123", "05-04-2023", 11800,
          "N", 18, 10000, 0, 900, 900, "Y", "11-05-2023", irn40, irnDate),
      // Two rate lines: the value once, the rates and amounts summed; the subtotal line is gone;
      // the filing status keeps its first letter.
      row("29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023", 2170, "N", 17, 2000,
          170, 0, 0, "Y", "12-05-2023", "", ""),
      // The 15-digit number stays whole.
      row("33AABCS1429B1ZB", "Sundaram Fasteners Ltd.", "123456789012345", "20-04-2023", 1120, "N",
          12, 1000, 0, 60, 60, "Y", "11-05-2023", irn40, irnDate),
  };
  // Reading by rowid also fixes the order in which the grouping stores its rows: by GSTIN, then by
  // number, so 0045 comes before INV/2023-24/00123 under the same GSTIN.
  EXPECT_EQ(rowsOf(ws, kPortalColumns), expected);
  // Literal results, independent of the helper: the letters and the dash go from the first number,
  // and the 15 digits of the second are all kept.
  EXPECT_EQ(portalKey("GST-1234"), "1234");
  EXPECT_EQ(portalKey("123456789012345"), "123456789012345");

  // Six rate lines make five invoices, and the count is of lines. Taxable value is 5000 + 500 +
  // 10000 + 2000 + 1000 = 18500, IGST 900 + 170 = 1070, and each of the other two taxes 45 + 900 +
  // 60 = 1005.
  EXPECT_EQ(loader.totals(), (PageTotals{6,
                                         table::Money::fromRupees(18500),
                                         table::Money::fromRupees(1070),
                                         table::Money::fromRupees(1005),
                                         table::Money::fromRupees(1005),
                                         {}}));
  // The comment is column X: blank, not null, where X is empty (the two rate lines of GST-1234).
  EXPECT_EQ(ws.scalar("SELECT count(*) FROM PORTAL WHERE com IS NULL"),
            table::SqlValue{std::int64_t{0}});
  // One row and not two, because the two lines were merged into one invoice.
  EXPECT_EQ(ws.scalar("SELECT count(*) FROM PORTAL WHERE com = ''"),
            table::SqlValue{std::int64_t{1}});
}

TEST_F(PortalInvoiceLoaderTest, Gstr2bReadsItsOwnColumnsOToU) {
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2b);
  ASSERT_EQ(loader.load(gstr2b(), "4").status, import::LoadStatus::Loaded);

  // GSTR-2B fills the same PORTAL columns with other content, so the column names mislead here.
  // The period text is in sta, the Yes or No in FPERIOD, the source "e-Invoice" in timeAmnd and
  // the IRN in cncldt.
  const std::string irn20(20, 'a');
  const test::TextRows expected{
      // Two rate lines whose State tax differs from their Central tax; the subtotal line is gone.
      {"27AAACR5055K1Z7", "INV/2023-24/00123", "05-04-2023", p(1600), p(23), p(1400), p(0), p(99),
       p(100), p(0), "Apr'23", "11-05-2023", "Yes", "", "", "e-Invoice", irn20,
       portalKey("INV/2023-24/00123")},
      // The non-breaking space after the number is trimmed too.
      {"29AABCT1332L1ZU", "GST-1234", "10-04-2023", p(2240), p(12), p(2000), p(240), p(0), p(0),
       p(0), "Apr'23", "12-05-2023", "Yes", "", "", "e-Invoice", irn20, "1234"},
      {"33AABCS1429B1ZB", "987654321098765", "20-04-2023", p(1120), p(12), p(1000), p(0), p(60),
       p(60), p(25.5), "Apr'23", "11-05-2023", "Yes", "", "", "e-Invoice", irn20,
       "987654321098765"},
      // Capital TOTAL is an invoice number.
      {"36AAACH7409R1Z0", "INV-TOTAL", "25-04-2023", p(590), p(18), p(500), p(90), p(0), p(0), p(0),
       "Apr'23", "13-05-2023", "No", "C", "100%", "", "", portalKey("INV-TOTAL")},
  };
  // SUPP, TYPE, rev, dtype and com are left out of this query, so this test says nothing about
  // them.
  EXPECT_EQ(rowsOf(ws,
                   "SELECT GSTIN, invno, date, value, gst, tax, igst, sgst, cgst, cess, sta, "
                   "filedt, FPERIOD, sta3b, amend, timeAmnd, cncldt, bill1 FROM PORTAL "
                   "ORDER BY rowid"),
            expected);
  // PageTotals lists Central tax before State tax, the reverse of the table columns, and this data
  // tells them apart: Central 100 + 60 = 160, State 99 + 60 = 159. Taxable value is 1400 + 2000 +
  // 1000 + 500 = 4900 over five lines.
  EXPECT_EQ(loader.totals(),
            (PageTotals{5, table::Money::fromRupees(4900), table::Money::fromRupees(330),
                        table::Money::fromRupees(160), table::Money::fromRupees(159),
                        table::Money::fromPaise(2550)}));
}

TEST_F(PortalInvoiceLoaderTest, GridTableNumbersThePortalRowsInOrder) {
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2b);
  ASSERT_EQ(loader.load(gstr2b(), "4").status, import::LoadStatus::Loaded);
  // The grid table has PORTAL's columns in PORTAL's order, except that recno takes the place of RE
  // at the front.
  const std::vector<std::string> columns{
      "recno",   "GSTIN", "SUPP",  "invno",    "TYPE",   "date",  "value", "rev",
      "gst",     "tax",   "igst",  "sgst",     "cgst",   "cess",  "sta",   "filedt",
      "FPERIOD", "sta3b", "amend", "timeAmnd", "cncldt", "dtype", "com",   "bill1"};
  EXPECT_EQ(test::columnNames(ws, kATemp1), columns);
  // Numbering starts at 1 and has no gaps, and the stored order is the numbered order, so recno
  // can pair a grid row with its PORTAL row in the comparison below.
  EXPECT_EQ(rowsOf(ws, "SELECT recno FROM aTemp1 ORDER BY rowid"),
            (test::TextRows{{"1"}, {"2"}, {"3"}, {"4"}}));
  // Every field but the number is PORTAL's, row for row.
  EXPECT_EQ(rowsOf(ws,
                   "SELECT GSTIN, SUPP, invno, TYPE, date, value, rev, gst, tax, igst, sgst, "
                   "cgst, cess, sta, filedt, FPERIOD, sta3b, amend, timeAmnd, cncldt, dtype, "
                   "com, bill1 FROM aTemp1 ORDER BY recno"),
            rowsOf(ws,
                   "SELECT GSTIN, SUPP, invno, TYPE, date, value, rev, gst, tax, igst, sgst, "
                   "cgst, cess, sta, filedt, FPERIOD, sta3b, amend, timeAmnd, cncldt, dtype, "
                   "com, bill1 FROM PORTAL ORDER BY rowid"));
}

TEST_F(PortalInvoiceLoaderTest, SheetWithoutInvoicesLoadsEmptyWithSuccess) {
  ui::ScriptPrompter prompter;
  prompter.answerPath(gstr2a());
  prompter.answerText("1");  // the "Read me" sheet
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  // No invoice row on the sheet still counts as Loaded for this reader: the grid table is created
  // empty, the totals are zero and the success message is shown.
  EXPECT_EQ(loader.run(prompter).status, import::LoadStatus::Loaded);
  EXPECT_EQ(ws.rowCount(kATemp1), 0);
  EXPECT_EQ(loader.totals(), PageTotals{});
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, import::msg::kLoadSuccess.text);
}

// The dialog route: the sheet prompt, each kind of answer and the message that ends the load.
struct AnswerCase {
  // No value means the prompt itself is cancelled, which differs from accepting it with an empty
  // text. Both are expected to end as Cancelled.
  std::optional<std::string> answer;
  hx::import::LoadStatus status;
};

class SheetAnswerTest : public PortalInvoiceLoaderTest,
                        public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SheetAnswerTest, AnswerDecidesTheLoad) {
  ui::ScriptPrompter prompter;
  prompter.answerPath(gstr2a());
  if (GetParam().answer) {
    prompter.answerText(*GetParam().answer);
  } else {
    prompter.cancel();
  }
  // Set only inside the callback, so it tells whether the totals were handed over. That must
  // happen for a loaded sheet and for no other outcome.
  bool shown = false;
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  const auto result = loader.run(prompter, [&](const PageTotals& t) {
    shown = true;
    EXPECT_EQ(t.cnt, 6);
  });
  EXPECT_EQ(result.status, GetParam().status);

  const auto asked = test::shownOf(prompter, ui::Shown::Kind::Input);
  ASSERT_EQ(asked.size(), 1u);
  // The upper bound is the sheet count of the opened workbook, so the file is read before this
  // prompt appears. That count also makes an answer of 13 the first one out of range.
  EXPECT_EQ(asked[0].prompt, "Please select the Target Sheet: 1-12");
  EXPECT_EQ(asked[0].title, "Select Sheet");
  EXPECT_EQ(asked[0].defaultName, "2");
  const auto opened = test::shownOf(prompter, ui::Shown::Kind::OpenFile);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].filters.empty());  // all files

  // A cancelled load leaves this list empty, so the check below also proves that cancelling shows
  // no message at all.
  std::vector<test::Message> messages;
  if (GetParam().status == import::LoadStatus::Loaded) {
    messages.emplace_back("Record Upload in File Successfully....", 48, "Success Window", 500);
  } else if (GetParam().status == import::LoadStatus::Failed) {
    messages.emplace_back("Please Check Excel File Is Not Validated Formatted.", 16, "Error Window",
                          500);
  }
  EXPECT_EQ(test::messagesOf(prompter), messages);
  EXPECT_EQ(shown, GetParam().status == import::LoadStatus::Loaded);
  // The working set starts without tables, so a grid table after a failed or cancelled answer
  // could only come from this run.
  EXPECT_EQ(ws.tableExists(kATemp1), GetParam().status == import::LoadStatus::Loaded);
}

// The leading number decides: "2.9" and " 2abc" both load sheet 2, as the six lines seen by the
// callback show. Zero, and a text that starts with no number, count as cancelling. A number other
// than zero that names no sheet, such as 13 of 12 or -1, is a failure with a message.
INSTANTIATE_TEST_SUITE_P(Answers, SheetAnswerTest,
                         ::testing::Values(AnswerCase{"2", import::LoadStatus::Loaded},
                                           AnswerCase{"2.9", import::LoadStatus::Loaded},
                                           AnswerCase{" 2abc", import::LoadStatus::Loaded},
                                           AnswerCase{"0", import::LoadStatus::Cancelled},
                                           AnswerCase{"abc", import::LoadStatus::Cancelled},
                                           AnswerCase{"", import::LoadStatus::Cancelled},
                                           AnswerCase{std::nullopt, import::LoadStatus::Cancelled},
                                           AnswerCase{"13", import::LoadStatus::Failed},
                                           AnswerCase{"-1", import::LoadStatus::Failed}));

// The portal writes GSTR-2B dates as day/month/year texts; the books hold date cells. Read as the
// same dates, written dd-mm-yyyy, every invoice pairs with its books row under "Exact Date".
TEST_F(PortalInvoiceLoaderTest, Gstr2bTextDatesPairWithTheBooksUnderExactDate) {
  // portalDate and day must name the same April 2023 date, since one goes into the statement as
  // text and the other into the books as a date cell.
  struct Invoice {
    const char* gstin;
    const char* invno;
    const char* portalDate;  // as the statement writes it
    int day;
    double tax;
  };
  // Each date tests a different reading. 05/04/2023 would become 4 May if read month first,
  // 25/04/2023 has no month-first reading, and 9/4/2023 lacks the leading zeros.
  const std::vector<Invoice> invoices{
      {"27AAACR5055K1Z7", "INV/2023-24/00123", "05/04/2023", 5, 1000},
      {"29AABCT1332L1ZU", "GST-1234", "25/04/2023", 25, 2000},
      {"24AAACC1206D1ZM", "TI/24-25/9", "9/4/2023", 9, 500}};
  std::vector<test::FixtureRow> portal, books;
  for (const Invoice& i : invoices) {
    // The amounts derive from the taxable value: 1000 gives an invoice value of 1180 and 90 for
    // each of the two taxes.
    portal.push_back({test::T(i.gstin), test::T("Made-up Traders Pvt. Ltd."), test::T(i.invno),
                      test::T("Regular"), test::T(i.portalDate), test::N(i.tax * 1.18),
                      test::T("27-Maharashtra"), test::T("N"), test::N(18), test::N(i.tax),
                      test::N(0), test::N(i.tax * 0.09), test::N(i.tax * 0.09), test::N(0),
                      test::T("Apr'23"), test::T("11/05/2023"), test::T("Yes")});
    // Taxable value and taxes repeat the portal side exactly, so the dates are the part of the
    // pair that is really under test.
    books.push_back({test::T("Invoice"), test::T(i.gstin), test::T("Made-up Traders Pvt. Ltd."),
                     test::T(i.invno), test::D(2023, 4, i.day), test::N(i.tax), test::N(0),
                     test::N(i.tax * 0.09), test::N(i.tax * 0.09), test::N(0)});
  }
  const std::string statement = test::tempPath("portal_2b_text_dates.xlsx");
  const std::string register_ = test::tempPath("books_for_text_dates.xlsx");
  test::writeGstr2b(statement, portal);
  test::writeOwnRecord(register_, books);
  // This temporary pipeline ends with the statement, but its PORTAL table stays in ws for the
  // matching below.
  ASSERT_EQ(ReaderPipeline(ws, gstr_2a(), import::Variant::Gstr2b).load(statement, "4").status,
            import::LoadStatus::Loaded);
  // The rows come back in GSTIN order, 24, 27, 29, and not in the order of the list above. The
  // filing date, also a day/month/year text, is converted in the same way.
  EXPECT_EQ(rowsOf(ws, "SELECT date, filedt FROM PORTAL ORDER BY rowid"),
            (test::TextRows{{"09-04-2023", "11-05-2023"},
                            {"05-04-2023", "11-05-2023"},
                            {"25-04-2023", "11-05-2023"}}));
  // The books go into the same working set as the statement and must leave PORTAL in place,
  // because the matching needs both sides.
  ASSERT_EQ(ReaderPipeline(ws, our_reco(), import::Variant::Gstr2b).load(register_, "1").status,
            import::LoadStatus::Loaded);
  workspace::MatchOptions exactDate;
  exactDate.exactDate = true;
  workspace::matchInvoices(ws, workspace::MatchMethod::Reconci, exactDate, import::Variant::Gstr2b);
  // Grouping by comment gives a single row only if all three invoices have the same outcome, so
  // one unmatched date would add a second row.
  EXPECT_EQ(rowsOf(ws, "SELECT com, count(*) FROM RECON3 GROUP BY com"),
            (test::TextRows{{"Matched", "3"}}));
}

TEST_F(PortalInvoiceLoaderTest, Gstr2bWindowProposesSheetFour) {
  ui::ScriptPrompter prompter;
  prompter.answerPath(gstr2b());
  prompter.answerText("4");
  // The reader is the same as for GSTR-2A; the variant alone changes the proposed sheet from 2 to
  // 4.
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2b);
  EXPECT_EQ(loader.run(prompter).status, import::LoadStatus::Loaded);
  const auto asked = test::shownOf(prompter, ui::Shown::Kind::Input);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Please select the Target Sheet: 1-11");
  EXPECT_EQ(asked[0].defaultName, "4");
}

TEST_F(PortalInvoiceLoaderTest, CancelledFileDialogEndsQuietly) {
  ui::ScriptPrompter prompter;
  // The only scripted answer cancels the file dialog, so the run must stop there, without a sheet
  // prompt and without a message.
  prompter.cancel();
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  EXPECT_EQ(loader.run(prompter).status, import::LoadStatus::Cancelled);
  EXPECT_TRUE(test::shownOf(prompter, ui::Shown::Kind::Input).empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PortalInvoiceLoaderTest, SheetNineOfFourFails) {
  const auto path = test::tempPath("four_sheets.xlsx");
  // Four sheets of one text cell each are enough, since sheet 9 is refused for its number and not
  // for its content.
  test::writeWorkbook(path, {{"Read me", {{test::T("x")}}, {}},
                             {"B2B", {{test::T("x")}}, {}},
                             {"B2BA", {{test::T("x")}}, {}},
                             {"CDNR", {{test::T("x")}}, {}}});
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  EXPECT_EQ(loader.load(path, "9").status, import::LoadStatus::Failed);
}

// A failed load of any kind leaves the previous load's tables as they were.
class FailedLoadTest : public PortalInvoiceLoaderTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes googletest skip the test body, so no test compares against a load
    // that never happened.
    ASSERT_EQ(ReaderPipeline(ws, gstr_2a(), import::Variant::Gstr2a).load(gstr2a(), "2").status,
              hx::import::LoadStatus::Loaded);
    before_ = snapshot();
  }
  // Puts every column of both tables into one list, grid rows first, so a change to either table,
  // or to its row order, makes the snapshots differ.
  test::TextRows snapshot() const {
    auto rows = rowsOf(ws, "SELECT * FROM aTemp1 ORDER BY rowid");
    for (auto& r : rowsOf(ws, "SELECT * FROM PORTAL ORDER BY rowid")) rows.push_back(r);
    return rows;
  }
  test::TextRows before_;
};

TEST_F(FailedLoadTest, RenamedTextFileFailsAndKeepsTheGrid) {
  const auto path = test::tempPath("renamed_text.xlsx");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // pipeline opens the file.
  std::ofstream(path) << "This is a note, not a workbook.\nSecond line\n";
  ui::ScriptPrompter prompter;
  // No sheet answer is queued, as the run is expected to end before it asks for one.
  prompter.answerPath(path);
  EXPECT_EQ(ReaderPipeline(ws, gstr_2a(), import::Variant::Gstr2a).run(prompter).status,
            hx::import::LoadStatus::Failed);
  // A text named as a workbook is refused by content, before the sheet is asked for.
  EXPECT_TRUE(test::shownOf(prompter, ui::Shown::Kind::Input).empty());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, import::msg::kLoadFailure.text);
  // The box keeps its text and says what failed, where, as its detail.
  EXPECT_EQ(prompter.messages()[0].detail,
            "Could not read " + path + ": The file is not an Excel workbook: " + path);
  EXPECT_EQ(snapshot(), before_);
}

TEST_F(FailedLoadTest, BrokenFileFailsBeforeThePrompt) {
  const auto path = test::tempPath("broken.xlsx");
  // The literal holds zero bytes, so its length must come from sizeof, less one for the
  // terminator; built from the pointer alone, the string would stop at the first zero. In
  // "\x00garbage" the escape ends at the g only because g is not a hex digit.
  static constexpr char kBroken[] = "PK\x03\x04\x00\x00garbage\x00\xff";
  // Binary mode keeps the bytes as they are on platforms that translate line ends.
  std::ofstream(path, std::ios::binary) << std::string(kBroken, sizeof kBroken - 1);
  ui::ScriptPrompter prompter;
  prompter.answerPath(path);
  EXPECT_EQ(ReaderPipeline(ws, gstr_2a(), import::Variant::Gstr2a).run(prompter).status,
            hx::import::LoadStatus::Failed);
  EXPECT_TRUE(test::shownOf(prompter, ui::Shown::Kind::Input).empty());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].code, 16);
  // rfind with position 0 is a prefix test: the detail must begin with the path, while the reason
  // after it is left open and printed if the check fails.
  EXPECT_EQ(prompter.messages()[0].detail.rfind("Could not read " + path + ": ", 0), 0u)
      << prompter.messages()[0].detail;
  EXPECT_EQ(snapshot(), before_);
}

// A workbook whose sheet breaks after some rows have been read.
class BreakingWorkbook : public sheet::Workbook {
 public:
  // Two sheets put the answer "2" in range, so the load gets as far as reading rows.
  int sheetCount() const override { return 2; }
  std::vector<std::string> sheetNames() const override { return {"Read me", "B2B"}; }
  int activeSheet() const override { return 1; }
  bool date1904() const override { return false; }
  // The sheet number, the progress callback and the result of onRow are all ignored: ten rows are
  // delivered whatever the caller returns, and then the read fails.
  void readRows(int, const std::function<bool(const sheet::SheetRow&)>& onRow,
                const ui::ProgressFn&) override {
    for (int n = 1; n <= 10; ++n) {
      sheet::SheetRow row{n, {}};
      sheet::Cell gstin;
      gstin.kind = sheet::CellKind::Text;
      gstin.text = "27AAACR5055K1Z7";
      row.cells.push_back(gstin);
      onRow(row);
    }
    // Thrown after the ten rows have reached the loader, so the failure strikes while a load is in
    // progress and not before it starts.
    throw sheet::SheetError("sheet data ends in the middle of a row");
  }
};

TEST_F(FailedLoadTest, FailureHalfwayThroughTheSheetRollsBack) {
  BreakingWorkbook book;
  ReaderPipeline loader(ws, gstr_2a(), import::Variant::Gstr2a);
  // Goes in below the file dialog and the opening of a file, so a workbook object can be passed
  // directly. The SheetError does not reach the test: it comes back as a Failed status with its
  // text in error.
  const auto result = import::loadChosenSheet(
      book, "2", [&](sheet::Workbook& b, int sheet) { return loader.loadSheet(b, sheet); });
  EXPECT_EQ(result.status, import::LoadStatus::Failed);
  EXPECT_NE(result.error.find("middle of a row"), std::string::npos);
  // The ten rows already taken in must leave no trace, and the tables of the earlier load must
  // still be there in full.
  EXPECT_EQ(snapshot(), before_);
}

}  // namespace
}  // namespace hx::readers
