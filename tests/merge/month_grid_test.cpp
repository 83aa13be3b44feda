// The merge window's grid: the invoice layout over each section's own fields, and the grid
// table that a run fills one month at a time.
#include "merge/month_grid.h"

#include <gtest/gtest.h>

#include "merge/merge_run.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"

namespace hx::merge {
namespace {

const std::string kGstin = "27ABCDE1234F1Z5";

std::vector<std::string> firstFields(const ui::GridLayout& l) {
  std::vector<std::string> out;
  for (const ui::GridColumn& c : l.columns)
    out.push_back(c.fields.empty() ? "#" : c.fields.front());
  return out;
}

TEST(MonthGrid, InvoiceLayoutsShowEachSectionsFieldsUnderTheWindowsCaptions) {
  const ui::GridLayout b2b2a = sectionGrid(gstr2aLayout().sections.front());
  const ui::GridLayout b2b2b = sectionGrid(gstr2bLayout().sections.front());
  for (const ui::GridLayout* l : {&b2b2a, &b2b2b}) {
    ASSERT_EQ(l->columns.size(), 21u);
    EXPECT_TRUE(l->boldText);
    EXPECT_EQ(l->gridLines, (ui::Rgb{0, 128, 192}));
    EXPECT_EQ(l->rowHeight, 25);
    for (const ui::GridColumn& c : l->columns) EXPECT_EQ(c.captionColour, (ui::Rgb{0, 128, 192}));
    EXPECT_EQ(l->columns[0].align, ui::GridAlign::Centre);  // Sr.No.
    EXPECT_EQ(l->columns[5].caption, "DATE");
    EXPECT_EQ(l->columns[5].align, ui::GridAlign::Centre);
    EXPECT_EQ(l->columns[9].kind, ui::GridCellKind::Amount);  // TAXABLE
  }
  EXPECT_EQ(b2b2a.columns[14].caption, "STATUS");
  EXPECT_EQ(b2b2a.columns[20].caption, "CANCEL DATE");
  EXPECT_EQ(firstFields(b2b2a).back(), "cncldt");
  EXPECT_EQ(b2b2b.columns[14].caption, "FILE PERIOD");
  EXPECT_EQ(b2b2b.columns[20].caption, "IRN");
  EXPECT_EQ(firstFields(b2b2b).back(), "einvoice");
  // The month view shows the same captions over the month tables' fields.
  const ui::GridLayout view = grdview();
  for (std::size_t i = 0; i < view.columns.size(); ++i)
    EXPECT_EQ(view.columns[i].caption, b2b2a.columns[i].caption);
}

// Each month adds its own rows after the earlier months', in order of the date text, each row
// once and under its record number in the section table.
TEST(MonthGrid, ARunAddsEachMonthsRowsOnce) {
  test::TempFolder folder;
  const auto keys = monthKeys(dates::Date{2024, 4, 1});
  for (const std::string& key : {keys[0], keys[1]})
    test::writeMonth(test::Layout::Gstr2a,
                     folder / test::monthFileName(test::Layout::Gstr2a, kGstin, key), kGstin, key,
                     test::sampleMonth(test::Layout::Gstr2a, std::stoi(key.substr(0, 2)), 4));
  table::WorkingSet ws;
  const MergeLayout& layout = gstr2aLayout();
  const Section& b2b = layout.sections.front();
  MergeRun run(ws, layout, MonthFiles(MonthNaming::Gstr2a, folder.path(), kGstin, ""), keys);
  ws.exec("CREATE TABLE aTemp1 AS SELECT 'a month view shown before the run' AS note");
  startSectionGrid(ws, b2b);
  EXPECT_EQ(ws.rowCount(kGridTable), 0);
  EXPECT_EQ(ws.scalar("SELECT COUNT(*) FROM pragma_table_info('aTemp1') WHERE name = 'invno'"),
            table::SqlValue(std::int64_t{1}));
  std::vector<std::int64_t> afterMonth;
  std::int64_t last = 0;
  for (int m = 0; m < 12; ++m) {
    run.step();
    last = addMonthToGrid(ws, b2b, last);
    afterMonth.push_back(ws.rowCount(kGridTable));
  }
  const std::int64_t rows = ws.rowCount("b2b");
  ASSERT_GT(rows, afterMonth[0]);
  EXPECT_EQ(afterMonth[1], rows);
  EXPECT_EQ(afterMonth[11], rows);
  EXPECT_EQ(ws.scalar("SELECT COUNT(DISTINCT recno) FROM aTemp1").value(), table::SqlValue(rows));
  EXPECT_EQ(ws.scalar("SELECT COUNT(*) FROM aTemp1 a JOIN b2b b ON b.rowid = a.recno AND "
                      "b.invno = a.invno")
                .value(),
            table::SqlValue(rows));
  // The second month's rows come after all of the first month's, each month in date order and
  // rows of one date in the section's order.
  const std::int64_t firstMonth = afterMonth[0];
  EXPECT_EQ(ws.scalar("SELECT MAX(recno) FROM (SELECT recno FROM aTemp1 ORDER BY rowid LIMIT " +
                      std::to_string(firstMonth) + ")")
                .value(),
            table::SqlValue(firstMonth));
  EXPECT_EQ(ws.scalar("SELECT COUNT(*) FROM aTemp1 a JOIN aTemp1 n ON n.rowid = a.rowid + 1 "
                      "WHERE n.rowid <> " +
                      std::to_string(firstMonth + 1) +
                      " AND (n.date < a.date OR (n.date = a.date AND n.recno < a.recno))")
                .value(),
            table::SqlValue(std::int64_t{0}));
  EXPECT_GT(std::get<std::int64_t>(
                ws.scalar("SELECT COUNT(*) FROM aTemp1 a JOIN aTemp1 n ON n.rowid = a.rowid + 1 "
                          "WHERE n.date = a.date")
                    .value()),
            0);  // the fixture has rows of one date
  // The next section starts a grid of its own, none of these rows in it.
  startSectionGrid(ws, layout.sections.at(1));
  EXPECT_EQ(ws.rowCount(kGridTable), 0);
  EXPECT_EQ(ws.scalar("SELECT COUNT(*) FROM pragma_table_info('aTemp1') WHERE name = 'Oinvno'"),
            table::SqlValue(std::int64_t{1}));
}

}  // namespace
}  // namespace hx::merge
