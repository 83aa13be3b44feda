#include <gtest/gtest.h>
#include <xlsxwriter.h>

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
  workbook_close(wb);
  return path;
}

std::vector<std::vector<std::string>> allTexts(Workbook& book, int sheet) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : readAllRows(book, sheet)) {
    auto t = texts(row);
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
  auto b2b = allTexts(*xls, 2);
  auto expected = allTexts(*twin, 2);
  // BIFF stores booleans as BOOLERR records that libfreexl hands over as the number 1.
  ASSERT_EQ(b2b.size(), expected.size());
  expected.back().back() = "1";
  EXPECT_EQ(b2b, expected);
  EXPECT_EQ(allTexts(*xls, 1), allTexts(*twin, 1));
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
  EXPECT_THROW(readAllRows(*xls, 3), SheetError);
}

}  // namespace
}  // namespace hx::sheet
