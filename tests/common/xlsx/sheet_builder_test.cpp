#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "common/sheet/workbook.h"
#include "common/xlsx/palette.h"
#include "common/xlsx/style_rules.h"
#include "common/xlsx/workbook_writer.h"
#include "tests/support/package_reader.h"

namespace hx::xlsx {
namespace {

const std::string kSheet1 = "xl/worksheets/sheet1.xml";

class BuilderTest : public ::testing::Test {
 protected:
  BuilderTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("hx_xlsx_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~BuilderTest() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(BuilderTest, ValuesComeBackWithTheirKinds) {
  WorkbookWriter book;
  SheetBuilder& s = book.addSheet("Bulk Result");
  s.text("A1", "=SUM(A1)");
  s.text("B1", "0045");
  s.number("C1", 123456789012345);
  s.number("D1", -1234.56);
  s.text("E1", "\u00a0GST-1 \u20b9");
  s.number("F1", 44287);
  s.numberFormat("F1:F1", "dd-mm-yyyy");
  s.fill("A3:B3", ui::rgb(0, 205, 0));  // styled blanks
  book.addSheet("Matched").text(6, 0, "27AAACR5055K1Z7");
  book.addSheet("Empty");
  book.setActiveSheet(2);
  const std::string path = book.save(file("kinds"));
  EXPECT_EQ(path, file("kinds.xlsx"));

  auto wb = sheet::Workbook::open(path);
  EXPECT_EQ(wb->sheetNames(), (std::vector<std::string>{"Bulk Result", "Matched", "Empty"}));
  EXPECT_EQ(wb->activeSheet(), 2);
  std::vector<sheet::SheetRow> rows;
  wb->readRows(1, [&](const sheet::SheetRow& r) {
    rows.push_back(r);
    return true;
  });
  ASSERT_EQ(rows.size(), 1u);
  std::vector<std::string> texts;
  for (const auto& c : rows[0].cells) texts.push_back(displayText(c));
  EXPECT_EQ(texts, (std::vector<std::string>{"=SUM(A1)", "0045", "123456789012345", "-1234.56",
                                             "\u00a0GST-1 \u20b9", "01-04-2021"}));
  EXPECT_EQ(rows[0].cells[0].kind, sheet::CellKind::Text);
  EXPECT_EQ(rows[0].cells[2].kind, sheet::CellKind::Number);

  test::PackageReader pkg(path);
  EXPECT_FALSE(pkg.cell(kSheet1, "A1").child("f")) << "text is never a formula";
  EXPECT_TRUE(pkg.cell(kSheet1, "B3")) << "a styled blank cell is written";
  EXPECT_FALSE(pkg.cell(kSheet1, "B3").child("v"));
}

TEST_F(BuilderTest, EachOperationChangesOnlyItsOwnAttribute) {
  WorkbookWriter book;
  SheetBuilder& s = book.addSheet("Sheet1");
  s.text("A3", "Bulk Result Reconciliation - GSTR2A");
  s.fill("A3:Q3", ui::rgb(51, 51, 153));
  s.bold("A3:Q3");
  s.fontName("A3:Q3", "ARIAL");
  s.fontSize("A3:Q3", 18);
  s.fontColorIndex("A3:X3", 2);
  s.horizontalAlign("A3:A3", 2);
  s.verticalAlign("A3:A3", 2);
  s.border("A3:Q3", 2);
  s.fillIndex("A6:P6", 15);
  s.border("A6:X6", 3);
  s.wrap("A6:X6");
  s.horizontalAlign("A6:X6", 3);
  s.numberFormat("W7:W9", "dd-mm-yyyy");
  s.fillIndex("A9:A9", 1);  // black is a colour, not the absence of one
  s.fontColorIndex("B9:B9", 1);
  const std::string path = book.save(file("styles.xlsx"));

  test::PackageReader pkg(path);
  const auto a3 = pkg.look(kSheet1, "A3");
  EXPECT_TRUE(a3.bold);
  EXPECT_EQ(a3.fontName, "ARIAL");
  EXPECT_EQ(a3.fontSize, 18);
  EXPECT_EQ(a3.fontColor, "FFFFFFFF");
  EXPECT_EQ(a3.fill, "FF333399");
  EXPECT_EQ(a3.border, "thin");
  EXPECT_EQ(a3.horizontal, "left");
  EXPECT_EQ(a3.vertical, "center");
  const auto b3 = pkg.look(kSheet1, "B3");  // same range operations, no alignment
  EXPECT_TRUE(b3.bold);
  EXPECT_EQ(b3.fill, "FF333399");
  EXPECT_EQ(b3.horizontal, "");
  const auto r3 = pkg.look(kSheet1, "R3");  // only the white font reached it
  EXPECT_FALSE(r3.bold);
  EXPECT_EQ(r3.fontColor, "FFFFFFFF");
  EXPECT_EQ(r3.fill, "");
  const auto a6 = pkg.look(kSheet1, "A6");
  EXPECT_EQ(a6.fill, "FFC0C0C0");
  EXPECT_EQ(a6.border, "medium");
  EXPECT_TRUE(a6.wrap);
  EXPECT_EQ(a6.horizontal, "center");
  EXPECT_EQ(pkg.look(kSheet1, "X6").fill, "");
  EXPECT_EQ(pkg.look(kSheet1, "W9").numberFormat, "dd-mm-yyyy");
  EXPECT_EQ(pkg.look(kSheet1, "A9").fill, "FF000000");
  EXPECT_EQ(pkg.look(kSheet1, "B9").fontColor, "FF000000");

  // One shared format per distinct style: B3..Q3 share A3's format but for its alignment.
  std::set<std::string> formats;
  for (char c = 'B'; c <= 'Q'; ++c) {
    formats.insert(pkg.cell(kSheet1, std::string(1, c) + "3").attribute("s").value());
  }
  EXPECT_EQ(formats.size(), 1u);
}

TEST_F(BuilderTest, MergesWidthsHeightsPanesAndSelection) {
  WorkbookWriter book;
  SheetBuilder& s = book.addSheet("Sheet1");
  s.text("A3", "Title");
  s.merge("A3:V4");
  s.text("C5", "Invoice No.");
  s.merge("C5:D5");
  s.columnWidth("A:A", 20);
  s.columnWidth("C5:D5", 12);
  s.rowHeight("A6:X6", 45);
  s.freezePanes("E7");
  s.select("A6");
  for (int r = 6; r < 10; ++r) s.text(r, 3, "row " + std::to_string(r + 1));
  const std::string path = book.save(file("layout.xlsx"));

  test::PackageReader pkg(path);
  auto ws = pkg.part(kSheet1).child("worksheet");
  std::set<std::string> merges;
  for (auto m : ws.child("mergeCells").children("mergeCell"))
    merges.insert(m.attribute("ref").value());
  EXPECT_EQ(merges, (std::set<std::string>{"A3:V4", "C5:D5"}));
  std::map<int, double> widths;
  for (auto c : ws.child("cols").children("col")) {
    widths[c.attribute("min").as_int()] = c.attribute("width").as_double();
  }
  EXPECT_NEAR(widths[1], 20.71, 0.01);  // Excel stores the width with its padding
  EXPECT_NEAR(widths[3], 12.71, 0.01);
  EXPECT_NEAR(widths[4], 12.71, 0.01);
  EXPECT_EQ(ws.select_node("//row[@r='6']").node().attribute("ht").as_double(), 45);
  const auto pane = ws.child("sheetViews").child("sheetView").child("pane");
  EXPECT_EQ(std::string(pane.attribute("topLeftCell").value()), "E7");
  EXPECT_EQ(pane.attribute("xSplit").as_int(), 4);
  EXPECT_EQ(pane.attribute("ySplit").as_int(), 6);
  bool selected = false;
  for (auto sel : ws.child("sheetViews").child("sheetView").children("selection")) {
    selected = selected || std::string(sel.attribute("activeCell").value()) == "A6";
  }
  EXPECT_TRUE(selected);
  EXPECT_EQ(std::string(pkg.cell(kSheet1, "D10").child("is").child("t").text().get()), "row 10");
}

TEST(Palette, ExcelIndexesToRgb) {
  const std::pair<int, ui::Rgb> cases[] = {
      {1, ui::rgb(0, 0, 0)},    {2, ui::rgb(255, 255, 255)},  {10, ui::rgb(0, 128, 0)},
      {11, ui::rgb(0, 0, 128)}, {15, ui::rgb(192, 192, 192)}, {34, ui::rgb(204, 255, 255)},
      {56, ui::rgb(51, 51, 51)}};
  for (const auto& [index, colour] : cases) EXPECT_EQ(paletteColor(index), colour) << index;
  EXPECT_FALSE(paletteColor(0));
  EXPECT_FALSE(paletteColor(57));
}

// Rules laid on in order: each sets only what its look names, a later one wins where two meet,
// and every step of a look is one entry of the style table, in the look's order (the order the
// written workbooks' cell formats follow).
TEST(StyleRules, EachLookSetsWhatItNamesInItsOrder) {
  SheetBuilder s("x");
  const StyleRule rules[] = {
      {"A1:B1", {.fillIndex = palette::kGrey, .bold = true, .horizontal = align::kLeft}},
      {"B1:C1", {.font = "Arial", .fill = ui::rgb(0, 205, 0), .horizontal = align::kCentre}},
      {"A1", {.fontColour = palette::kWhite, .border = 2, .wrap = true}},
  };
  applyStyles(s, rules);
  const auto style = [&s](int column) { return s.styles()[s.rows()[0][column].style]; };
  const auto styled = [](auto set) {
    CellStyle c;
    set(c);
    return c;
  };
  const std::int32_t grey = 0xC0C0C0, green = 0x00CD00, white = 0xFFFFFF;
  const CellStyle greyFill = styled([&](CellStyle& c) { c.fill = grey; });
  const CellStyle greyBold = styled([&](CellStyle& c) {
    c = greyFill;
    c.bold = true;
  });
  const CellStyle greyBoldLeft = styled([&](CellStyle& c) {
    c = greyBold;
    c.horizontal = align::kLeft;
  });
  EXPECT_EQ(style(0), styled([&](CellStyle& c) {
              c = greyBoldLeft;
              c.fontColor = white;
              c.border = 2;
              c.wrap = true;
            }));
  const CellStyle greenArial = styled([&](CellStyle& c) {
    c.fontName = "Arial";
    c.fill = green;
    c.horizontal = align::kCentre;
  });
  EXPECT_EQ(style(1), styled([&](CellStyle& c) {
              c = greenArial;
              c.bold = true;
            }));
  EXPECT_EQ(style(2), greenArial);
  const std::vector<CellStyle> firstSteps(s.styles().begin() + 1, s.styles().begin() + 4);
  EXPECT_EQ(firstSteps, (std::vector<CellStyle>{greyFill, greyBold, greyBoldLeft}));
}

TEST(SheetBuilder, RefusesRangesOutsideTheSheet) {
  SheetBuilder s("x");
  for (const char* bad : {"", "A0", "XFE1", "A1048577", "1A", "A1:B", "A:B"}) {
    EXPECT_THROW(s.bold(bad), sheet::SheetError) << bad;
  }
  EXPECT_THROW(s.fillIndex("A1", 99), sheet::SheetError);
  EXPECT_THROW(s.bold("A1:XFD1048576"), sheet::SheetError);
  s.merge("A3:V4");
  EXPECT_THROW(s.merge("V4:W5"), sheet::SheetError);
  EXPECT_NO_THROW(s.merge("W4:W5"));
  EXPECT_NO_THROW(s.columnWidth("A:D", 10));
}

// Texts of every length, long ones among many short ones, keep their bytes in the builder's
// own store, also when a cell's text is replaced.
TEST(SheetBuilder, TextsKeepTheirBytes) {
  SheetBuilder s("Texts");
  std::vector<std::string> expected;
  for (int r = 0; r < 30000; ++r) {
    const std::size_t length = r % 997 == 0 ? 70000 + r : (r % 5000 == 1 ? 300000 : r % 40);
    std::string text(length, static_cast<char>('a' + r % 26));
    if (!text.empty()) text.front() = '<';
    s.text(r, 1, "replaced");
    s.text(r, 1, text);
    s.number(r, 0, r);
    expected.push_back(std::move(text));
  }
  bool same = true;
  for (int r = 0; r < 30000; ++r) {
    const auto& cells = s.rows()[static_cast<std::size_t>(r)];
    same = same && cells[1].kind == BuiltCell::Kind::Text &&
           cells[1].text == expected[static_cast<std::size_t>(r)] && cells[0].number == r;
  }
  EXPECT_TRUE(same);
}

}  // namespace
}  // namespace hx::xlsx
