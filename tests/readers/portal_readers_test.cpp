/*
 * Runs the portal invoice readers over generated exports and checks the grouped PORTAL rows, the
 * aTemp1 grid table, the totals and the messages. InvoiceReaderTest sends the same rate lines
 * through each listed reader; InvoiceCase says how that reader's result differs, and expectedRows
 * builds the expected table from it. ReaderVariantTest covers steps that only some readers take,
 * such as dropping rows or testing GSTINs differently. Both write a workbook in the reader's own
 * layout and load it through a ReaderPipeline into the fixture's WorkingSet, where a later load in
 * the same test replaces the tables of an earlier one.
 */
#include "readers/portal_readers.h"

#include <gtest/gtest.h>

#include "common/import/messages.h"
#include "common/ui/script_prompter.h"
#include "docno/match_key.h"
#include "tests/readers/export_fixtures.h"
#include "tests/support/prompter_checks.h"
#include "tests/support/table_rows.h"

namespace hx::readers {
namespace {

using import::LoadResult;
using import::LoadStatus;
using import::Variant;
using table::Money;
using table::WorkingSet;
using ui::ScriptPrompter;
using ui::Shown;
using workspace::PageTotals;
namespace msg = import::msg;

using test::ExportLine;
using test::p;
using test::rowsOf;
using test::T;
using test::TextRows;

std::string key(const std::string& invno) { return docno::key(invno, docno::List::InvoicePortal); }

// The column order here is the order in which expectedRows fills its rows, so the two must change
// together.
const char* kGrouped =
    "SELECT GSTIN, SUPP, invno, TYPE, date, value, rev, gst, tax, igst, sgst, cgst, cess, bill1 "
    "FROM PORTAL ORDER BY rowid";

// What one reader makes of the invoice lines: the type as its field keeps "Regular", and its
// grouping variant.
struct InvoiceCase {
  const char* method;
  std::string type;
  InvoiceGrouping grouping = InvoiceGrouping::Standard;
};

// googletest prints the parameter of a failing case through this operator; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const InvoiceCase& c) { return os << c.method; }

// The grouped rows of the invoice lines. The invoice on two rate lines carries its value once and
// the sum of its rates (one row per rate where the rate is a key); the non-breaking spaces before
// its GSTIN and number are gone; the Indian-grouped taxable value counts whole.
TextRows expectedRows(const InvoiceCase& c) {
  // A reader without rate columns leaves the reverse-charge text blank and the rate at zero; its
  // amounts are the same as in the other cases.
  const bool noRate = c.grouping == InvoiceGrouping::NoRateColumns;
  // State tax comes before Central tax, as in the query. Both default to zero because only the
  // first invoice has them, 880 and 900.
  const auto row = [&](std::string gstin, std::string supp, std::string invno, std::string date,
                       double value, double gst, double tax, double igst, double sgst = 0,
                       double cgst = 0) {
    return std::vector<std::string>{
        gstin,  supp,    invno,   c.type,  date, p(value),  noRate ? "" : "N", p(noRate ? 0 : gst),
        p(tax), p(igst), p(sgst), p(cgst), p(0), key(invno)};
  };
  TextRows rows{row("27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123",
                    "05-04-2023", 11800, 18, 10000, 0, 880, 900)};
  // Per rate, GST-1234 becomes two rows of 1000 with tax 50 and 120, and each repeats the whole
  // invoice value of 2170. Otherwise it is one row with rate 5 + 12 = 17, taxable value 2000 and
  // IGST 170.
  if (c.grouping == InvoiceGrouping::PerRate) {
    rows.push_back(row("29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023", 2170,
                       5, 1000, 50));
    rows.push_back(row("29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023", 2170,
                       12, 1000, 120));
  } else {
    rows.push_back(row("29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023", 2170,
                       17, 2000, 170));
  }
  rows.push_back(row("33AABCS1429B1ZB", "Sundaram Fasteners Ltd.", "202300004512", "20-04-2023",
                     118000, 18, 100000, 18000));
  return rows;
}

// The four rate lines; the taxable value of the 12-digit invoice, 1,00,000.00, counts whole.
const PageTotals kTotals{4,
                         Money::fromRupees(112000),
                         Money::fromRupees(18170),
                         Money::fromRupees(900),
                         Money::fromRupees(880),
                         Money()};

class InvoiceReaderTest : public ::testing::TestWithParam<InvoiceCase> {
 protected:
  const ReaderDescriptor& reader() const { return portalReader(GetParam().method); }
  const test::ExportLayout& layout() const { return test::exportLayout(GetParam().method); }
  // The method is part of the file name, so the cases do not overwrite each other's workbooks when
  // they use the same name.
  std::string fixture(const std::string& name, const std::vector<ExportLine>& lines,
                      const test::ExportShape& shape = {}) const {
    const std::string path = test::tempPath(std::string(GetParam().method) + "_" + name + ".xlsx");
    test::writeExport(path, layout(), lines, shape);
    return path;
  }
  // The button test runs as Gstr2b and still expects this 2a value as the proposal, so a reader
  // added to the list must have the same default sheet for both variants.
  std::string defaultSheet() const { return std::string(reader().route.defaultSheet2a); }

