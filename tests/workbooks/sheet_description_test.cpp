#include "workbooks/sheet_description.h"

#include <gtest/gtest.h>

#include "common/xlsx/workbook_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/workbooks/sheet_reading.h"

namespace hx::workbooks {
namespace {

// A listed sheet of some thousand rows leaves the builder in blocks as it is rendered, yet every
// row, the look laid on its column once the data stand and the totals come out as described.
TEST(Render, LongListingsLeaveTheBuilderAsTheyGo) {
  constexpr int kRows = 10000;
  table::WorkingSet ws;
  ws.exec("CREATE TABLE t (name TEXT, paise INTEGER)");
  ws.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
          std::to_string(kRows) + ") INSERT INTO t SELECT 'Party ' || i || '  ', i * 100 FROM n");
  SheetDescription d{
      .name = "List",
      .texts = {{"A1", "Title"}},
      .rows = RowSelection{"t", {{"name"}, {"paise", ValueKind::Amount}}, {}, {}},
      .firstDataRow = 3,
      .totals = TotalsRow{.labelColumn = "A", .firstSum = "B", .lastSum = "B", .bordered = "A:B"},
      .afterData = {{"B", look::kDateFormat}}};
  xlsx::WorkbookWriter book;
  xlsx::SheetBuilder& sheet = book.addSheet(d.name);
  ASSERT_EQ(render(d, ws, sheet), kRows);
  EXPECT_GE(sheet.firstHeldRow(), 8000);  // only the last block and the rows below stay
  EXPECT_LT(sheet.rows().size(), 4200u);

  test::TempFolder folder;
  test::ReadBack back(book.save((folder / "list.xlsx").string()));
  EXPECT_EQ(back.text(1, "A1"), "Title");
  EXPECT_EQ(back.text(1, "A3"), "Party 1");
  EXPECT_EQ(back.text(1, "A10002"), "Party 10000");
  EXPECT_EQ(back.number(1, "B4098"), 4096);
  EXPECT_EQ(back.number(1, "B10005"), 50005000);  // the totals, two rows below the data
  for (const char* ref : {"B3", "B4098", "B4099", "B10002", "B10003"}) {
    EXPECT_EQ(back.look(1, ref).numberFormat, "dd-mm-yyyy") << ref;
  }
  EXPECT_EQ(back.look(1, "B10004").numberFormat, "") << "only to the row after the data";
}

// Rows that would run past the sheet's last row stop the listing with the sheet's error, whether
// the failing row is in a block laid while the statement reads on or in the last one.
TEST(Render, RowsPastTheSheetEndAreAnError) {
  table::WorkingSet ws;
  ws.exec("CREATE TABLE t (name TEXT)");
  ws.exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) INSERT INTO "
      "t SELECT 'Party ' || i FROM n");
  for (int firstDataRow : {1048576 - 100, 1048576 - 8500}) {
    const SheetDescription d{.name = "List",
                             .rows = RowSelection{"t", {{"name"}}, {}, {}},
                             .firstDataRow = firstDataRow};
    xlsx::WorkbookWriter book;
    EXPECT_THROW(render(d, ws, book.addSheet(d.name)), sheet::SheetError) << firstDataRow;
  }
}

// Rows handed over by the step that writes the listed table come out as the same rows read back
// would: data columns found by name whatever the table's column order and letter case, nulls left
// empty, texts trimmed, sums and the after-data look; a step that does not hand them over has
// its table read.
TEST(Render, RowsHandedOverListAsTheTableReadBack) {
  const SheetDescription d{
      .name = "List",
      .rows = RowSelection{"t", {{"name"}, {"paise", ValueKind::Amount}, {"n", ValueKind::Count}}},
      .firstDataRow = 2,
      .totals = TotalsRow{.moreThan = 1,
                          .labelColumn = "A",
                          .firstSum = "B",
                          .lastSum = "C",
                          .bordered = "A:C"},
      .afterData = {{"B", look::kBold}}};
  const std::vector<std::vector<table::SqlValue>> rows{
      {std::int64_t{2}, std::int64_t{150}, std::string(" Alpha  ")},
      {std::monostate{}, std::int64_t{-25}, std::string("Beta")},
      {std::int64_t{7}, std::monostate{}, std::monostate{}}};
  test::TempFolder folder;
  std::vector<std::vector<std::string>> listed[2];
  for (const bool handing : {true, false}) {
    table::WorkingSet ws;
    const RowFeed feed = [&](const RowHandOver& h) {
      ws.exec("CREATE TABLE t (N, PAISE, Name)");
      if (handing) h.columns({"N", "PAISE", "Name"});
      for (const auto& r : rows) {
        ws.exec("INSERT INTO t VALUES (?, ?, ?)", r);
        if (handing) h.row(r);
      }
      return handing;
    };
    xlsx::WorkbookWriter book;
    ASSERT_EQ(render(d, ws, book.addSheet(d.name), {}, {.feed = feed}), 3) << handing;
    test::ReadBack back(book.save((folder / "list.xlsx").string()));
    for (int r = 1; r <= back.lastRow(1); ++r) listed[handing].push_back(back.row(1, r, "C"));
    EXPECT_TRUE(back.look(1, "B5").bold) << handing;
    EXPECT_FALSE(back.look(1, "B6").bold) << handing;
  }
  EXPECT_EQ(listed[true], listed[false]);
  const std::vector<std::vector<std::string>> expected{
      {"", "", ""}, {"Alpha", "1.5", "2"}, {"Beta", "-0.25", ""},    {"", "", "7"},
      {"", "", ""}, {"", "", ""},          {"Total : ", "1.25", "9"}};
  EXPECT_EQ(listed[true], expected);
}

}  // namespace
}  // namespace hx::workbooks
