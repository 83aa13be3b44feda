// Reading one section sheet of one month: heading rows skipped by content, filters, the GSTIN
// rule, field kinds, and failures that add no row.
#include "merge/section_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/xlsx/workbook_writer.h"
#include "merge/gstr2a_sections.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"

namespace hx::merge {
namespace {

using test::D;
using test::E;
using test::Layout;
using test::N;
using test::T;

const std::string kGstin = "27ABCDE1234F1Z5";

struct Fixture {
  test::TempFolder folder;
  table::WorkingSet ws;

  // Writes the same month.xlsx every time, so a second call replaces the workbook an earlier
  // returned path points to; finish reading the first one before writing the next. The month key
  // stays "052024" whichever month the sample rows are for.
  std::string write(Layout layout, const test::MonthRows& rows, int sheets = 0) {
    const auto path = folder / "month.xlsx";
    test::writeMonth(layout, path, kGstin, "052024", rows, sheets);
    return path.string();
  }
  // Creates the section's table empty first, so column() shows this read only, and a failed read
  // leaves an empty table behind instead of the rows of an earlier one.
  MonthRead read(const Section& s, const std::string& path) {
    createSectionTable(ws, s);
    return readMonth(ws, s, path);
  }
  // Sorts by rowid, the order the rows were added in, so front() is the sheet's first kept row.
  std::vector<std::string> column(const Section& s, const std::string& field) {
    std::vector<std::string> out;
    ws.query("SELECT " + table::WorkingSet::quote(field) + " FROM " +
                 table::WorkingSet::quote(s.table) + " ORDER BY rowid",
             {}, [&](const table::Row& r) {
               out.push_back(r.text(0));
               return true;
             });
    return out;
  }
};

TEST(SectionReader, B2bKeepsTheFirstDataRowAndDropsTotalRows) {
  Fixture f;
  const Section b2b = sections::b2b();
  const auto path = f.write(Layout::Gstr2a, test::sampleMonth(Layout::Gstr2a, 5, 2));
  const MonthRead r = f.read(b2b, path);
  ASSERT_EQ(r.status, ReadStatus::Read) << r.error;
  EXPECT_EQ(r.rows, 6);  // two rate lines, leading zeros, NBSP number, two plain lines
  EXPECT_EQ(f.column(b2b, "invno"),
            (std::vector<std::string>{"INV/2024-25/05001", "INV/2024-25/05001", "000545",
                                      "GST-0534", "TI/24-25/500000", "TI/24-25/500001"}));
  EXPECT_EQ(f.column(b2b, "TYPE").front(), "R");
  EXPECT_EQ(f.column(b2b, "date").front(), "02-05-2024");
  EXPECT_EQ(f.column(b2b, "state").front(), "27-Maharashtra");
  EXPECT_EQ(f.column(b2b, "fperiod").front(), "052024");
  // Amounts are stored as whole hundredths: 200050 is 2000.50 and the 118000 below is 1180.00.
  // Comparing integers keeps the check free of rounding.
  EXPECT_EQ(f.ws.scalar("SELECT tax FROM b2b WHERE invno = '000545'").value(),
            table::SqlValue(200050));
  EXPECT_EQ(f.ws.scalar("SELECT value FROM b2b WHERE rowid = 1").value(), table::SqlValue(118000));
}

// A workbook read as it is but for the date system it declares.
class DateSystemOf : public sheet::Workbook {
 public:
  DateSystemOf(std::unique_ptr<sheet::Workbook> book, bool date1904)
      : book_(std::move(book)), date1904_(date1904) {}
  int sheetCount() const override { return book_->sheetCount(); }
  std::vector<std::string> sheetNames() const override { return book_->sheetNames(); }
  int activeSheet() const override { return book_->activeSheet(); }
  // The one answer not taken from the wrapped workbook. readRows passes the cells through
  // untouched, so the same serial day reaches the reader under either system.
  bool date1904() const override { return date1904_; }
  void readRows(int sheet, const std::function<bool(const sheet::SheetRow&)>& onRow,
                const ui::ProgressFn& progress) override {
    book_->readRows(sheet, onRow, progress);
  }

