/*
 * Opens binary .xls fixtures with Workbook::open and checks sheet names, date system, cell kinds
 * and display texts. The BIFF8 fixture is compared with an .xlsx twin that writeTwin builds on the
 * spot; the BIFF5 and shared-string fixtures are compared with texts spelled out here. allTexts
 * puts the row number in front of each row, so column A has index 1 in its results but index 0 in
 * the cells from readAllRows. Sheets are numbered from 1.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <fstream>
#include <iterator>

#include "common/sheet/workbook.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

using test::readAllRows;
using test::texts;

const std::string kFixture = std::string(HALVORIX_TEST_DATA) + "/portal_b2b.xls";

// The xlsx twin of tests/data/portal_b2b.xls (made by tests/data/make_portal_xls.py).
std::string writeTwin(const test::TempDir& dir) {
  const std::string path = dir.file("twin.xlsx");
  // libxlsxwriter counts rows and columns from 0, so row 6, column 4 below is cell E7. A change to
  // the fixture's cells has to be made here too, or the two workbooks no longer compare equal.
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* readme = workbook_add_worksheet(wb, "Read me");
  lxw_worksheet* b2b = workbook_add_worksheet(wb, "B2B");
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "DD/MM/YYYY");
  worksheet_write_string(readme, 1, 1, "Taxpayer's GSTIN", nullptr);
  worksheet_write_string(readme, 1, 2, "27AAACR5055K1Z7", nullptr);
  worksheet_write_string(b2b, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  worksheet_write_string(b2b, 5, 0, "GSTIN of supplier", nullptr);
  worksheet_write_string(b2b, 5, 5, "Invoice Value(\u20b9)", nullptr);
  worksheet_write_string(b2b, 6, 0, "29AABCT1332L1ZV", nullptr);
  worksheet_write_string(b2b, 6, 1, "Tata & Sons Pvt. Ltd.\u00a0", nullptr);
  worksheet_write_number(b2b, 6, 2, 123456789012345, nullptr);
  worksheet_write_number(b2b, 6, 4, 44287, date);
  worksheet_write_number(b2b, 6, 5, 1234.5, nullptr);
  worksheet_write_string(b2b, 7, 0, "07AAACH7409R1Z0", nullptr);
  worksheet_write_string(b2b, 7, 1, "H\u00e9lios Traders", nullptr);
  worksheet_write_string(b2b, 7, 2, "INV/2023-24/00123", nullptr);
  worksheet_write_number(b2b, 7, 4, 45382, date);
  worksheet_write_number(b2b, 7, 5, 0.1, nullptr);
  worksheet_write_boolean(b2b, 9, 3, 1, nullptr);
  // Closing is what writes the package to disk, so it has to come before the path is handed out
  // for opening.
  workbook_close(wb);
  return path;
}

// Each row's number and display texts, dates read in the workbook's own date system.
std::vector<std::vector<std::string>> allTexts(Workbook& book, int sheet) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : readAllRows(book, sheet)) {
    auto t = texts(row, book.date1904());
    // Rows without values are absent from the list, so an index is not a row number: the B2B sheet
    // yields rows 1, 6, 7, 8 and 10.
    t.insert(t.begin(), std::to_string(row.number));
    out.push_back(t);
  }
  return out;
}

TEST(XlsReader, Biff8FixtureReadsAsItsXlsxTwin) {
  auto xls = Workbook::open(kFixture);
  test::TempDir dir;
  auto twin = Workbook::open(writeTwin(dir));
  EXPECT_EQ(xls->sheetNames(), twin->sheetNames());
  EXPECT_EQ(xls->activeSheet(), 1);
  EXPECT_FALSE(xls->date1904());
  const auto b2b = allTexts(*xls, 2);
  EXPECT_EQ(b2b, allTexts(*twin, 2));
  EXPECT_EQ(allTexts(*xls, 1), allTexts(*twin, 1));
  // Index 2 is row 7 and index 5 is column E, whose serial 44287 shows as a date. These fixed
  // values catch a mistake that both readers might share.
  EXPECT_EQ(b2b[2][5], "01-04-2021");
  EXPECT_EQ(b2b[2][3], "123456789012345");
}

TEST(XlsReader, DateCellsBecomeSerialDays) {
  auto xls = Workbook::open(kFixture);
  const auto rows = readAllRows(*xls, 2);
  const Cell& date = rows[2].cells[4];
  EXPECT_EQ(date.kind, CellKind::Number);
  EXPECT_EQ(date.format, FormatKind::Date);
  EXPECT_EQ(date.number, 44287);
  EXPECT_EQ(displayText(date, ColumnFormat::Text), "44287");
  // The workbook has two sheets, so 3 is out of range.
  EXPECT_THROW(readAllRows(*xls, 3), SheetError);
}

TEST(XlsReader, Biff5FixtureReadsEveryKindOfCellRecord) {
  // tests/data/make_handmade_xls.py: Windows-1252 labels, RK and MULRK numbers, formula results.
  auto xls = Workbook::open(std::string(HALVORIX_TEST_DATA) + "/portal_b2b_biff5.xls");
  EXPECT_EQ(xls->sheetNames(), (std::vector<std::string>{"Read me", "B2B"}));
  EXPECT_EQ(xls->activeSheet(), 2);
  const std::vector<std::vector<std::string>> expected{
      {"1", "Goods and Services Tax - GSTR-2B"},
      {"6", "GSTIN of supplier", "", "", "", "", "Invoice Value(Rs)"},
      {"7", "29AABCT1332L1ZV", "Tata & Sons Pvt. Ltd.\u00a0", "123456789012345", "", "01-04-2021",
       "1234.5"},
      {"8", "07AAACH7409R1Z0", "H\u00e9lios Traders \u20ac", "INV/2023-24/00123", "", "31-03-2024",
       "0.1"},
      {"10", "", "", "", "TRUE"},  // A10: a number, then an empty record that blanks it
      {"11", "12345", "1234.56", "-7"},
      {"12", "7.5", "abc", "#N/A", "FALSE", "#DIV/0!"},
  };
  EXPECT_EQ(allTexts(*xls, 2), expected);
  EXPECT_EQ(
      allTexts(*xls, 1),
      (std::vector<std::vector<std::string>>{{"2", "", "Taxpayer's GSTIN", "27AAACR5055K1Z7"}}));
  const auto rows = readAllRows(*xls, 2);
  // Index 6 is row 12 and cell 2 is column C, "#N/A"; display texts alone could not tell it from a
  // plain text cell.
  EXPECT_EQ(rows[6].cells[2].kind, CellKind::Error);
  EXPECT_EQ(rows[4].cells[3].kind, CellKind::Boolean);
}

// The DATEMODE record of the fixture, rewritten to each date system in turn.
TEST(XlsReader, DateModeRecordChoosesTheDateSystem) {
  // The length is passed because the record holds zero bytes, at which a string built from the
  // bare literal would end.
  const std::string mode1900("\x22\x00\x02\x00\x00\x00", 6);
  const std::string mode1904("\x22\x00\x02\x00\x01\x00", 6);
  std::ifstream in(std::string(HALVORIX_TEST_DATA) + "/portal_b2b_biff5.xls", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = bytes.find(mode1900);
  ASSERT_NE(at, std::string::npos);
  // The pattern must occur exactly once, or it would be open which match is the record to
  // overwrite.
  ASSERT_EQ(bytes.find(mode1900, at + 1), std::string::npos);
  const struct {
    const std::string& record;
    bool date1904;
    const char* first;
    const char* second;
  } cases[] = {{mode1900, false, "01-04-2021", "31-03-2024"},
               {mode1904, true, "02-04-2025", "01-04-2028"}};
  test::TempDir dir;
  for (const auto& c : cases) {
    // Both records are six bytes long, so nothing behind them moves and the offset still holds on
    // the second turn.
    bytes.replace(at, c.record.size(), c.record);
    const std::string path = dir.file(c.date1904 ? "1904.xls" : "1900.xls");
    test::writeFile(path, bytes);
    auto xls = Workbook::open(path);
    EXPECT_EQ(xls->date1904(), c.date1904);
    const auto rows = allTexts(*xls, 2);
    // The stored serials stay the same, but the 1904 system starts 1462 days later: 44287 is
    // 01-04-2021 in one and 02-04-2025 in the other.
    EXPECT_EQ(rows[2][5], c.first) << c.date1904;
    EXPECT_EQ(rows[3][5], c.second) << c.date1904;
  }
}

TEST(XlsReader, SharedStringsAcrossContinueRecords) {
  // tests/data/make_handmade_xls.py: one string turns two bytes wide at the record break, another
  // has its formatting run cut in two; a LABEL cell holds two-byte characters.
  auto xls = Workbook::open(std::string(HALVORIX_TEST_DATA) + "/sst_continue.xls");
  EXPECT_EQ(allTexts(*xls, 1), (std::vector<std::vector<std::string>>{
                                   {"1", "GSTIN"},
                                   {"2", "ABCDE\u20b9\u20b9\u20b9\u20b9\u20b9"},
                                   {"3", "xyz"},
                                   {"4", "", "\u0905\u0906"},
                               }));
}

}  // namespace
}  // namespace hx::sheet
