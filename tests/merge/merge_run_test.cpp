// A whole run over twelve monthly workbooks: every section in month order, the steps the
// window shows, and the summary of the months that could not be read.
#include "merge/merge_run.h"

#include <gtest/gtest.h>

#include "merge/layout.h"
#include "merge/month_keys.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"

namespace hx::merge {
namespace {

const std::string kGstin = "27ABCDE1234F1Z5";

// Twelve months from April 2024 into `folder`, leaving out month `missing` and writing month
// `shortMonth` with five sheets (1-based positions in the year; 0 for none).
std::vector<std::string> writeYear(test::Layout layout, const std::filesystem::path& folder,
                                   int missing = 0, int shortMonth = 0, int lines = 2) {
  const auto keys = monthKeys(dates::Date{2024, 4, 1});
  for (int i = 1; i <= 12; ++i) {
    if (i == missing) continue;
    const std::string& key = keys[static_cast<std::size_t>(i - 1)];
    test::writeMonth(layout, folder / test::monthFileName(layout, kGstin, key), kGstin, key,
                     test::sampleMonth(layout, std::stoi(key.substr(0, 2)), lines),
                     i == shortMonth ? 5 : 0);
  }
  return keys;
}

TEST(MergeRun, VisitsEverySectionOverTheTwelveMonthsAndSumsUpWhatWentWrong) {
  test::TempFolder folder;
  const auto keys = writeYear(test::Layout::Gstr2a, folder.path(), 7, 9);
  table::WorkingSet ws;
  const MergeLayout& layout = gstr2aLayout();
  MergeRun run(ws, layout, MonthFiles(MonthNaming::Gstr2a, folder.path(), kGstin, ""), keys);
  EXPECT_EQ(run.stepCount(), 132);
  std::vector<std::string> labels;
  while (!run.done()) {
    labels.push_back(visitLabel(run.currentSection(), run.current()));
    run.step();
  }
  EXPECT_EQ(labels[0], "Please Wait Data Import from Sheet B2B for Month 042024");
  EXPECT_EQ(labels[6], "Files Not Found 102024");
  EXPECT_EQ(labels[12 + 6], "Files Not Found...............for Month  102024");
  EXPECT_EQ(labels[24], "Please Wait Data Import from Sheet CREDIT/DEBIT NOTE for Month 042024");
  EXPECT_EQ(labels[131], "Please Wait Data Import from Sheet IMPGA SEZ for Month 032025");

  // Eleven months of B2B rows (six a month), in month order.
  EXPECT_EQ(ws.rowCount("b2b"), 66);
  EXPECT_EQ(ws.scalar("SELECT invno FROM b2b ORDER BY rowid LIMIT 1").value(),
            table::SqlValue(std::string("INV/2024-25/04001")));
  EXPECT_EQ(ws.scalar("SELECT invno FROM b2b ORDER BY rowid DESC LIMIT 1").value(),
            table::SqlValue(std::string("TI/24-25/300001")));
  // The five-sheet month adds to B2B..CDNRA only.
  EXPECT_EQ(ws.rowCount("CRDRA"), 11);
  EXPECT_EQ(ws.rowCount("ISD"), 10);
  EXPECT_EQ(ws.rowCount("IMPGA"), 10);

  const RunSummary& s = run.summary();
  EXPECT_EQ(s.notFound, (std::set<int>{6}));
  ASSERT_EQ(s.failed.size(), 1u);
  EXPECT_EQ(s.failed.at(8).size(), 7u);
  EXPECT_EQ(summaryText(s, keys),
            "Workbooks not found for months: 102024\n"
            "Sheets that could not be read: 122024 (ISD, ISDA, TDS, TDSA, TCS, IMPG, IMPG SEZ)\n");
}

TEST(MergeRun, WithoutAnyWorkbookEverySectionIsEmpty) {
  test::TempFolder folder;
  table::WorkingSet ws;
  MergeRun run(ws, gstr2bLayout(), MonthFiles(MonthNaming::Gstr2b, folder.path(), kGstin, ""),
               initialCaptions());
  run.runAll();
  EXPECT_EQ(run.summary().notFound.size(), 12u);
  for (const Section& s : gstr2bLayout().sections) EXPECT_EQ(ws.rowCount(s.table), 0);
}

}  // namespace
}  // namespace hx::merge