 private:
  std::unique_ptr<sheet::Workbook> book_;
  bool date1904_;
};

// The 1904 system counts from a day 1462 days later than the 1900 one. The same stored number
// therefore reads as 02-05-2024 or, four years and a day later, as 03-05-2028.
TEST(SectionReader, DateCellsReadInTheWorkbooksDateSystem) {
  Fixture f;
  const Section b2b = sections::b2b();
  const auto path = f.write(Layout::Gstr2a, test::sampleMonth(Layout::Gstr2a, 5, 0));
  for (const auto& [date1904, date] :
       {std::pair{false, "02-05-2024"}, std::pair{true, "03-05-2028"}}) {
    DateSystemOf book(sheet::Workbook::open(path), date1904);
    // The table starts anew in each pass; otherwise front() would still be the first pass's date
    // in the second.
    createSectionTable(f.ws, b2b);
    // readMonth takes a path, so the wrapped workbook goes through readSection, which gathers the
    // rows, and appendRows, which stores them.
    appendRows(f.ws, b2b, readSection(b2b, book));
    EXPECT_EQ(f.column(b2b, "date").front(), date) << date1904;
  }
}

TEST(SectionReader, LaterLayoutStartsAtRowFourAndTurnsSerialDaysIntoDates) {
  Fixture f;
  const Section& b2b = laterGstr2aLayout().sections.front();
  test::Row first = test::sampleMonth(Layout::LaterGstr2a, 5, 0)[2].front();
  first[15] = T("45383");       // filing date as an Excel serial day: 1 April 2024
  first[19] = T("2024-04-30");  // cancellation date in year-month-day order
  test::Row dash = first;
  dash[0] = T(" ");  // a blank GSTIN is dropped
  const auto path = f.write(Layout::LaterGstr2a, {{2, {first, dash}}});
  const MonthRead r = f.read(b2b, path);
  ASSERT_EQ(r.status, ReadStatus::Read) << r.error;
  EXPECT_EQ(r.rows, 1);
  // Both dates came in as text cells, one as a serial number and one with the year first, and
  // leave in the same dd-mm-yyyy form.
  EXPECT_EQ(f.column(b2b, "filedt"), std::vector<std::string>{"01-04-2024"});
  EXPECT_EQ(f.column(b2b, "cncldt"), std::vector<std::string>{"30-04-2024"});
  EXPECT_EQ(f.column(b2b, "invno"), std::vector<std::string>{"INV/2024-25/05001"});
  EXPECT_EQ(f.column(b2b, "source"), std::vector<std::string>{"e-Invoice"});
}

TEST(SectionReader, SectionFiltersAndTheGstinRule) {
  Fixture f;
  auto month = test::sampleMonth(Layout::Gstr2a, 6, 0);
  // For b2ba the copy with the empty rate is dropped and the count stays 1; for cdnr a written
  // rate of 0 is kept, so the rule belongs to the section.
  test::Row zeroRate = month[3].front();
  zeroRate[10] = E;  // an empty rate reads as 0
  month[3].push_back(zeroRate);
  test::Row igstOnly = month[11].back();  // of the import rows only the all-zero one goes
  // One tax other than zero is enough to keep an import row. These copies of the all-zero row
  // carry 5 in one tax each, so both stay: 1 + 2 gives the 3 expected for impg.
  igstOnly[5] = N(5);
  test::Row cessOnly = month[11].back();
  cessOnly[6] = N(5);
  month[11].insert(month[11].end(), {igstOnly, cessOnly});
  test::Row note = month[8].front();
  note[0] = T("Total of the section");  // text in the GSTIN column after a real GSTIN stays
  month[8].push_back(note);
  test::Row rateZero = month[4].front();  // a real note at rate 0 stays, its tax with it
  rateZero[3] = T("CN-ZERO");
  rateZero[9] = N(0);
  rateZero[11] = N(201.66);
  // Copies the amounts of CN-ZERO, 201.66 included, so the number and the rate "-" are all that
  // tell the two lines apart: three rows stay for cdnr, not four.
  test::Row totalLine = rateZero;  // the portal's total line: rate "-"
  totalLine[3] = T("CN-ZERO-Total");
  totalLine[9] = T("-");
  month[4].insert(month[4].end(), {rateZero, totalLine});
  const auto path = f.write(Layout::Gstr2a, month);
  struct Case {
    Section section;
    std::int64_t rows;
  } cases[] = {{sections::b2ba(), 1},    {sections::cdnr(), 3}, {sections::impg(), 3},
               {sections::impgSez(), 1}, {sections::tds(), 2},  {sections::isd(), 1},
               {sections::tcs(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section.name);
    const MonthRead r = f.read(c.section, path);
    EXPECT_EQ(r.status, ReadStatus::Read) << r.error;
    EXPECT_EQ(r.rows, c.rows);
  }
  EXPECT_EQ(f.column(sections::isd(), "bill1"), std::vector<std::string>{"ISD-06"});
  f.read(sections::cdnr(), path);
  EXPECT_EQ(f.column(sections::cdnr(), "invno"),
            (std::vector<std::string>{"0067", "DN-06", "CN-ZERO"}));
  EXPECT_EQ(f.ws.scalar("SELECT igst FROM crdr WHERE invno = 'CN-ZERO'").value(),
            table::SqlValue(20166));
}

// GSTR-2B statements write their dates as day/month/year text; a newer download adds sheets.
TEST(SectionReader, Gstr2bTextDatesBecomeDatesAndSectionsAreFoundByName) {
  Fixture f;
  const Section& b2b = gstr2bLayout().sections.front();
  test::Row line = test::sampleMonth(Layout::Gstr2b, 5, 0)[4].front();
  line[4] = T("25/02/2023");   // invoice date
  line[15] = T("12/31/2023");  // no day/month/year date: stays as it stands
  test::Row dash = line;
  dash[0] = T("-");  // the portal's marker row: dropped, not counted
  test::Row blank = line;
  blank[0] = E;  // a user's own row without GSTIN: dropped and counted

  // The workbook is put together by hand because writeMonth follows the layout's own sheet order,
  // and here the B2B sheet must stand somewhere else. Position 4 holds "ITC Rejected", so a lookup
  // by position alone would read the wrong sheet.
  xlsx::WorkbookWriter book;
  for (const char* name : {"Read me", "ITC Available", "ITC not available", "ITC Rejected"})
    book.addSheet(name);
  xlsx::SheetBuilder& sheet = book.addSheet("B2B");  // sheet 5, not 4
  sheet.text("A1", "Goods and Services Tax - GSTR-2B");
  sheet.text("A6", "GSTIN of supplier");
  int r = 6;
  for (const test::Row& row : {line, dash, blank, line}) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const test::Cell& cell = row[c];
      if (cell.kind == test::Cell::Text) sheet.text(r, static_cast<int>(c), cell.text);
      if (cell.kind == test::Cell::Number) sheet.number(r, static_cast<int>(c), cell.number);
    }
    ++r;
  }
  const auto path = (f.folder / "062024_27ABCDE1234F1Z5_GSTR2B_11072024.xlsx").string();
  book.save(path);

