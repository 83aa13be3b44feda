/*
 * Feeds the workbook reader damaged, oversized and mislabelled files, and checks that it ends in a
 * SheetError with a useful message or loads what is there, in bounded time. Many files are built
 * on the spot in a TempDir: sheet markup goes through minimalXlsx and writeZip, then
 * readWholeWorkbook opens the result and reads its sheets. The damaged xls files and the fuzz
 * inputs come from the test data directory instead. An exception of another type counts as a
 * failure.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>

#include "common/sheet/workbook.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

using test::minimalXlsx;
using test::readAllRows;
using test::sheetXml;

void readWholeWorkbook(const std::string& path) {
  auto book = Workbook::open(path);
  // Sheets are numbered from 1. Opening and reading are done together, so the tests need not care
  // which of the two steps reports the damage.
  for (int s = 1; s <= book->sheetCount(); ++s) readAllRows(*book, s);
}

void expectSheetError(const std::string& path) {
  EXPECT_THROW(readWholeWorkbook(path), SheetError) << path;
}

// The message of the SheetError that reading the whole workbook ends in; "" when it loads.
std::string errorOf(const std::string& path) {
  try {
    readWholeWorkbook(path);
  } catch (const SheetError& e) {
    return e.what();
  }
  return {};
}

const std::string kHostile = std::string(HALVORIX_TEST_DATA) + "/hostile/";

// The document with a document type declaration after its XML declaration, if any.
std::string withDtd(std::string xml, const std::string& dtd) {
  // XML allows nothing before its declaration, so the DTD goes right after the two characters of
  // "?>". In a document without a declaration it goes to the very start.
  const std::size_t at = xml.find("?>");
  xml.insert(at == std::string::npos ? 0 : at + 2, dtd);
  return xml;
}

std::string xlsxWithSheet(const test::TempDir& dir, const std::string& name,
                          const std::string& sheet, const std::string& strings = {}) {
  // With `strings` left empty, minimalXlsx leaves the shared string part out of the package.
  test::writeZip(dir.file(name), minimalXlsx(sheet, strings));
  return dir.file(name);
}

TEST(HostileInput, BrokenOrForeignFilesEndInSheetError) {
  test::TempDir dir;
  // A real workbook cut in half.
  const std::string whole = dir.file("whole.xlsx");
  lxw_workbook* wb = workbook_new(whole.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (int r = 0; r < 2000; ++r)
    worksheet_write_string(ws, r, 0, "some text to fill the sheet", nullptr);
  workbook_close(wb);
  std::filesystem::copy_file(whole, dir.file("cut.xlsx"));
  // A zip keeps its directory at the end, so the first half still begins like a zip but has lost
  // the list of its entries.
  std::filesystem::resize_file(dir.file("cut.xlsx"), std::filesystem::file_size(whole) / 2);
  expectSheetError(dir.file("cut.xlsx"));
  // A picture under a workbook's name.
  test::writeFile(
      dir.file("picture.xlsx"),
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + std::string(200, '\x7f'));
  expectSheetError(dir.file("picture.xlsx"));
  // A compound file that holds no BIFF workbook (as an encrypted xlsx is).
  test::writeFile(dir.file("encrypted.xlsx"),
                  std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(4096, '\x01'));
  expectSheetError(dir.file("encrypted.xlsx"));
  // A zip that is no workbook.
  test::writeZip(dir.file("other.zip"), {{"word/document.xml", "<document/>"}});
  expectSheetError(dir.file("other.zip"));
  expectSheetError(dir.file("missing.xlsx"));
  std::filesystem::create_directory(dir.file("folder.xlsx"));
  expectSheetError(dir.file("folder.xlsx"));
}

TEST(HostileInput, ZipBombIsRefusedBeforeInflating) {
  test::TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  std::string sheet = sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
  // 12 is the length of "</worksheet>", so the 64 MiB of spaces land just before the root's end
  // tag. The XML stays well-formed and the spaces deflate to very little, which leaves the
  // inflated size as the reason to refuse the file.
  sheet.insert(sheet.size() - 12, std::string(std::size_t{64} << 20, ' '));
  expectSheetError(xlsxWithSheet(dir, "bomb.xlsx", sheet));
  // The clock started before the sheet was built, so the limit covers building and zipping it too.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(HostileInput, MarkupThatIsRefused) {
  const std::string laughs =
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>";
  // Each entry is the text of a whole sheet part. The one cut to 120 characters ends inside the
  // worksheet start tag, before any sheet data: the XML declaration with its line break takes 56
  // characters and that tag 77.
  const std::string cases[] = {
      withDtd(sheetXml("<row><c t=\"inlineStr\"><is><t>&lol2;</t></is></c></row>"), laughs),
      sheetXml("<row><c t=\"inlineStr\"><is><t>&lol;</t></is></c></row>"),  // unknown entity
      sheetXml("<row><c t=\"s\"><v>5</v></c></row>"),                       // no such string
      sheetXml("<row><c><v>12abc</v></c></row>"),                           // no number
      sheetXml("<row><c r=\"XFE1\"><v>1</v></c></row>"),                    // beyond XFD
      sheetXml("<row r=\"1048577\"><c><v>1</v></c></row>"),                 // beyond the last row
      sheetXml("<row r=\"0\"><c><v>1</v></c></row>"),
      sheetXml("<row r=\"5\"/><row r=\"3\"/>"),                 // rows out of order
      sheetXml("<row r=\"2\"><c r=\"A3\"><v>1</v></c></row>"),  // cell of another row
      sheetXml("<row><c r=\"B1\"/><c r=\"A1\"/></row>"),        // cells out of order
      sheetXml("<row><c r=\"XFD1\"/><c><v>1</v></c></row>"),    // implied past XFD
      sheetXml("<row><c><v>1</v></c>"),                         // unclosed row
      // A cell end with no open cell after a cell with a value (wrote before the row's cells).
      "<sheetData><row><c><v>8</c></row><row></c>",
      // A stray row end, kept in balance by an element left open elsewhere.
      sheetXml("<row r=\"1\"><c><v>1</v></c></row></row><row r=\"2\"><c><v>2</v></c></row><x>"),
      sheetXml("<row><c><v>1</x></c></row>"),                    // end tag of another element
      sheetXml("<row><c><v>1</v></c></row r=\"1\">"),            // end tag with attributes
      sheetXml("<row><v>1</v></row>"),                           // value outside a cell
      sheetXml("<row><c><is><t>a</t></is></c></row>") + "text",  // text after the root
      sheetXml("<row><c><v>1</v></c></row>").substr(0, 120),     // cut short
      sheetXml(std::string(1000, '<') + "x>"),
      sheetXml([] {
        std::string deep;
        // Each start tag gets its end tag below, so the markup is balanced and the nesting 1000
        // deep is what must be refused.
        for (int i = 0; i < 1000; ++i) deep += "<a>";
        for (int i = 0; i < 1000; ++i) deep += "</a>";
        return deep;
      }()),
  };
  test::TempDir dir;
  int n = 0;
  for (const auto& sheet : cases) {
    // The number, counted from 0, is printed with the path when a check fails and so tells which
    // entry it was.
    expectSheetError(xlsxWithSheet(dir, "case" + std::to_string(n++) + ".xlsx", sheet));
  }
  // A DTD in a small part is refused as well.
  test::Parts parts = minimalXlsx(sheetXml(""));
  // minimalXlsx puts xl/workbook.xml at index 2. That part has no XML declaration, so the DTD
  // becomes its first characters.
  parts[2].second = withDtd(parts[2].second, laughs);
  test::writeZip(dir.file("dtd.xlsx"), parts);
  expectSheetError(dir.file("dtd.xlsx"));
}

TEST(HostileInput, ErrorsNameTheWorkbookAndThePart) {
  const std::string laughs = "<!DOCTYPE x [<!ENTITY a \"a\">]>";
  // The cell refers to string 0, so the sheet does use the table whose error is expected.
  const std::string shared = sheetXml("<row><c t=\"s\"><v>0</v></c></row>");
  const struct {
    const char* name;
    std::string sheet, strings;
    const char* part;  // or sheet
  } cases[] = {
      {"dtd.xlsx", shared, laughs + "<sst><si><t>a</t></si></sst>", "xl/sharedStrings.xml"},
      {"shared_entity.xlsx", shared, "<sst><si><t>&lol;</t></si></sst>", "xl/sharedStrings.xml"},
      {"rich_entity.xlsx", shared, "<sst><si><r><t>a</t></r><r><t>&x;</t></r></si></sst>",
       "xl/sharedStrings.xml"},
      // A sheet's errors name the sheet.
      {"inline_entity.xlsx",
       sheetXml("<row><c r=\"A1\" t=\"inlineStr\"><is><t>&lol;</t></is></c></row>"), "", "Data"},
      {"value_entity.xlsx", sheetXml("<row><c r=\"A1\" t=\"str\"><v>&lol;</v></c></row>"), "",
       "Data"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = xlsxWithSheet(dir, c.name, c.sheet, c.strings);
    const std::string message = errorOf(path);
    // The message must hold the path, a space and the part in parentheses. "Data" is the sheet
    // name that minimalXlsx writes into the workbook part.
    EXPECT_NE(message.find(path + " (" + c.part + ")"), std::string::npos) << message;
  }
  test::Parts parts = minimalXlsx(sheetXml(""));
  parts[2].second = laughs + parts[2].second;
  test::writeZip(dir.file("book.xlsx"), parts);
  const std::string book = errorOf(dir.file("book.xlsx"));
  EXPECT_NE(book.find(dir.file("book.xlsx") + " (xl/workbook.xml)"), std::string::npos) << book;
}

TEST(HostileInput, FilesNamedAsWorkbooksMustBeWorkbooks) {
  struct Case {
    const char* name;
    std::string content;
    bool refused;  // else read as CSV text
  } cases[] = {
      {"empty.xlsx", "", true},
      {"notes.xls", "GSTIN,Invoice\r\n", true},
      {"BOOK.XLSM", "a,b\n", true},
      {"empty.csv", "", false},
      {"notes.txt", "GSTIN,Invoice\r\n", false},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    test::writeFile(dir.file(c.name), c.content);
    const std::string message = errorOf(dir.file(c.name));
    // The phrase must appear exactly when the file is to be refused, and the check after it wants
    // no error at all for the others. So even empty.csv has to load, while BOOK.XLSM shows that
    // the file ending counts in capitals too.
    EXPECT_EQ(message.find("not an Excel workbook") != std::string::npos, c.refused)
        << c.name << ": " << message;
    EXPECT_EQ(message.empty(), !c.refused) << c.name << ": " << message;
  }
}

TEST(HostileInput, DamagedXlsFilesEndInSheetError) {
  // tests/data/hostile/make_hostile_xls.py: copies of portal_b2b.xls with a few bytes changed.
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"xls_labelsst_short.xls", "damaged"}, {"xls_labelsst_long.xls", "damaged"},
      {"xls_fat_loop.xls", "damaged"},       {"xls_truncated.xls", "damaged"},
      {"xls_sheet_offset.xls", "(B2B)"},     {"xls_password.xls", "password"},
  };
  for (const auto& c : cases) {
    const std::string message = errorOf(kHostile + c.file);
    // `says` is a fragment, so the wording around it may change without breaking the test.
    EXPECT_NE(message.find(c.says), std::string::npos) << c.file << ": " << message;
  }
}

TEST(HostileInput, XlsSizeClaimsAreNotTrusted) {
  // Both sheets claim the whole grid of 65,536 rows by 256 columns: only the cells there count.
  auto claims = Workbook::open(kHostile + "xls_dimension_full.xls");
  auto fixture = Workbook::open(std::string(HALVORIX_TEST_DATA) + "/portal_b2b.xls");
  for (int s = 1; s <= 2; ++s) {
    const auto got = readAllRows(*claims, s);
    const auto want = readAllRows(*fixture, s);
    // This has to be an ASSERT: if `want` had fewer rows, the loop below would index past its end.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t r = 0; r < got.size(); ++r)
      EXPECT_EQ(test::texts(got[r]), test::texts(want[r]));
  }
}

TEST(HostileInput, FuzzFindingsEndInSheetErrorOrLoad) {
  // Inputs the fuzzers once crashed or hung on; under AddressSanitizer any fault shows here.
  for (const auto& entry : std::filesystem::directory_iterator(kHostile + "fuzz")) {
    try {
      // Loading and a SheetError are equally good; another exception leaves the loop and fails the
      // test. A file added to the folder is picked up without a change here.
      readWholeWorkbook(entry.path().string());
    } catch (const SheetError&) {
    }
  }
}

TEST(HostileInput, ManySheetsAreLookedUpByRelationshipId) {
  constexpr int kSheets = 50000;
  const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  test::Parts parts = minimalXlsx(sheetXml("<row><c><v>7</v></c></row>"));
  std::string sheets = "<sheets>", rels;
  // Counting down puts S50000 first and S1 last, so a sheet's position differs from the number in
  // its id. The relationships share one target, sheet1.xml, so a single sheet part serves them
  // all.
  for (int i = kSheets; i >= 1; --i) {
    const std::string n = std::to_string(i);
    sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
            "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  }
  parts[2].second.replace(parts[2].second.find("<sheets>"), std::string::npos,
                          sheets + "</sheets></workbook>");
  // The replacement runs to the end of the part, so the closing tag is added again. The space in
  // "<Relationship " keeps the search from stopping at the root element <Relationships.
  parts[3].second.replace(parts[3].second.find("<Relationship "), std::string::npos,
                          rels + "</Relationships>");
  test::TempDir dir;
  test::writeZip(dir.file("sheets.xlsx"), parts);
  const auto start = std::chrono::steady_clock::now();
  auto book = Workbook::open(dir.file("sheets.xlsx"));
  // Scanning a list for each id would take about 50,000 * 50,000 / 2 = 1.25 billion comparisons,
  // and the limit is there to catch growth of that kind. The package is written before the clock
  // starts, so this times the opening alone.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ASSERT_EQ(book->sheetCount(), kSheets);
  EXPECT_EQ(book->sheetNames().front(), "S" + std::to_string(kSheets));
  EXPECT_EQ(readAllRows(*book, kSheets).size(), 1u);
}

TEST(HostileInput, InvalidUtf8IsReplacedAndTheLastCellIsAccepted) {
  test::TempDir dir;
  // 0xFF can start no UTF-8 character, and 0xC3 needs a continuation byte, which "(" is not. Each
  // of the two becomes one U+FFFD, and the "(" must survive.
  const std::string sst = "<sst><si><t>ab\xFF\xC3(</t></si></sst>";
  auto book = Workbook::open(
      xlsxWithSheet(dir, "utf8.xlsx",
                    sheetXml("<row><c t=\"s\"><v>0</v></c></row>"
                             "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>"),
                    sst));
  const auto rows = readAllRows(*book, 1);
  // Just the rows present in the markup arrive, not the 1,048,574 between them.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0].text, "ab\uFFFD\uFFFD(");
  EXPECT_EQ(rows[1].number, 1048576);
  // Within a row the gaps are filled: a single cell in column XFD gives 16,384 cells, so an index
  // into `cells` is a column index.
  EXPECT_EQ(rows[1].cells.size(), 16384u);
}

TEST(HostileInput, ThirtyMegabyteOneColumnSheetReadsWithinSeconds) {
  std::string data;
  int rows = 0;
  // The loop stops with the row that brings the data to 30 MiB. The row count follows from the row
  // lengths, so it is carried along in `rows` and not fixed.
  while (data.size() < (std::size_t{30} << 20)) {
    ++rows;
    const std::string n = std::to_string(rows);
    data += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>INV/" + n +
            "</t></is></c></row>";
  }
  test::TempDir dir;
  auto book = Workbook::open(xlsxWithSheet(dir, "tall.xlsx", sheetXml(data)));
  // Started after the workbook is zipped and opened, so the limit applies to reading the rows.
  const auto start = std::chrono::steady_clock::now();
  int seen = 0;
  std::string last;
  book->readRows(1, [&](const SheetRow& r) {
    ++seen;
    // Keeping a count and the last text is enough to show that the reading reached the end,
    // without holding the sheet's rows in memory.
    last = r.cells[0].text;
    return true;
  });
  EXPECT_EQ(seen, rows);
  EXPECT_EQ(last, "INV/" + std::to_string(rows));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace hx::sheet
