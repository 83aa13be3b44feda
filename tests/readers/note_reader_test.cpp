#include <gtest/gtest.h>

#include "common/import/messages.h"
#include "common/ui/script_prompter.h"
#include "docno/match_key.h"
#include "readers/portal_readers.h"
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

using test::p;
using test::rowsOf;
using test::TextRows;

std::string key(const std::string& number) { return docno::key(number, docno::List::Note); }

const char* kGrouped =
    "SELECT GSTIN, SUPPLIER, invno, TYPE, date, value, reverse, gst, taxable, igst, sgst, cgst, "
    "cess, status, dtype, bill1 FROM PORTAL ORDER BY rowid";

// Amounts made non-negative but the cess; the serial day of the debit note a date; the note on
// two rate lines once, its rates summed; the type its first letter.
const TextRows kExpected{
    {"27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "CN/2023-24/001", "C", "12-04-2023", p(1180),
     "N", p(18), p(1000), p(0), p(80), p(90), p(-5), "Filed", "", key("CN/2023-24/001")},
    {"29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "DN-45", "D", "15-04-2023", p(174), "N", p(30),
     p(150), p(24), p(0), p(0), p(0), "Filed", "", key("DN-45")},
    {"33AABCS1429B1ZB", "Sundaram Fasteners Ltd.", "202300004512", "C", "20-04-2023", p(118000), "",
     p(18), p(100000), p(18000), p(0), p(0), p(0), "Filed", "", "202300004512"}};

class NoteReaderTest : public ::testing::Test {
 protected:
  static std::string write(const std::string& name, const std::vector<test::ExportLine>& lines,
                           test::ExportLayout layout = test::exportLayout("cleartax_crdr"),
                           const test::ExportShape& shape = {}) {
    const std::string path = test::tempPath("cleartax_crdr_" + name + ".xlsx");
    test::writeExport(path, layout, lines, shape);
    return path;
  }

  WorkingSet ws;
};

TEST_F(NoteReaderTest, GroupsEachNoteAndKeepsTheCessSign) {
  ReaderPipeline pipeline(ws, portalReader("cleartax_crdr"), Variant::Gstr2a);
  ASSERT_EQ(pipeline.load(write("lines", test::noteLines()), "6").status, LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, kGrouped), kExpected);
  // The grid table: the note columns with the document type before the comment, no reverse.
  EXPECT_EQ(test::columnNames(ws, "aTemp1"),
            (std::vector<std::string>{"recno", "GSTIN", "SUPPLIER", "invno", "TYPE", "date",
                                      "value", "gst", "taxable", "igst", "sgst", "cgst", "cess",
                                      "status", "dtype", "comments", "bill1"}));
  EXPECT_EQ(ws.rowCount("aTemp1"), 3);
}

TEST_F(NoteReaderTest, BothWindowsProposeSheetSixAndListXlsFiles) {
  const std::string lines = write("route", test::noteLines());
  for (Variant v : {Variant::Gstr2a, Variant::Gstr2b}) {
    ScriptPrompter prompter;
    prompter.answerPath(lines).answerText("6");
    ReaderPipeline pipeline(ws, portalReader("cleartax_crdr"), v);
    EXPECT_EQ(pipeline.run(prompter).status, LoadStatus::Loaded);
    const auto input = test::shownOf(prompter, Shown::Kind::Input);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].defaultName, "6");
    const auto open = test::shownOf(prompter, Shown::Kind::OpenFile);
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].filters.size(), 1u);
    EXPECT_EQ(open[0].filters[0].extensions, std::vector<std::string>{"xls"});
  }
}

// Each failing sheet ends in the Failure message, a sheet of no note in the no-data message, and
// none of them changes what the previous load left.
TEST_F(NoteReaderTest, FailedAndEmptyLoadsKeepThePreviousLoad) {
  ScriptPrompter prompter;
  ReaderPipeline pipeline(ws, portalReader("cleartax_crdr"), Variant::Gstr2b);
  prompter.answerPath(write("first", test::noteLines())).answerText("6");
  ASSERT_EQ(pipeline.run(prompter).status, LoadStatus::Loaded);
  const TextRows grid = rowsOf(ws, "SELECT * FROM aTemp1");

  test::ExportLayout endsAtR = test::exportLayout("cleartax_crdr");
  endsAtR.columns.resize(18);  // no status column S
  test::ExportLayout noColumnA = test::exportLayout("cleartax_crdr");
  noColumnA.columns[0].clear();
  const test::ExportShape headingRow{.titles = false, .footTotal = false};
  const test::ExportShape fiveSheets{.sheetCount = 5};
  const std::pair<std::string, LoadStatus> loads[] = {
      {write("no_s", test::noteLines(), endsAtR), LoadStatus::Failed},
      // The supplier names take the place of column A and fail the GSTIN-start test.
      {write("no_a", test::noteLines(), noColumnA, headingRow), LoadStatus::NoData},
      {write("five", test::noteLines(), test::exportLayout("cleartax_crdr"), fiveSheets),
       LoadStatus::Failed},
      {write("titles", {}), LoadStatus::NoData}};
  for (const auto& [path, status] : loads) {
    prompter.answerPath(path).answerText("6");
    EXPECT_EQ(pipeline.run(prompter).status, status) << path;
  }
  const auto box = [](const ui::Box& b) { return test::Message{b.text, b.code, b.title, 500}; };
  EXPECT_EQ(test::messagesOf(prompter),
            (std::vector<test::Message>{box(msg::kLoadSuccess), box(msg::kLoadFailure),
                                        box(msg::kNoDataQuestion), box(msg::kLoadFailure),
                                        box(msg::kNoDataQuestion)}));
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp1"), grid);
  EXPECT_EQ(rowsOf(ws, kGrouped), kExpected);
}

// A sheet that starts with a data row of a 15-character GSTIN is not tested: the foot total
// line stays a note row.
TEST_F(NoteReaderTest, FirstRowWithAFullGstinSwitchesTheTestOff) {
  test::ExportLayout layout = test::exportLayout("cleartax_crdr");
  auto lines = test::noteLines();
  lines[0]["gstin"] = test::T("27AAACR5055K1Z7");
  const std::string path = test::tempPath("cleartax_crdr_untested.xlsx");
  // No title and no heading row: sheet row 1 is the first note.
  test::writeExport(path, layout, lines, {.titles = false, .headingRow = false});
  ReaderPipeline pipeline(ws, portalReader("cleartax_crdr"), Variant::Gstr2a);
  ASSERT_EQ(pipeline.load(path, "6").status, LoadStatus::Loaded);
  EXPECT_EQ(ws.rowCount("PORTAL"), 4);  // three notes and the foot total
}

// Only a number is a serial day: a year-month-day text is that date, and a month-first text stays
// as it is rather than turning into a day of 1900.
TEST_F(NoteReaderTest, SerialDatesAreNumbersOnly) {
  auto lines = test::noteLines();
  lines[0]["date"] = test::T("2023-04-18");
  lines[3]["date"] = test::T("12/31/2023");
  ReaderPipeline pipeline(ws, portalReader("cleartax_crdr"), Variant::Gstr2a);
  ASSERT_EQ(pipeline.load(write("dates", lines), "6").status, LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, "SELECT invno, date FROM PORTAL ORDER BY rowid"),
            (TextRows{{"CN/2023-24/001", "18-04-2023"},
                      {"DN-45", "15-04-2023"},
                      {"202300004512", "12/31/2023"}}));
}

}  // namespace
}  // namespace hx::readers