  WorkingSet ws;
};

TEST_P(InvoiceReaderTest, GroupsKeysAndTotalsTheExportOnItsDefaultSheet) {
  ReaderPipeline pipeline(ws, reader(), Variant::Gstr2a);
  ASSERT_EQ(pipeline.load(fixture("lines", test::invoiceLines()), defaultSheet()).status,
            LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, kGrouped), expectedRows(GetParam()));
  // One constant serves all cases, because the totals count the four rate lines whether or not
  // they are merged into three rows.
  EXPECT_EQ(pipeline.totals(), kTotals);
  // The grid table numbers the PORTAL rows and carries every column but RE.
  const auto columns = test::columnNames(ws, "aTemp1");
  ASSERT_EQ(columns.size(), 24u);
  EXPECT_EQ(columns.front(), "recno");
  const bool original = GetParam().grouping == InvoiceGrouping::OriginalInvoice;
  // Counting from zero with recno at 0, columns 18 and 19 are the amendment pair. The reader that
  // groups by original invoice has that invoice's date and number in their place.
  EXPECT_EQ(columns[18], original ? "oinvdt" : "amend");
  EXPECT_EQ(columns[19], original ? "oinvno" : "timeAmnd");
  EXPECT_EQ(rowsOf(ws, "SELECT recno, invno FROM aTemp1 ORDER BY rowid").front(),
            (std::vector<std::string>{"1", "INV/2023-24/00123"}));
}

TEST_P(InvoiceReaderTest, ButtonRouteReportsEachOutcomeAndAFailureKeepsThePreviousLoad) {
  const std::string lines = fixture("route", test::invoiceLines());
  ScriptPrompter prompter;
  prompter.answerPath(lines).answerText(defaultSheet());
  int shown = 0;
  // One pipeline object serves all five runs, so the final check on totals() shows that the
  // unsuccessful runs did not reset it.
  ReaderPipeline pipeline(ws, reader(), Variant::Gstr2b, {});
  // The counter goes up only when the totals handed over equal kTotals, so a result of zero means
  // either no call or wrong figures.
  EXPECT_EQ(pipeline.run(prompter, [&](const PageTotals& t) { shown += t == kTotals; }).status,
            LoadStatus::Loaded);
  EXPECT_EQ(shown, 1);
  const auto input = test::shownOf(prompter, Shown::Kind::Input);
  ASSERT_EQ(input.size(), 1u);
  EXPECT_EQ(input[0].defaultName, defaultSheet());
  // The fixture adds two sheets after the reader's own, so a reader on sheet 2 is asked for 1-4.
  EXPECT_EQ(input[0].prompt,
            "Please select the Target Sheet: 1-" + std::to_string(layout().sheet + 2));
  const auto open = test::shownOf(prompter, Shown::Kind::OpenFile);
  ASSERT_EQ(open.size(), 1u);
  // A reader with an empty fileFilter must open the dialog with no filter at all, and not with one
  // blank filter.
  EXPECT_EQ(open[0].filters.size(), reader().route.fileFilter.empty() ? 0u : 1u);
  // Taken after the good load and before the four runs that must change nothing.
  const TextRows before = rowsOf(ws, "SELECT * FROM aTemp1");

  // A sheet beyond the workbook, a heading-only sheet, then a cancelled dialog and prompt.
  const std::string headings = fixture("headings", {}, {.titles = false, .footTotal = false});
  prompter.answerPath(lines).answerText("9");
  EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::Failed);
  // A sheet with headings alone ends as NoData, which has its own message and is not counted as a
  // failure.
  prompter.answerPath(headings).answerText(defaultSheet());
  EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::NoData);
  prompter.cancel();
  EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::Cancelled);
  // The file is chosen but the sheet prompt is cancelled, while the run before it cancelled the
  // file dialog. Both end as Cancelled.
  prompter.answerPath(lines).cancel();
  EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::Cancelled);

  // The no-data box of cleartax has a longer time than the others, 2500 against 500. The
  // comparison goes through std::string because comparing two char pointers would compare
  // addresses.
  const int noDataMs = GetParam().method == std::string("cleartax") ? 2500 : 500;
  const auto box = [](const ui::Box& b, int ms) {
    return test::Message{b.text, b.code, b.title, ms};
  };
  // Five runs leave three messages, since the two cancelled ones show nothing.
  EXPECT_EQ(test::messagesOf(prompter),
            (std::vector<test::Message>{box(msg::kLoadSuccess, 500), box(msg::kLoadFailure, 500),
                                        box(msg::kNoDataQuestion, noDataMs)}));
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp1"), before);
  EXPECT_EQ(rowsOf(ws, kGrouped), expectedRows(GetParam()));
  EXPECT_EQ(pipeline.totals(), kTotals);
}

