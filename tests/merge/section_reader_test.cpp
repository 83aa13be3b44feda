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
  WorkingSet ws;

  std::string write(Layout layout, const test::MonthRows& rows, int sheets = 0) {
    const auto path = folder / "month.xlsx";
    test::writeMonth(layout, path, kGstin, "052024", rows, sheets);
    return path.string();
  }
  MonthRead read(const Section& s, const std::string& path) {
    createSectionTable(ws, s);
    return readMonth(ws, s, path);
  }
  std::vector<std::string> column(const Section& s, const std::string& field) {
    std::vector<std::string> out;
    ws.query("SELECT " + WorkingSet::quote(field) + " FROM " + WorkingSet::quote(s.table) +
                 " ORDER BY rowid",
             {}, [&](const Row& r) {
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
  EXPECT_EQ(f.ws.scalar("SELECT tax FROM b2b WHERE invno = '000545'").value(), SqlValue(200050));
  EXPECT_EQ(f.ws.scalar("SELECT value FROM b2b WHERE rowid = 1").value(), SqlValue(118000));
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
  EXPECT_EQ(f.column(b2b, "filedt"), std::vector<std::string>{"01-04-2024"});
  EXPECT_EQ(f.column(b2b, "cncldt"), std::vector<std::string>{"30-04-2024"});
  EXPECT_EQ(f.column(b2b, "invno"), std::vector<std::string>{"INV/2024-25/05001"});
  EXPECT_EQ(f.column(b2b, "source"), std::vector<std::string>{"e-Invoice"});
}

TEST(SectionReader, SectionFiltersAndTheGstinRule) {
  Fixture f;
  auto month = test::sampleMonth(Layout::Gstr2a, 6, 0);
  test::Row zeroRate = month[3].front();
  zeroRate[10] = E;  // an empty rate reads as 0
  month[3].push_back(zeroRate);
  test::Row igstOnly = month[11].back();  // of the import rows only the all-zero one goes
  igstOnly[5] = N(5);
  test::Row cessOnly = month[11].back();
  cessOnly[6] = N(5);
  month[11].insert(month[11].end(), {igstOnly, cessOnly});
  test::Row note = month[8].front();
  note[0] = T("Total of the section");  // text in the GSTIN column after a real GSTIN stays
  month[8].push_back(note);
  const auto path = f.write(Layout::Gstr2a, month);
  struct Case {
    Section section;
    std::int64_t rows;
  } cases[] = {{sections::b2ba(), 1},    {sections::cdnr(), 2}, {sections::impg(), 3},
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
  EXPECT_EQ(f.column(sections::cdnr(), "invno"), (std::vector<std::string>{"0067", "DN-06"}));
}

TEST(SectionReader, Gstr2bB2bDropsBlankAndDashGstins) {
  Fixture f;
  auto month = test::sampleMonth(Layout::Gstr2b, 5, 0);
  test::Row dash = month[4].front();
  dash[0] = T("-");
  test::Row blank = month[4].front();
  blank[0] = T(" ");
  month[4].insert(month[4].end(), {dash, blank});
  const Section& b2b = gstr2bLayout().sections.front();
  const MonthRead r = f.read(b2b, f.write(Layout::Gstr2b, month));
  ASSERT_EQ(r.status, ReadStatus::Read) << r.error;
  EXPECT_EQ(r.rows, 4);  // two rate lines, leading zeros, NBSP number
}

TEST(SectionReader, AMissingSheetFailsAndAnEmptySheetSaysSo) {
  Fixture f;
  const auto five = f.write(Layout::Gstr2a, test::sampleMonth(Layout::Gstr2a, 4, 1), 5);
  EXPECT_EQ(f.read(sections::cdnra(), five).status, ReadStatus::Read);
  const MonthRead missing = f.read(sections::isd(), five);
  EXPECT_EQ(missing.status, ReadStatus::Failed);
  EXPECT_NE(missing.error.find("sheet 6"), std::string::npos);

  const auto headingsOnly = f.write(Layout::Gstr2a, {});
  const MonthRead none = f.read(sections::b2b(), headingsOnly);
  EXPECT_EQ(none.status, ReadStatus::Read);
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
  EXPECT_EQ(f.ws.rowCount("b2b"), 0);
}

}  // namespace
}  // namespace hx::merge
