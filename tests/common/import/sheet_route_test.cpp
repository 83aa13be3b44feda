/*
 * Follows a sheet from the user's choice of sheet number to rows in a raw table. Column formats
 * are resolved per sheet and row, streamTextRows turns cells into texts and hands them to a
 * callback in order, and two routes load tables from such workbooks: one by position, one by
 * column letter. Small fake workbooks stand in where a test needs many rows, a count of rows read
 * or a chosen date system; the route tests write real files first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

#include "common/import/excel5_rows.h"
#include "common/import/reader_route.h"
#include "common/import/sheet_import.h"
#include "common/import/sheet_text_stream.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/table_rows.h"

namespace hx::import {
namespace {

// Route rows that differ only in when their column formats are set.
constexpr RouteParams kFormatsBefore{.method = "before", .formats = FormatTiming::Before};
constexpr RouteParams kFormatsAfter{.method = "after", .formats = FormatTiming::After};
constexpr RouteParams kNoFormats{.method = "none", .formats = FormatTiming::NoFormats};

using test::E;
using test::N;
using test::rowsOf;
using test::T;

// The number is cut, not rounded, and whatever follows it is ignored. A text with no leading
// digits gives 0, which is no valid sheet since sheets count from 1, and an overlong number stops
// at the largest int instead of wrapping.
TEST(SheetNumber, ReadsTheLeadingWholeNumber) {
  const std::vector<std::pair<std::string, int>> cases{{"2", 2},
                                                       {"2.9", 2},
                                                       {" 4", 4},
                                                       {"12abc", 12},
                                                       {"+3", 3},
                                                       {"-1", -1},
                                                       {"", 0},
                                                       {"abc", 0},
                                                       {".5", 0},
                                                       {"0", 0},
                                                       {"99999999999999", 2147483647}};
  for (const auto& [answer, number] : cases) EXPECT_EQ(sheetNumber(answer), number) << answer;
  EXPECT_EQ(sheetPromptText(12), "Please select the Target Sheet: 1-12");
}

TEST(ColumnFormats, RangesAndRowLimits) {
  const ColumnFormatRange ranges[]{{"A:D", sheet::ColumnFormat::Text},
                                   {"E", sheet::ColumnFormat::Dmy},
                                   {"G:H", sheet::ColumnFormat::Text, 50000}};
  // Columns are asked for from 0 and rows from 1, so G:H covers columns 6 and 7. The row limit is
  // inclusive: row 50000 still has the format and row 50001 does not. Columns outside the ranges
  // answer Keep.
  const ColumnFormats formats(ranges);
  EXPECT_EQ(formats.at(0, 9), sheet::ColumnFormat::Text);
  EXPECT_EQ(formats.at(3, 9), sheet::ColumnFormat::Text);
  EXPECT_EQ(formats.at(4, 9), sheet::ColumnFormat::Dmy);
  EXPECT_EQ(formats.at(5, 9), sheet::ColumnFormat::Keep);
  EXPECT_EQ(formats.at(7, 50000), sheet::ColumnFormat::Text);
  EXPECT_EQ(formats.at(7, 50001), sheet::ColumnFormat::Keep);
  EXPECT_EQ(formats.at(40, 1), sheet::ColumnFormat::Keep);
}

// "Before" formats are set on the sheet the workbook opens on, so only that sheet gets them.
TEST(ColumnFormats, BeforeFormatsReachOnlyTheOpeningSheet) {
  const auto path = test::tempPath("opens_on_two.xlsx");
  // The closing 2 makes the workbook open on its second sheet, so the opening sheet and the first
  // sheet differ and the cases below can tell them apart.
  test::writeWorkbook(path, {{"One", {{T("x")}}, {}}, {"Two", {{T("x")}}, {}}}, 2);
  auto book = sheet::Workbook::open(path);
  ASSERT_EQ(book->activeSheet(), 2);
  const ColumnFormatRange dates[]{{"E", sheet::ColumnFormat::Dmy}};
  EXPECT_EQ(formatsReaching(kFormatsBefore, *book, 2, dates).at(4, 2), sheet::ColumnFormat::Dmy);
  EXPECT_EQ(formatsReaching(kFormatsBefore, *book, 1, dates).at(4, 2), sheet::ColumnFormat::Keep);
  EXPECT_EQ(formatsReaching(kFormatsAfter, *book, 1, dates).at(4, 2), sheet::ColumnFormat::Dmy);
  EXPECT_EQ(formatsReaching(kNoFormats, *book, 2, dates).at(4, 2), sheet::ColumnFormat::Keep);
}

// A sheet of `rows` numbered rows, counting the rows it has handed out.
class CountingWorkbook : public sheet::Workbook {
 public:
  explicit CountingWorkbook(int rows) : rows_(rows) {}
  int sheetCount() const override { return 1; }
  std::vector<std::string> sheetNames() const override { return {"Sheet1"}; }
  int activeSheet() const override { return 1; }
  bool date1904() const override { return false; }
  void readRows(int, const std::function<bool(const sheet::SheetRow&)>& onRow,
                const ui::ProgressFn& progress) override {
    for (int n = 1; n <= rows_; ++n) {
      sheet::Cell cell;
      cell.kind = sheet::CellKind::Number;
      cell.number = n;
      // Counted before the callback runs, so a row the callback refuses is included. A false from
      // the callback ends the reading.
      ++handedOut;
      if (progress) progress(n, rows_);
      if (!onRow(sheet::SheetRow{n, {cell}})) return;
    }
  }
  // Atomic because the rows may be read on a thread other than the one that runs the test.
  std::atomic<int> handedOut{0};

 private:
  int rows_;
};

TEST(TextStream, RowsInOrderWithProgressOnTheCallersThread) {
  CountingWorkbook book(10000);
  int expected = 1;
  bool inOrder = true;
  bool progressHere = true;
  const auto caller = std::this_thread::get_id();
  std::int64_t lastDone = 0;
  // The flags gather over all rows and are checked once at the end. Expected starts at 1 and is
  // raised after each row, so 10000 rows leave it at 10001. Progress must arrive on the calling
  // thread, and its last report must not be lost.
  streamTextRows(
      book, 1, {}, 5, {},
      [&](TextRow& row) {
        inOrder = inOrder && row.number == expected && row.texts.size() == 1 &&
                  row.texts[0] == std::to_string(expected);
        ++expected;
      },
      [&](std::int64_t done, std::int64_t) {
        progressHere = progressHere && std::this_thread::get_id() == caller;
        lastDone = done;
      });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(expected, 10001);
  EXPECT_TRUE(progressHere);
  EXPECT_EQ(lastDone, 10000);
}

// One row: the serial day 44287 in column A, in either date system.
class SerialDayWorkbook : public sheet::Workbook {
 public:
  explicit SerialDayWorkbook(bool date1904) : date1904_(date1904) {}
  int sheetCount() const override { return 1; }
  std::vector<std::string> sheetNames() const override { return {"Sheet1"}; }
  int activeSheet() const override { return 1; }
  bool date1904() const override { return date1904_; }
  void readRows(int, const std::function<bool(const sheet::SheetRow&)>& onRow,
                const ui::ProgressFn&) override {
    sheet::Cell cell;
    cell.kind = sheet::CellKind::Number;
    cell.number = 44287;
    onRow(sheet::SheetRow{1, {cell}});
  }

 private:
  bool date1904_;
};

TEST(TextStream, DatesReadInTheWorkbooksDateSystem) {
  // Serial 44287 is 1 April 2021 when counted from 1900. The 1904 system starts 1462 days later,
  // which puts the same number on 2 April 2025.
  const ColumnFormatRange dmy[]{{"A", sheet::ColumnFormat::Dmy}};
  for (const auto& [date1904, text] :
       {std::pair{false, "01-04-2021"}, std::pair{true, "02-04-2025"}}) {
    SerialDayWorkbook book(date1904);
    std::string got;
    streamTextRows(book, 1, ColumnFormats(dmy), 1, {},
                   [&](TextRow& row) { got = row.texts.at(0); });
    EXPECT_EQ(got, text) << date1904;
  }
}

// Rows given back are filled again: a reused row holds its new row's texts only, however many
// texts it held before.
TEST(TextStream, ReusedRowsHoldOnlyTheirNewTexts) {
  RowPool pool;
  // Seeded with rows of three texts, while the workbook has one cell per row. A reused row that
  // was not cut down would still carry "x" and "y" and fail the exact comparison.
  pool.give(std::vector<RowPool::Row>(300, {"a stale text longer than a short one", "x", "y"}));
  CountingWorkbook book(5000);
  bool onlyNew = true;
  std::vector<RowPool::Row> done;
  streamTextRows(
      book, 1, {}, 5, {},
      [&](TextRow& row) {
        onlyNew = onlyNew && row.texts == RowPool::Row{std::to_string(row.number)};
        done.push_back(std::move(row.texts));
        // The callback may keep a row's texts by moving them out, and returns them in batches of
        // 100. The exchange leaves an empty vector behind for the next batch.
        if (done.size() == 100) pool.give(std::exchange(done, {}));
      },
      {}, &pool);
  EXPECT_TRUE(onlyNew);
}

TEST(TextStream, FailureOnTheCallersSideStopsTheReader) {
  CountingWorkbook book(1000000);
  EXPECT_THROW(streamTextRows(book, 1, {}, 1, {},
                              [](TextRow& row) {
                                if (row.number == 5) throw table::TableError("insert failed");
                              }),
               table::TableError);
  // How far the reader got past row 5 depends on how much it reads ahead, so the check asks only
  // that it stopped before the end.
  EXPECT_LT(book.handedOut, 1000000);
}

// The CSV route into a raw table: row 1 skipped, by position, cut to width, extra values dropped.
TEST(CsvRoute, ValuesByPositionIntoTheRawTable) {
  const auto path = test::tempPath("csv_route.xlsx");
  test::writeWorkbook(
      path, {{"Data",
              {{T("heading"), T("heading")}, {T("ABCDEF"), N(12.345), T("dropped")}, {T("X")}},
              {}}});
  auto book = sheet::Workbook::open(path);
  table::WorkingSet ws;
  const std::vector<table::Field> fields{table::Field::text("code", 3),
                                         table::Field::number("amount", 15, 2)};
  // Two rows remain once the heading row is skipped. "ABCDEF" is cut to three characters, 12.345
  // rounds to 1235 hundredths, and the row with no second value gets 0.
  EXPECT_EQ(readCsvRoute(ws, *book, 1, {}, "raw", fields), 2);
  EXPECT_EQ(rowsOf(ws, "SELECT code, amount FROM raw ORDER BY rowid"),
            (test::TextRows{{"ABC", "1235"}, {"X", "0"}}));
}

// A sheet whose column A is empty: the Import rows start with field A (renamed from B), so a
// pick of B fails and a pick of A reads the sheet's column B.
TEST(Excel5Route, RenamesFirstFieldBAndPicksByLetter) {
  const auto path = test::tempPath("excel5_route.xlsx");
  test::writeWorkbook(path, {{"Notes",
                              {{E, T("title")},
                               {E, T("27AAACR5055K1Z7"), T("CN-1"), N(-500)},
                               {E, T("29AABCT1332L1ZU"), T("CN-2"), N(250.5)}},
                              {}}});
  auto book = sheet::Workbook::open(path);
  table::WorkingSet ws;
  const std::string_view letters[]{"A", "B", "C", "D"};
  Excel5Rows rows(ws, *book, 1, letters);
  EXPECT_EQ(rows.rowCount(), 3u);

  const std::vector<table::Field> raw{
      table::Field::text("GSTIN", 20), table::Field::text("invno", 25),
      table::Field::number("taxable", 12, 2), table::Field::text("status", 10)};
  // With column A empty, letter A means the sheet's column B, while C and D keep their own
  // meaning. A pick whose target is not among the raw fields is passed over, and a raw field
  // without a pick, here status, stays empty.
  const LetterPick picks[]{{"A", "GSTIN"}, {"C", "invno"}, {"D", "taxable"}, {"C", "unused"}};
  rows.pickAndAppend(ws, picks, "portal2", raw);
  EXPECT_EQ(rowsOf(ws, "SELECT GSTIN, invno, taxable, status FROM portal2 ORDER BY rowid"),
            (test::TextRows{{"title", "", "0", ""},
                            {"27AAACR5055K1Z7", "CN-1", "-50000", ""},
                            {"29AABCT1332L1ZU", "CN-2", "25050", ""}}));

  // B no longer names a field once the first one has been renamed to A, so the pick throws instead
  // of yielding empty values.
  const LetterPick missing[]{{"B", "supplier"}};
  EXPECT_THROW(rows.pickAndAppend(ws, missing, "portal2", raw), table::TableError);
}

// From the first row that uses column A, the rows held so far and all after go to the stream in
// their order; a sheet that never uses column A keeps every row held.
TEST(Excel5Route, StreamsTheRowsOnceColumnAIsInUse) {
  const auto path = test::tempPath("excel5_stream.xlsx");
  test::writeWorkbook(
      path,
      {{"A late", {{E, T("title")}, {E, T("x"), T("y")}, {T("27AA"), E, N(5)}, {E, T("CN-2")}}, {}},
       {"A unused", {{E, T("title")}, {E, T("x"), N(1)}}, {}}});
  auto book = sheet::Workbook::open(path);
  table::WorkingSet ws;
  const std::string_view letters[]{"A", "C"};
  std::vector<std::vector<std::string>> streamed;
  const auto stream = [&](std::vector<std::string>&& row) { streamed.push_back(std::move(row)); };
  Excel5Rows late(ws, *book, 1, letters, {}, stream);
  EXPECT_TRUE(late.streamed());
  // Nothing stays held once streaming begins, including the two rows read before column A was
  // first used.
  EXPECT_EQ(late.rowCount(), 0u);
  EXPECT_EQ(streamed, (std::vector<std::vector<std::string>>{
                          {"", "title", ""}, {"", "x", "y"}, {"27AA", "", "5"}, {"", "CN-2", ""}}));
  // Streamed rows have a slot for column B although the letters name only A and C, because until A
  // is used letter A could still mean column B. C is therefore at slot 2, not at its place 1 in
  // the letters.
  EXPECT_EQ(Excel5Rows::slotWhenAUsed(letters, "C"), 2u);

  // Emptied first, so the check that nothing was streamed is not answered by the rows of the sheet
  // before.
  streamed.clear();
  Excel5Rows unused(ws, *book, 2, letters, {}, stream);
  EXPECT_FALSE(unused.streamed());
  EXPECT_TRUE(streamed.empty());
  EXPECT_EQ(unused.rowCount(), 2u);
}

}  // namespace
}  // namespace hx::import