// The last argument names each case after its method, so names must be unique and hold only
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    EveryInvoiceExport, InvoiceReaderTest,
    ::testing::Values(InvoiceCase{"computax", "Reg"}, InvoiceCase{"file1", "Reg"},
                      InvoiceCase{"cleartax", "R", InvoiceGrouping::OriginalInvoice},
                      InvoiceCase{"compuoffice", "Reg"}, InvoiceCase{"compugst", "Reg"},
                      InvoiceCase{"gstzen", "R"},
                      InvoiceCase{"computax2b", "Reg", InvoiceGrouping::NoRateColumns},
                      InvoiceCase{"smartgst2b", "Regular", InvoiceGrouping::PerRate}),
    [](const auto& info) { return std::string(info.param.method); });

// ---- The readers' own steps -------------------------------------------------------------------

class ReaderVariantTest : public ::testing::Test {
 protected:
  static std::string write(const std::string& method, const std::string& name,
                           const std::vector<ExportLine>& lines,
                           const test::ExportShape& shape = {}) {
    const std::string path = test::tempPath(method + "_" + name + ".xlsx");
    test::writeExport(path, test::exportLayout(method), lines, shape);
    return path;
  }
  // Each call uses a new pipeline on the shared working set, and the totals are copied out before
  // that pipeline goes away.
  LoadResult load(const ReaderDescriptor& reader, const std::string& path) {
    ReaderPipeline pipeline(ws, reader, Variant::Gstr2a);
    const LoadResult r = pipeline.load(path, std::string(reader.route.defaultSheet2a));
    totals = pipeline.totals();
    return r;
  }

  WorkingSet ws;
  PageTotals totals;
};

TEST_F(ReaderVariantTest, File1DropsBlankTypeRowsAfterTheTotalsTookThem) {
  auto lines = test::invoiceLines();
  // This line has no type field. Its GSTIN begins with 24, so it sorts ahead of the other
  // invoices.
  lines.push_back({{"gstin", T("24AAACC1206D1ZM")},
                   {"supp", T("Cipla & Co.")},
                   {"invno", T("TI/24-25/9")},
                   {"date", T("15-04-2023")},
                   {"tax", test::N(500)},
                   {"igst", test::N(90)}});
  ASSERT_EQ(load(portalReader("file1"), write("file1", "blank_type", lines)).status,
            LoadStatus::Loaded);
  // The totals include the row that is dropped later: five lines, and 112000 + 500 = 112500.
  EXPECT_EQ(totals.cnt, 5);
  EXPECT_EQ(totals.tax, Money::fromRupees(112500));
  // The blank-type row grouped first; its number is missing from the grid table.
  EXPECT_EQ(
      rowsOf(ws, "SELECT recno, GSTIN FROM aTemp1 ORDER BY rowid"),
      (TextRows{{"2", "27AAACR5055K1Z7"}, {"3", "29AABCT1332L1ZU"}, {"4", "33AABCS1429B1ZB"}}));
}

TEST_F(ReaderVariantTest, File1GroupsOnItsOwnBill1Column) {
  auto lines = test::invoiceLines();
  lines[1]["bill1"] = T("A1");
  lines[2]["bill1"] = T("A2");
  ASSERT_EQ(load(portalReader("file1"), write("file1", "bill1", lines)).status, LoadStatus::Loaded);
  // Two rate lines that differ in column AD stay two rows, each keyed from its number.
  EXPECT_EQ(rowsOf(ws, "SELECT invno, gst, bill1 FROM PORTAL WHERE invno = 'GST-1234'"),
            (TextRows{{"GST-1234", p(5), "1234"}, {"GST-1234", p(12), "1234"}}));
}

