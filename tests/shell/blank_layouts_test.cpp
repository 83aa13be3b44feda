/*
 * Builds the two blank layouts in memory and checks their texts, styles, merges and sizes cell by
 * cell, then saves both and reads them back. The in-memory tests look cells up through shared
 * helpers that accept positions past the end of the built rows, so a test can also check that
 * nothing was written there. Rows and columns count from 0 in the builder, while the rows read
 * back from a saved workbook count from 1.
 */
#include "shell/blank_layouts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/sheet/workbook.h"
#include "common/xlsx/palette.h"
#include "common/xlsx/sheet_builder.h"
#include "tests/support/temp_folder.h"

namespace hx::shell {
namespace {

// Rows can be shorter than the sheet is wide, so both bounds are checked and a position past
// either end gives one shared blank cell. Being static, that blank can be returned by reference.
// Negative positions are not caught.
const xlsx::BuiltCell& at(const xlsx::SheetBuilder& s, int row, int column) {
  static const xlsx::BuiltCell blank;
  if (row >= static_cast<int>(s.rows().size())) return blank;
  const auto& r = s.rows()[row];
  return column < static_cast<int>(r.size()) ? r[column] : blank;
}
// A cell holds only an index into the builder's style list. A position past the end uses the index
// of a default-built cell.
const xlsx::CellStyle& styleAt(const xlsx::SheetBuilder& s, int row, int column) {
  return s.styles()[at(s, row, column).style];
}
// The cast gives the signed type that style colours are compared in, where -1 stands for no fill.
// The index must be one the palette has, since the result is dereferenced unchecked.
std::int32_t palette(int index) {
  return static_cast<std::int32_t>(xlsx::paletteColor(index)->value());
}

TEST(BlankLayouts, OwnRecordHeadingsAndStyle) {
  xlsx::SheetBuilder s("Sheet1");
  buildOwnRecordLayout(s);
  const std::vector<std::string> headings{
      "Documents Type", "GSTIN of Supplier", "Name of Supplier", "Invoice No",   "Invoice Date",
      "Taxable Amt",    "Integrated Tax",    "Central Tax",      "State/UT tax", "CESS Amt"};
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(at(s, 0, c).text, headings[c]);
    const xlsx::CellStyle& st = styleAt(s, 0, c);
    EXPECT_EQ(st.fill, palette(15));
    EXPECT_EQ(st.fontColor, palette(1));
    EXPECT_TRUE(st.bold && st.wrap);
    EXPECT_EQ(st.fontName, "Calibri");
    EXPECT_EQ(st.fontSize, 11);
    EXPECT_EQ(st.horizontal, 2);
    EXPECT_EQ(st.vertical, 2);
    EXPECT_TRUE(styleAt(s, 1, c).wrap);
  }
  // Column 10 is the first past the ten headings, so an eleventh would fail here.
  EXPECT_EQ(at(s, 0, 10).kind, xlsx::BuiltCell::Kind::Blank);
  // The whole map is compared, so a width set on any of columns 5 to 9 would fail too.
  EXPECT_EQ(s.columnWidths(), (std::map<int, double>{{0, 10}, {1, 15}, {2, 25}, {3, 20}, {4, 20}}));
  EXPECT_EQ(s.rowHeights(), (std::map<int, double>{{0, 35}}));
  EXPECT_TRUE(s.merges().empty());
}

TEST(BlankLayouts, Gstr2TitleRowsGroupsAndHeadings) {
  xlsx::SheetBuilder s("Sheet1");
  buildGstr2Layout(s);
  EXPECT_EQ(at(s, 0, 0).text, "Goods And Service Tax - GSTR2A");
  EXPECT_EQ(at(s, 3, 0).text, "Taxable inward supplies received from registered person");
  EXPECT_EQ(at(s, 4, 1).text, "Trade Legal Name of");
  EXPECT_EQ(at(s, 4, 2).text, "Invoice Detail");
  EXPECT_EQ(at(s, 4, 7).text, "Supply Attract");
  EXPECT_EQ(at(s, 4, 10).text, "Tax Amount");
  EXPECT_EQ(at(s, 4, 14).text, "Counter Party");
  EXPECT_EQ(at(s, 5, 10).text, "Integrrated Tax");
  EXPECT_EQ(at(s, 5, 15).text, "Documents Type");
  // Asserted rather than expected, because the next line indexes the first merge.
  ASSERT_EQ(s.merges().size(), 4u);
  const xlsx::CellRange& title = s.merges()[0];
  EXPECT_EQ(std::tie(title.firstRow, title.firstColumn, title.lastRow, title.lastColumn),
            std::make_tuple(0, 0, 2, 14));
  // Title: white bold Arial 22 on dark blue, centred; P1 bold 22 without the fill.
  EXPECT_EQ(styleAt(s, 0, 0).fill, palette(11));
  EXPECT_EQ(styleAt(s, 0, 0).fontColor, palette(2));
  EXPECT_EQ(styleAt(s, 0, 0).fontSize, 22);
  EXPECT_EQ(styleAt(s, 0, 0).horizontal, 3);
  // The title merge ends at column 14, so column 15 (P) lies outside the blue band.
  EXPECT_EQ(styleAt(s, 0, 15).fill, -1);
  EXPECT_TRUE(styleAt(s, 0, 15).bold);
  EXPECT_EQ(styleAt(s, 3, 5).fill, palette(15));
  EXPECT_EQ(styleAt(s, 3, 15).fill, -1);
  EXPECT_EQ(styleAt(s, 4, 3).fill, palette(11));
  EXPECT_EQ(styleAt(s, 4, 15).fill, -1);
  EXPECT_TRUE(styleAt(s, 4, 15).wrap);
  // Column headings green, some dark blue; white, left, wrapped.
  for (int c = 0; c < 16; ++c) {
    // Blue falls on columns 3, 5, 6, 7 and 14; the other eleven are green.
    const bool blue = c == 3 || (c >= 5 && c <= 7) || c == 14;
    EXPECT_EQ(styleAt(s, 5, c).fill, palette(blue ? 11 : 10)) << c;
    EXPECT_EQ(styleAt(s, 5, c).fontColor, palette(2));
    EXPECT_EQ(styleAt(s, 5, c).horizontal, 2);
    EXPECT_TRUE(styleAt(s, 5, c).wrap && styleAt(s, 5, c).bold);
  }
  EXPECT_EQ(s.columnWidths(), (std::map<int, double>{{0, 20}, {1, 35}, {2, 20}}));
  EXPECT_EQ(s.rowHeights(), (std::map<int, double>{{4, 35}, {5, 35}}));
}

TEST(BlankLayouts, SavedWorkbooksReadBack) {
  test::TempFolder f;
  // A name without an extension gains .xlsx, while one that already has it is kept as given.
  const std::string own = writeOwnRecordLayout((f / "own").string());
  EXPECT_EQ(own, (f / "own.xlsx").string());
  const std::string portal = writeGstr2Layout((f / "portal.xlsx").string());
  EXPECT_EQ(portal, (f / "portal.xlsx").string());
  auto firstTexts = [](const std::string& path) {
    auto book = sheet::Workbook::open(path);
    EXPECT_EQ(book->sheetNames(), std::vector<std::string>{"Sheet1"});
    std::vector<std::string> texts;
    book->readRows(1, [&](const sheet::SheetRow& row) {
      texts.push_back(std::to_string(row.number) + ":" + row.cells.at(0).text);
      return true;
    });
    return texts;
  };
  EXPECT_EQ(firstTexts(own), std::vector<std::string>{"1:Documents Type"});
  // Rows 2 and 3 are absent, but row 5 comes back with an empty first text because its headings
  // start in column B.
  EXPECT_EQ(firstTexts(portal),
            (std::vector<std::string>{"1:Goods And Service Tax - GSTR2A",
                                      "4:Taxable inward supplies received from registered person",
                                      "5:", "6:GSTIN of Supplier"}));
  // The parent folder is never created, so the save must throw.
  EXPECT_THROW(writeGstr2Layout((f / "missing" / "x").string()), std::exception);
}

}  // namespace
}  // namespace hx::shell
