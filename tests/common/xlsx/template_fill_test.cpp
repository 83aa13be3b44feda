/*
 * Checks filling an existing workbook: the fixture builds a small template, TemplateFiller puts
 * values into it and saves it under another name, and the result is read back. Values are compared
 * through the workbook reader, while styles, column widths and panes are read from the package's
 * XML. Sheets are numbered from 1. Separate tests pin the XML written for text cells and the
 * requests that must throw.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <random>

#include "common/sheet/workbook.h"
#include "common/xlsx/cell_xml.h"
#include "common/xlsx/template_filler.h"
#include "common/xlsx/workbook_writer.h"
#include "tests/support/package_reader.h"

namespace hx::xlsx {
namespace {

namespace fs = std::filesystem;

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    std::random_device rd;
    // The random suffix keeps tests that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("hx_tpl_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~TemplateTest() override { fs::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // A cover sheet and a section sheet with styled headings in rows 5-6 and a styled row 7.
  std::string writeTemplate() {
    WorkbookWriter book;
    SheetBuilder& cover = book.addSheet("Cover");
    cover.text("B2", "GSTIN");
    cover.text("D3", "Year");
    SheetBuilder& b2b = book.addSheet("B2B");
    b2b.text("A5", "GSTIN of Supplier");
    b2b.text("C6", "Invoice No");
    b2b.fillIndex("A5:C6", 11);
    b2b.fontColorIndex("A5:C6", 2);
    b2b.bold("A5:C6");
    // B7 gets a fill but no text, so the filled rows begin on a styled empty cell; its colour
    // reads back as FFFFFF99, alpha first.
    b2b.fill("B7:B7", ui::rgb(255, 255, 153));
    b2b.columnWidth("A:A", 20);
    b2b.freezePanes("A7");
    book.addSheet("Notes").text("A1", "left as it is");
    return book.save(file("COMBINE.XLSX"));
  }

  fs::path dir_;
};

// Each inner vector holds the row number, then the cells from column A on. Gaps before a cell come
// back as empty strings, so a row 2 with only B2 and C2 gives "2", "", then the two texts.
std::vector<std::vector<std::string>> sheetTexts(sheet::Workbook& book, int sheet) {
  std::vector<std::vector<std::string>> out;
  book.readRows(sheet, [&](const sheet::SheetRow& row) {
    std::vector<std::string> t{std::to_string(row.number)};
    for (const auto& c : row.cells) t.push_back(displayText(c));
    out.push_back(t);
    return true;
  });
  return out;
}

// The uncompressed size of a part of the package at `path`.
zip_uint64_t partSize(const std::string& path, const char* part) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  zip_stat_t st;
  // Testing z first keeps zip_stat away from an archive that did not open; the 0 returned then
  // fails the caller's size assertion.
  const bool found = z && zip_stat(z, part, 0, &st) == 0;
  if (z) zip_discard(z);
  return found ? st.size : 0;
}

TEST_F(TemplateTest, FillKeepsHeadingsStylesAndOtherSheets) {
  const std::string tpl = writeTemplate();
  TemplateFiller filler(tpl);
  ASSERT_EQ(filler.sheetCount(), 3);
  filler.setCell(1, "C2", FillValue::ofText("27AAACR5055K1Z7"));
  filler.setCell(1, "E3", FillValue::ofText("2019-2020"));
  // The three rows differ in length and land on rows 7 to 9. The default FillValue leaves B8 empty
  // without shifting the number out of C8, and the trailing space, the control character and the
  // literal _x0041_ must all survive the round trip.
  filler.setRows(2, 7,
                 {{FillValue::ofText("29AABCT1332L1ZV"), FillValue::ofText("0045 "),
                   FillValue::ofNumber(1234.5)},
                  {FillValue::ofText("=SUM(A1)"), FillValue{}, FillValue::ofNumber(-0.1)},
                  {FillValue::ofText("a\x01<b>&_x0041_")}});
  filler.setActiveSheet(2);
  const std::string out = filler.save(file("27AAACR5055K1Z7_2019-2020_COMBINE"));
  EXPECT_EQ(out, file("27AAACR5055K1Z7_2019-2020_COMBINE.xlsx"));

  auto book = sheet::Workbook::open(out);
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{"Cover", "B2B", "Notes"}));
  EXPECT_EQ(book->activeSheet(), 2);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(sheetTexts(*book, 1),
            (Rows{{"2", "", "GSTIN", "27AAACR5055K1Z7"}, {"3", "", "", "", "Year", "2019-2020"}}));
  EXPECT_EQ(sheetTexts(*book, 2), (Rows{{"5", "GSTIN of Supplier"},
                                        {"6", "", "", "Invoice No"},
                                        {"7", "29AABCT1332L1ZV", "0045 ", "1234.5"},
                                        {"8", "=SUM(A1)", "", "-0.1"},
                                        {"9", "a\x01<b>&_x0041_"}}));
  EXPECT_EQ(sheetTexts(*book, 3), (Rows{{"1", "left as it is"}}));

  test::PackageReader pkg(out);
  const std::string sheet2 = "xl/worksheets/sheet2.xml";
  EXPECT_EQ(pkg.look(sheet2, "A5").fill, "FF000080");
  EXPECT_TRUE(pkg.look(sheet2, "C6").bold);
  EXPECT_EQ(pkg.look(sheet2, "B7").fill, "FFFFFF99") << "a template cell keeps its style";
  // Text that begins with an equals sign must stay text: a formula element here would make Excel
  // calculate it.
  EXPECT_FALSE(pkg.cell(sheet2, "A8").child("f"));
  auto ws = pkg.part(sheet2).child("worksheet");
  EXPECT_NEAR(ws.child("cols").child("col").attribute("width").as_double(), 20.71, 0.01);
  EXPECT_EQ(
      std::string(
          ws.child("sheetViews").child("sheetView").child("pane").attribute("topLeftCell").value()),
      "A7");
  EXPECT_TRUE(ws.child("sheetViews").child("sheetView").attribute("tabSelected").as_bool());
  // The first sheet must not stay selected beside the new active one, because Excel groups
  // selected sheets and an edit would reach both.
  EXPECT_FALSE(pkg.part("xl/worksheets/sheet1.xml")
                   .child("worksheet")
                   .child("sheetViews")
                   .child("sheetView")
                   .attribute("tabSelected")
                   .as_bool());
  EXPECT_TRUE(fs::exists(tpl)) << "the template is only read";
}

// A sheet filled past a megabyte is deflated by the workers and stored as it is: every row reads
// back, its CRC checked by the reader.
TEST_F(TemplateTest, LargeFilledSheetReadsBackWhole) {
  constexpr int kRows = 40000;
  const auto rowOf = [](int i) {
    return std::vector<FillValue>{FillValue::ofText("29AABCT1332L1ZV"),
                                  FillValue::ofText("INV/" + std::to_string(i)),
                                  FillValue::ofNumber(i * 0.25)};
  };
  TemplateFiller filler(writeTemplate());
  filler.setRowSource(2, 7, [&](const RowSink& sink) {
    for (int i = 0; i < kRows; ++i) sink(rowOf(i));
  });
  const std::string out = filler.save(file("large"));
  // The bound is 2,097,152 bytes uncompressed, about 52 for each of the 40,000 rows, so the test
  // fails if the sheet is too small to exercise the large path.
  ASSERT_GT(partSize(out, "xl/worksheets/sheet2.xml"), 1u << 21);

  auto book = sheet::Workbook::open(out);
  int rows = 0;
  book->readRows(2, [&](const sheet::SheetRow& row) {
    // Skips the headings in rows 5 and 6; row 7 then maps to i = 0 and row 40006 to i = 39999.
    if (row.number < 7) return true;
    const int i = row.number - 7;
    EXPECT_EQ(displayText(row.cells.at(1)), "INV/" + std::to_string(i));
    // Multiples of a quarter are exact in binary, so the doubles can be compared without a
    // tolerance.
    EXPECT_EQ(row.cells.at(2).number, i * 0.25);
    ++rows;
    return true;
  });
  EXPECT_EQ(rows, kRows);
  EXPECT_EQ(sheetTexts(*book, 3), (std::vector<std::vector<std::string>>{{"1", "left as it is"}}));
}

// A text cell as copied rows write it: plain text as it stands, the rest escaped the way Excel
// reads it back.
TEST(CellXml, TextCellsReadBackAsTheirText) {
  const struct {
    const char* text;
    const char* xml;
  } cases[] = {
      {"INV/2024-25/001", "<t>INV/2024-25/001</t>"},
      {" 0045 ", "<t xml:space=\"preserve\"> 0045 </t>"},
      {"A_x0041_", "<t>A_x005F_x0041_</t>"},
      {"a_b", "<t>a_b</t>"},
      {"R&D <Pvt> Ltd", "<t>R&amp;D &lt;Pvt&gt; Ltd</t>"},
      {"a\x01z", "<t>a_x0001_z</t>"},
      {"Tab\tEnd", "<t>Tab\tEnd</t>"},
      {"\xE2\x82\xB9 5", "<t>\xE2\x82\xB9 5</t>"},
  };
  for (const auto& c : cases) {
    std::string out;
    // The output starts inside a cell tag that the caller has already opened, and it closes that
    // cell itself.
    appendCellValueXml(out, "", FillValue::ofText(c.text), SpaceMark::WhereNeeded);
    EXPECT_EQ(out, std::string(" t=\"inlineStr\"><is>") + c.xml + "</is></c>") << c.text;
  }
}

TEST_F(TemplateTest, BadRequestsAndMissingTemplatesAreErrors) {
  EXPECT_THROW(TemplateFiller(file("missing.xlsx")), sheet::SheetError);
  TemplateFiller filler(writeTemplate());
  EXPECT_THROW(filler.setCell(4, "C2", FillValue::ofText("x")), sheet::SheetError);
  EXPECT_THROW(filler.setCell(1, "C", FillValue::ofText("x")), sheet::SheetError);
  EXPECT_THROW(filler.setActiveSheet(0), sheet::SheetError);
  EXPECT_THROW(filler.save(file("no/such/folder/out")), sheet::SheetError);
  // A failed save must not create the missing parent folders either.
  EXPECT_FALSE(fs::exists(file("no")));
}

}  // namespace
}  // namespace hx::xlsx