  createSectionTable(f.ws, b2b);
  const auto workbook = sheet::Workbook::open(path);
  const SectionRows rows = readSection(b2b, *workbook);
  ASSERT_EQ(rows.status, ReadStatus::Read) << rows.error;
  EXPECT_EQ(rows.blankKey, 1);
  EXPECT_EQ(rows.unrecognised, 0);
  appendRows(f.ws, b2b, rows);
  // The same line was written twice and comes back twice: duplicates are not merged.
  EXPECT_EQ(f.column(b2b, "date"), (std::vector<std::string>{"25-02-2023", "25-02-2023"}));
  EXPECT_EQ(f.column(b2b, "filedt").front(), "12/31/2023");
}

TEST(SectionReader, AMissingSheetFailsAndAnEmptySheetSaysSo) {
  Fixture f;
  // Five sheets end with cdnra at position 5, so that section can still be read while isd, at
  // position 6, can't.
  const auto five = f.write(Layout::Gstr2a, test::sampleMonth(Layout::Gstr2a, 4, 1), 5);
  EXPECT_EQ(f.read(sections::cdnra(), five).status, ReadStatus::Read);
  const MonthRead missing = f.read(sections::isd(), five);
  EXPECT_EQ(missing.status, ReadStatus::Failed);
  EXPECT_EQ(missing.error, "No sheet is named \"ISD\": the workbook has no sheet 6.");

  const auto headingsOnly = f.write(Layout::Gstr2a, {});
  const MonthRead none = f.read(sections::b2b(), headingsOnly);
  EXPECT_EQ(none.status, ReadStatus::Read);
  // Read with no rows here, against Empty for the title-only sheet below: what divides them is
  // whether anything stands below the sheet's first row.
  EXPECT_EQ(none.rows, 0);

  xlsx::WorkbookWriter titleOnly;  // a B2B sheet with nothing below its first row
  titleOnly.addSheet("Read me");
  titleOnly.addSheet("B2B").text("A1", "Goods and Services Tax - GSTR 2A");
  const auto title = (f.folder / "title.xlsx").string();
  titleOnly.save(title);
  EXPECT_EQ(f.read(sections::b2b(), title).status, ReadStatus::Empty);

  const auto garbage = f.folder / "broken.xlsx";
  std::ofstream(garbage) << "not a workbook";
  const MonthRead broken = f.read(sections::b2b(), garbage.string());
  EXPECT_EQ(broken.status, ReadStatus::Failed);
  // The table exists, as Fixture::read creates it before it reads the workbook, but a failed read
  // puts no row in it.
  EXPECT_EQ(f.ws.rowCount("b2b"), 0);
}

}  // namespace
}  // namespace hx::merge