TEST_F(ReaderVariantTest, CleartaxCarriesTheOriginalInvoiceWhereOthersCarryTheAmendment) {
  ASSERT_EQ(
      load(portalReader("cleartax"), write("cleartax", "original", test::invoiceLines())).status,
      LoadStatus::Loaded);
  // Row 1 is INV/2023-24/00123, and these are the date and number of the original invoice it
  // refers to.
  EXPECT_EQ(rowsOf(ws, "SELECT oinvdt, oinvno FROM aTemp1 WHERE recno = 1"),
            (TextRows{{"01-03-2023", "INV-0099"}}));
}

// A sheet whose rows below row 1 all fail the GSTIN-start test: computax compacts them away and
// stops at the no-data check; the others load it empty.
TEST_F(ReaderVariantTest, OnlyComputaxStopsWhenNoRowSurvivesTheGstinTest) {
  const test::ExportShape titlesOnly{.titles = true, .footTotal = false};
  EXPECT_EQ(load(portalReader("computax"), write("computax", "titles", {}, titlesOnly)).status,
            LoadStatus::NoData);
  // This must be checked before the file1 load below, which creates PORTAL in the same working
  // set.
  EXPECT_FALSE(ws.tableExists("PORTAL"));
  ASSERT_EQ(load(portalReader("file1"), write("file1", "titles", {}, titlesOnly)).status,
            LoadStatus::Loaded);
  EXPECT_EQ(ws.rowCount("aTemp1"), 0);
  EXPECT_EQ(totals, PageTotals{});
}

// A first data row with a 15-character GSTIN switches the test off in first-row mode, so the
// foot total line stays (the line with no date, GSTIN, supplier, number or tax still goes);
// compuoffice tests every row.
TEST_F(ReaderVariantTest, CompuofficeTestsEveryRowWhereOthersLookAtTheFirst) {
  auto lines = test::invoiceLines();
  // This extra line has only a state, a value and a reverse-charge mark, so neither reader may
  // count it.
  lines.push_back({{"state", T("27-Maharashtra")}, {"value", test::N(5)}, {"rev", T("N")}});
  const test::ExportShape headingRow{.titles = false, .footTotal = true};
  ASSERT_EQ(load(portalReader("compugst"), write("compugst", "foot", lines, headingRow)).status,
            LoadStatus::Loaded);
  // Four rate lines plus the foot total line, which stays because the first data row has a full
  // GSTIN. Its label sits in the GSTIN column, so it is stored as an invoice row of 112000.
  EXPECT_EQ(totals.cnt, 5);
  EXPECT_EQ(rowsOf(ws, "SELECT GSTIN, tax FROM PORTAL WHERE GSTIN = 'Total'"),
            (TextRows{{"Total", p(112000)}}));
  ASSERT_EQ(
      load(portalReader("compuoffice"), write("compuoffice", "foot", lines, headingRow)).status,
      LoadStatus::Loaded);
  // With each row tested, the foot total goes, and the same lines give the usual totals and three
  // invoices.
  EXPECT_EQ(totals, kTotals);
  EXPECT_EQ(ws.rowCount("PORTAL"), 3);
}

// Accepting the proposed sheet of a reader whose default lies beyond a smaller workbook.
TEST_F(ReaderVariantTest, DefaultSheetBeyondTheWorkbookEndsInTheFailureMessage) {
  for (const ReaderDescriptor* reader :
       {&portalReader("computax"), &portalReader("gstzen"), &portalReader("smartgst2b")}) {
    const std::string method(reader->route.method);
    // The workbook gets one sheet fewer than the proposed number, so a proposal of 6 meets a
    // workbook of five sheets.
    const int proposed = std::stoi(std::string(reader->route.defaultSheet2b));
    const std::string path =
        write(method, "short", test::invoiceLines(), {.sheetCount = proposed - 1});
    ScriptPrompter prompter;
    prompter.answerPath(path).answerText(std::string(reader->route.defaultSheet2b));
    ReaderPipeline pipeline(ws, *reader, Variant::Gstr2b);
    EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::Failed) << method;
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, std::string(msg::kLoadFailure.text));
    // The working set is shared by all passes of the loop, so a grid table left by one reader
    // would also show up in the next pass.
    EXPECT_FALSE(ws.tableExists("aTemp1"));
  }
}

}  // namespace
}  // namespace hx::readers
