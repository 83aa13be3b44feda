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

// The expected summaries spell this GSTIN out, so a change here has to be made there too.
const std::string kGstin = "27ABCDE1234F1Z5";

TEST(MergeRun, VisitsEverySectionOverTheTwelveMonthsAndNamesEveryMonthThatWentWrong) {
  test::TempFolder folder;
  const auto keys = test::writeTroubledYear(folder.path(), kGstin);
  table::WorkingSet ws;
  const MergeLayout& layout = gstr2aLayout();
  MergeRun run(ws, layout, MonthFiles(MonthNaming::Gstr2a, folder.path(), kGstin, ""), keys);
  // A step is one section of one month: eleven sections times twelve months.
  EXPECT_EQ(run.stepCount(), 132);
  std::vector<std::string> labels;
  while (!run.done()) {
    // The label has to be taken before step(), which moves the run on to the next month or
    // section.
    labels.push_back(visitLabel(run.currentSection(), run.current()));
    run.step();
  }
  // A label's index is section * 12 + month, both counted from 0: 6 is October of the first
  // section, 12 + 6 October of the second, and 131 (10 * 12 + 11) March of the last.
  EXPECT_EQ(labels[0], "Please Wait Data Import from Sheet B2B for Month 042024");
  EXPECT_EQ(labels[6], "Files Not Found 102024");
  EXPECT_EQ(labels[12 + 6], "Files Not Found...............for Month  102024");
  EXPECT_EQ(labels[24], "Please Wait Data Import from Sheet CREDIT/DEBIT NOTE for Month 042024");
  EXPECT_EQ(labels[131], "Please Wait Data Import from Sheet IMPGA SEZ for Month 032025");

  // Six B2B rows a month of nine, in month order; each section's rows in its own table, also
  // from the month without its B2BA sheet.
  EXPECT_EQ(ws.rowCount("b2b"), 54);
  EXPECT_EQ(ws.scalar("SELECT invno FROM b2b ORDER BY rowid LIMIT 1").value(),
            table::SqlValue(std::string("INV/2024-25/04001")));
  EXPECT_EQ(ws.scalar("SELECT invno FROM b2b ORDER BY rowid DESC LIMIT 1").value(),
            table::SqlValue(std::string("TI/24-25/300001")));
  // May has headings only and October no file, which leaves ten months; two notes in each give 20.
  // B2BA also loses July, and ISD and the sheets after it lose December, hence 9.
  const std::pair<const char*, std::int64_t> tables[] = {{"B2BA", 9}, {"crdr", 20}, {"CRDRA", 10},
                                                         {"ISD", 9},  {"TDS", 9},   {"TDSA", 9},
                                                         {"TCS", 9},  {"IMPG", 9},  {"IMPGA", 9}};
  for (const auto& [table, rows] : tables) EXPECT_EQ(ws.rowCount(table), rows) << table;
  // DN-07 is July's debit note. That workbook lacks B2BA, which moves CDNR up to third place, and
  // its rows must still arrive.
  EXPECT_EQ(ws.scalar("SELECT count(*) FROM crdr WHERE invno = 'DN-07'").value(),
            table::SqlValue(1));
  EXPECT_EQ(ws.scalar("SELECT count(*) FROM TCS WHERE ESUPP = 'Operator'").value(),
            table::SqlValue(9));

  // August's 7 is its whole B2B sheet, five fixed lines and two numbered ones, each with a GSTIN
  // one character short. April's two blanks are the total line and the import row that
  // writeTroubledYear adds.
  EXPECT_EQ(
      summaryText(run.summary(), keys),
      "Workbooks not found for months (names looked for):\n"
      "  102024 (27ABCDE1234F1Z5_102024_R2A.XLSX)\n"
      "Months present twice in other letter case:\n"
      "  062024 (read 27ABCDE1234F1Z5_062024_R2A.xlsx, left 27ABCDE1234F1Z5_062024_r2a.xlsx)\n"
      "Sheets that could not be read:\n"
      "  072024 (B2BA: sheet 3 is \"CDNR\")\n"
      "  122024 (ISD, ISDA, TDS, TDSA, TCS, IMPG, IMPG SEZ)\n"
      "Workbooks holding headings only, no row:\n"
      "  052024\n"
      "Rows left out, their GSTIN (IMPG: reference date) not being one:\n"
      "  082024 (B2B 7)\n"
      "Rows left out for a blank GSTIN (IMPG: reference date):\n"
      "  042024 (B2B 1, IMPG 1)\n");
}

TEST(MergeRun, WithoutAnyWorkbookEverySectionIsEmpty) {
  test::TempFolder folder;
  table::WorkingSet ws;
  // With captions for keys the names carry a bare month, and notFound is indexed from 0, so entry
  // 0 belongs to "01".
  MergeRun run(ws, gstr2bLayout(), MonthFiles(MonthNaming::Gstr2b, folder.path(), kGstin, ""),
               initialCaptions());
  run.runAll();
  EXPECT_EQ(run.summary().notFound.size(), 12u);
  EXPECT_EQ(run.summary().notFound.at(0), std::vector<std::string>{"01_27ABCDE1234F1Z5."});
  for (const Section& s : gstr2bLayout().sections) EXPECT_EQ(ws.rowCount(s.table), 0);
  const std::string text = summaryText(run.summary(), initialCaptions());
  EXPECT_TRUE(
      text.ends_with("\n  12 (12_27ABCDE1234F1Z5.)\n"
                     "Sections without a row this year: B2B, CDNR, IMPG SEZ\n"))
      << text;
}

}  // namespace
}  // namespace hx::merge
