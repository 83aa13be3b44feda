/*
 * Writes .xlsx packages into a temporary folder, opens them with Workbook::open and checks the
 * rows that come back. Ordinary workbooks come from libxlsxwriter; other layouts are hand-written
 * XML zipped by writeZip, either as a full set of parts or as one sheet wrapped by minimalXlsx.
 * Whole sheets are read with readAllRows, while the early stops call readRows directly, whose
 * callback ends the reading by returning false. Each TempDir is declared before the workbook
 * opened from it, so the workbook is destroyed before its folder.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "common/sheet/workbook.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

using test::readAllRows;
using test::texts;

// Every kind of cell as libxlsxwriter writes it, on the second of three sheets.
std::string writeKindsWorkbook(const test::TempDir& dir) {
  const std::string path = dir.file("kinds.xlsx");
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* readme = workbook_add_worksheet(wb, "Read me");
  lxw_worksheet* b2b = workbook_add_worksheet(wb, "B2B");
  workbook_add_worksheet(wb, "Empty");
  worksheet_write_string(readme, 0, 0, "hidden but counted", nullptr);
  worksheet_hide(readme);
  // libxlsxwriter makes the first sheet active by default, and that one is hidden here. Activating
  // the second also gives activeSheet() something other than 1 to report.
  worksheet_activate(b2b);
  lxw_format* dmy = workbook_add_format(wb);
  format_set_num_format(dmy, "dd/mm/yyyy");
  lxw_format* builtinDate = workbook_add_format(wb);
  // Format 14 is built in and referred to by its number, so the reader has to know it as a date
  // without a format code; the dmy format above is recognised by its code instead.
  format_set_num_format_index(builtinDate, 14);
  lxw_format* text = workbook_add_format(wb);
  format_set_num_format(text, "@");
  worksheet_write_string(b2b, 0, 0, "27AAACR5055K1Z7", nullptr);
  worksheet_write_number(b2b, 0, 1, 123456789012345, nullptr);
  worksheet_write_number(b2b, 0, 2, 44287, dmy);
  worksheet_write_number(b2b, 0, 3, 44287, builtinDate);
  // The same serial under the text format "@" must stay "44287" and not turn into a date.
  worksheet_write_number(b2b, 0, 4, 44287, text);
  worksheet_write_boolean(b2b, 0, 5, 1, nullptr);
  // The library does not calculate formulas, so the last argument is the cached result that the
  // reader finds in the cell.
  worksheet_write_formula_num(b2b, 0, 6, "=1+1", nullptr, 2);
  worksheet_write_formula_str(b2b, 0, 7, "=\"a\"&\"b\"", nullptr, "ab");
  worksheet_write_string(b2b, 4, 23, "=SUM(A1) \u00a0", nullptr);  // X5, after empty rows
  worksheet_write_number(b2b, 999, 0, 1234.56, nullptr);
  worksheet_write_blank(b2b, 1000, 0, dmy);  // a styled blank is no value
  workbook_close(wb);
  return path;
}

TEST(XlsxReader, ReadsKindsFormatsAndSheetsOfAWrittenWorkbook) {
  test::TempDir dir;
  auto book = Workbook::open(writeKindsWorkbook(dir));
  EXPECT_EQ(book->sheetCount(), 3);
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{"Read me", "B2B", "Empty"}));
  EXPECT_EQ(book->activeSheet(), 2);
  EXPECT_FALSE(book->date1904());
  const auto rows = readAllRows(*book, 2);
  // Rows 1, 5 and 1000 hold values; neither the gaps between them nor the styled blank in row 1001
  // delivers a row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].number, 1);
  EXPECT_EQ(texts(rows[0]),
            (std::vector<std::string>{"27AAACR5055K1Z7", "123456789012345", "01-04-2021",
                                      "01-04-2021", "44287", "TRUE", "2", "ab"}));
  EXPECT_EQ(rows[0].cells[2].format, FormatKind::Date);
  EXPECT_EQ(rows[0].cells[4].format, FormatKind::Text);
  EXPECT_EQ(rows[0].cells[5].kind, CellKind::Boolean);
  EXPECT_EQ(rows[0].cells[7].kind, CellKind::Text);
  EXPECT_EQ(rows[1].number, 5);
  // Cells run from column A to the last one with a value, so X5 arrives at index 23 behind 23
  // empty cells.
  ASSERT_EQ(rows[1].cells.size(), 24u);
  EXPECT_EQ(rows[1].cells[0].kind, CellKind::Empty);
  EXPECT_EQ(rows[1].cells[23].text, "=SUM(A1) \u00a0");
  EXPECT_EQ(rows[2].number, 1000);
  EXPECT_EQ(texts(rows[2]), std::vector<std::string>{"1234.56"});
  // A hidden sheet can still be read by its number. Sheet 3 exists but has no rows, which is no
  // error, while 4 and 0 lie outside the range 1 to 3 and throw.
  EXPECT_EQ(readAllRows(*book, 1).size(), 1u);
  EXPECT_TRUE(readAllRows(*book, 3).empty());
  EXPECT_THROW(readAllRows(*book, 4), SheetError);
  EXPECT_THROW(readAllRows(*book, 0), SheetError);
}

TEST(XlsxReader, StopsWhenTheCallbackSaysSoAndReportsProgress) {
  test::TempDir dir;
  auto book = Workbook::open(writeKindsWorkbook(dir));
  int seen = 0;
  std::int64_t lastDone = 0, lastTotal = 0;
  // The callback returns true for row 1 and false for row 5, so row 1000 is not delivered and seen
  // stays at 2.
  book->readRows(
      2, [&](const SheetRow&) { return ++seen < 2; },
      [&](std::int64_t done, std::int64_t total) {
        lastDone = done;
        lastTotal = total;
      });
  EXPECT_EQ(seen, 2);
  EXPECT_GT(lastTotal, 0);
  // Reading ended early, so the progress need not have reached the total; it just may not pass it.
  EXPECT_LE(lastDone, lastTotal);
}

// Parts under other paths, prefixed elements, rows and cells without references, inline and
// rich strings, cached formula texts, errors, ISO date cells, the 1904 system.
TEST(XlsxReader, HandlesWhatOtherGeneratorsWrite) {
  const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Positions missing here follow from the element before: the first two rows are 1 and 2, the
  // cells after C2 are D2 to G2, and the row after r="10" is 11. The empty B10 holds a place but
  // no value.
  const std::string sheet =
      "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<x:sheetData>"
      "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c><x:c t=\"s\"><x:v>1</x:v></x:c>"
      "<x:c t=\"inlineStr\"><x:is><x:r><x:t>in</x:t></x:r><x:r><x:t xml:space=\"preserve\">"
      " line</x:t></x:r></x:is></x:c></x:row>"
      "<x:row><x:c r=\"C2\" t=\"str\"><x:f>A1&amp;B1</x:f><x:v>A &amp; B "
      "&#8377;&#x20B9;</x:v></x:c>"
      "<x:c t=\"e\"><x:v>#N/A</x:v></x:c><x:c s=\"1\"><x:v>42825</x:v></x:c>"
      "<x:c t=\"d\"><x:v>2021-04-01T00:00:00</x:v></x:c>"
      "<x:c><x:v><![CDATA[7]]></x:v></x:c></x:row>"
      "<x:row r=\"10\"><x:c r=\"B10\"/><x:c r=\"C10\" t=\"n\"><x:v>1.5E+3</x:v></x:c></x:row>"
      "<x:row><x:c t=\"b\"><x:v>0</x:v></x:c></x:row>"
      "</x:sheetData></x:worksheet>";
  // The second entry is split into two runs that join to "rich"; its phonetic reading must not be
  // added to the value.
  const std::string strings =
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<si><t>plain</t></si>"
      "<si><r><rPr><b/></rPr><t>ri</t></r><r><t>ch</t></r><rPh><t>PHONETIC</t></rPh></si></sst>";
  // A cell's s attribute is an index into cellXfs, so s="1" leads to format 164, whose backslashes
  // merely escape the dashes of a date pattern.
  const std::string styles =
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd\\-mm\\-yyyy\"/></numFmts>"
      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
  // A target with a leading slash starts at the package root; others are relative to the folder of
  // main.xml. So "parts/../data/s%201.xml" has to be resolved and unescaped to reach "book/data/s
  // 1.xml".
  test::Parts parts = {
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"r\" Type=\"" +
           relNs +
           "/officeDocument\" Target=\"/book/main.xml\"/>"
           "</Relationships>"},
      {"book/main.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"" +
           relNs +
           "\"><workbookPr date1904=\"true\"/>"
           "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
           "<sheet name=\"Chart\" sheetId=\"2\" r:id=\"c\"/><sheet name=\"Data\" sheetId=\"1\" "
           "r:id=\"d\"/>"
           "</sheets></workbook>"},
      {"book/_rels/main.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"d\" Type=\"" +
           relNs +
           "/worksheet\" Target=\"parts/../data/s%201.xml\"/>"
           "<Relationship Id=\"c\" Type=\"" +
           relNs +
           "/chartsheet\" Target=\"data/chart.xml\"/>"
           "<Relationship Id=\"s\" Type=\"" +
           relNs +
           "/sharedStrings\" Target=\"strings.xml\"/>"
           "<Relationship Id=\"t\" Type=\"" +
           relNs +
           "/styles\" Target=\"/book/styles.xml\"/>"
           "</Relationships>"},
      {"book/data/s 1.xml", sheet},
      {"book/data/chart.xml", "<chartsheet/>"},
      {"book/strings.xml", strings},
      {"book/styles.xml", styles}};
  test::TempDir dir;
  test::writeZip(dir.file("other.xlsx"), parts);
  auto book = Workbook::open(dir.file("other.xlsx"));
  // Order follows the sheets element of the workbook part, not the relationships, which list the
  // data sheet first.
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{"Chart", "Data"}));
  // activeTab counts from 0 and activeSheet() from 1.
  EXPECT_EQ(book->activeSheet(), 2);
  EXPECT_TRUE(book->date1904());
  // The chart sheet keeps its number but has no rows to give.
  EXPECT_TRUE(readAllRows(*book, 1).empty());
  const auto rows = readAllRows(*book, 2);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"plain", "rich", "in line"}));
  EXPECT_EQ(rows[1].number, 2);
  // The styled cell holds 42825, which in the 1904 system is the same day as 44287 in the 1900
  // system (42825 + 1462). The ISO date next to it must come out as that day too.
  EXPECT_EQ(texts(rows[1], true), (std::vector<std::string>{"", "", "A & B \u20b9\u20b9", "#N/A",
                                                            "01-04-2021", "01-04-2021", "7"}));
  EXPECT_EQ(rows[1].cells[3].kind, CellKind::Error);
  EXPECT_EQ(rows[2].number, 10);
  EXPECT_EQ(texts(rows[2]), (std::vector<std::string>{"", "", "1500"}));
  EXPECT_EQ(rows[3].number, 11);
  EXPECT_EQ(texts(rows[3]), std::vector<std::string>{"FALSE"});
}

// One cell of each type attribute and value branch, in both date systems.
TEST(XlsxReader, EachCellTypeInBothDateSystems) {
  const std::string in1904 = "<workbookPr date1904=\"1\"/>";
  // Texts such as "0045" must keep their leading zeros, whether they come from a formula or an
  // inline string. An ISO date is expected as a Number cell, not as text.
  const struct {
    std::string workbookPr;
    const char* cell;
    CellKind kind;
    const char* text;
  } cases[] = {
      {"", "<c t=\"b\"><v>1</v></c>", CellKind::Boolean, "TRUE"},
      {"", "<c t=\"b\"><v>true</v></c>", CellKind::Boolean, "TRUE"},
      {"", "<c t=\"b\"><v>0</v></c>", CellKind::Boolean, "FALSE"},
      {"", "<c t=\"b\"><v>false</v></c>", CellKind::Boolean, "FALSE"},
      {"", "<c t=\"d\"><v>2021-04-01T00:00:00</v></c>", CellKind::Number, "01-04-2021"},
      {"", "<c t=\"d\"><v>2024-02-29</v></c>", CellKind::Number, "29-02-2024"},
      {in1904, "<c t=\"d\"><v>2021-04-01T00:00:00</v></c>", CellKind::Number, "01-04-2021"},
      {"", "<c t=\"n\"><v>-0.5</v></c>", CellKind::Number, "-0.5"},
      {"", "<c t=\"e\"><v>#DIV/0!</v></c>", CellKind::Error, "#DIV/0!"},
      {"", "<c t=\"str\"><f>A2</f><v>0045</v></c>", CellKind::Text, "0045"},
      {"", "<c t=\"inlineStr\"><is><t>0045</t></is></c>", CellKind::Text, "0045"},
      {"", "<c t=\"s\"><v>0</v></c>", CellKind::Text, "shared"},
  };
  test::TempDir dir;
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a file name of its own, so no package is written over an earlier one.
    const std::string path = dir.file("cell" + std::to_string(n++) + ".xlsx");
    test::writeZip(path, test::minimalXlsx(test::sheetXml(std::string("<row>") + c.cell + "</row>"),
                                           "<sst><si><t>shared</t></si></sst>", {}, c.workbookPr));
    auto book = Workbook::open(path);
    const auto rows = readAllRows(*book, 1);
    ASSERT_EQ(rows.size(), 1u) << c.cell;
    ASSERT_EQ(rows[0].cells.size(), 1u) << c.cell;
    EXPECT_EQ(rows[0].cells[0].kind, c.kind) << c.cell;
    // The workbook's own date system is passed on, so an ISO date has to become a serial of that
    // system: 2021-04-01 is 44287 in the one and 42825 in the other, and both show 01-04-2021.
    EXPECT_EQ(displayText(rows[0].cells[0], ColumnFormat::Keep, book->date1904()), c.text)
        << c.cell << c.workbookPr;
  }
}

// The string table is read beside the sheet: rows that arrive first wait for it, in order.
// Literal line ends are read as XML reads them (CR LF and a lone CR become LF) before Excel's
// _x000D_ escape is decoded, in inline and shared strings alike; a character reference stays.
TEST(XlsxReader, LineEndsInTextAreReadAsXmlReadsThem) {
  // The lambda is called at once with a text holding both an escaped and a literal CR. Decoding
  // the escape first would leave CR CR LF, which XML line-end handling turns into two line feeds
  // instead of the expected CR LF.
  const std::string inlineCell = [](const std::string& t) {
    return "<c t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
  }("A_x000D_\r\nB");
  const std::string data = "<row>" + inlineCell +
                           "<c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
                           "<c t=\"s\"><v>2</v></c><c t=\"s\"><v>3</v></c></row>";
  // These cover the escape, a lone CR in the middle and at the very end, a CDATA section, and a
  // character reference whose CR must survive while the literal CR LF behind it shrinks to LF.
  const std::string sst =
      "<sst><si><t>C_x000D_\r\nD</t></si><si><t>E\rF\r</t></si>"
      "<si><t><![CDATA[G\r\nH]]></t></si><si><t>I&#13;\r\nJ</t></si></sst>";
  test::TempDir dir;
  test::writeZip(dir.file("crlf.xlsx"), test::minimalXlsx(test::sheetXml(data), sst));
  auto book = Workbook::open(dir.file("crlf.xlsx"));
  const auto rows = readAllRows(*book, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(texts(rows[0]),
            (std::vector<std::string>{"A\r\nB", "C\r\nD", "E\nF\n", "G\nH", "I\r\nJ"}));
}

TEST(XlsxReader, SharedStringsReadBesideTheSheetKeepRowOrder) {
  // The table is far larger than the sheet, so that rows are likely to be parsed before the
  // strings they need are there.
  constexpr int kStrings = 300000, kRows = 2000;
  std::string sst = "<sst>";
  for (int i = 0; i < kStrings; ++i) sst += "<si><t>s" + std::to_string(i) + "</t></si>";
  sst += "</sst>";
  std::string data;
  for (int r = 1; r <= kRows; ++r) {
    // Row 1 asks for s299999, the last string, and row 2000 for s298000, so even the first row
    // needs the table read to its end.
    data += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>" + std::to_string(kStrings - r) +
            "</v></c><c><v>" + std::to_string(r) + "</v></c></row>";
  }
  test::TempDir dir;
  test::writeZip(dir.file("sst.xlsx"), test::minimalXlsx(test::sheetXml(data), sst));
  auto book = Workbook::open(dir.file("sst.xlsx"));
  const auto rows = readAllRows(*book, 1);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
  for (int r = 1; r <= kRows; ++r) {
    // The row number in column B shows a row out of order even where its string is right.
    ASSERT_EQ(texts(rows[r - 1]),
              (std::vector<std::string>{"s" + std::to_string(kStrings - r), std::to_string(r)}));
  }
  auto again = Workbook::open(dir.file("sst.xlsx"));
  int seen = 0;
  // The tenth row returns false; an eleventh would push the count past 10.
  again->readRows(1, [&](const SheetRow&) { return ++seen < 10; });
  EXPECT_EQ(seen, 10);
}

}  // namespace
}  // namespace hx::sheet
