// Reading a sheet on several threads must give what reading it in order gives: the same rows,
// and for a damaged part the same error after the same rows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/sheet/xlsx_workbook.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

using test::minimalXlsx;
using test::sheetXml;

// What reading a sheet gives: its rows, then the error it ended in ("" when none).
struct Reading {
  std::vector<SheetRow> rows;
  std::string error;
};

Reading readWith(const std::string& path, int workers, std::size_t sliceBytes) {
  XlsxWorkbook book(path);
  book.setParallelism(workers, sliceBytes);
  Reading r;
  try {
    book.readRows(1, [&](const SheetRow& row) {
      r.rows.push_back(row);
      return true;
    });
  } catch (const SheetError& e) {
    r.error = e.what();
  }
  return r;
}

void expectSameRows(const std::vector<SheetRow>& got, const std::vector<SheetRow>& want,
                    const std::string& name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].number, want[i].number) << name << " row " << i;
    ASSERT_EQ(got[i].cells.size(), want[i].cells.size()) << name << " row " << got[i].number;
    for (std::size_t c = 0; c < got[i].cells.size(); ++c) {
      const Cell& a = got[i].cells[c];
      const Cell& b = want[i].cells[c];
      EXPECT_TRUE(a.kind == b.kind && a.format == b.format && a.number == b.number &&
                  a.text == b.text)
          << name << " row " << got[i].number << " column " << c;
    }
  }
}

// Rows 1..n of a number, an inline string and (when `shared`) a shared string each, row 1
// without a reference; `before` goes before row `where` and `inside` after its first cell.
std::string rows(int n, int where = 0, const std::string& before = {},
                 const std::string& inside = {}, bool shared = true) {
  std::string xml;
  for (int r = 1; r <= n; ++r) {
    const std::string ref = std::to_string(r);
    if (r == where) xml += before;
    xml += r == 1 ? "<row>" : "<row r=\"" + ref + "\">";
    xml += "<c r=\"A" + ref + "\"><v>" + ref + ".5</v></c>" + (r == where ? inside : "") +
           "<c r=\"C" + ref + "\" t=\"inlineStr\"><is><t>INV/" + ref + "</t></is></c>" +
           (shared ? "<c t=\"s\"><v>" + std::to_string(r % 3) + "</v></c>" : "") + "</row>\n";
  }
  return xml;
}

// The sheet with `more` put after its sheet data.
// Rows to damage: while the string table is still being read, the reader in order holds back
// rows with shared strings, and drops them when the part turns out damaged.
std::string plainRows(int n, int where = 0, const std::string& before = {},
                      const std::string& inside = {}) {
  return rows(n, where, before, inside, false);
}

std::string after(const std::string& sheet, const std::string& more) {
  std::string xml = sheet;
  return xml.insert(xml.rfind("</worksheet>"), more);
}

const std::string kStrings =
    "<sst><si><t>zero</t></si><si><t></t></si><si><t>two &amp; more</t></si></sst>";

TEST(ParallelRead, GivesTheRowsAndErrorsOfTheReaderInOrder) {
  const struct {
    const char* name;
    std::string sheet;
  } cases[] = {
      {"plain", sheetXml(rows(40))},
      {"rows without references", sheetXml([] {
         std::string xml;
         for (int r = 1; r <= 30; ++r) xml += "<row><c><v>" + std::to_string(r) + "</v></c></row>";
         return xml;
       }())},
      {"empty rows", sheetXml(rows(20) + "<row r=\"30\"/><row r=\"31\"><c r=\"A31\"/></row>" +
                              "<row r=\"32\"><c t=\"s\"><v>1</v></c></row>" +
                              "<row r=\"33\"><c><v>7</v></c></row>")},
      // A cut guessed at a row start tag that is none: the reading goes on in order.
      {"row tag in a comment", sheetXml(rows(30, 12, "<!-- <row r=\"3\"> -->"))},
      {"row tag in CDATA",
       sheetXml(
           rows(30, 12, "",
                "<c r=\"B12\" t=\"inlineStr\"><is><t><![CDATA[<row r=\"2\">]]></t></is></c>"))},
      {"row tag in a processing instruction", sheetXml(rows(30, 12, "<?x <row/> ?>"))},
      {"row tag in an attribute value",
       sheetXml(rows(30, 12, "", "<c r=\"B12\" x=\"<row >\"><v>1</v></c>"))},
      {"text between rows", sheetXml(rows(30, 12, "stray text"))},
      // A true row start tag where no row may start; the reader in order passes over it.
      {"row element in an inline string",
       sheetXml(
           rows(30, 12, "", "<c r=\"B12\" t=\"inlineStr\"><is><row r=\"2\"/><t>x</t></is></c>"))},
      {"rows inside another element", sheetXml([] {
         std::string xml = rows(30, 12, "<x>");
         return xml.insert(xml.find("<row r=\"16\""), "</x>");
       }())},
      {"prefixed elements",
       "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<x:sheetData><x:row r=\"1\"><x:c><x:v>1</x:v></x:c></x:row>"
       "<x:row r=\"2\"><x:c><x:v>2</x:v></x:c></x:row><x:row r=\"3\"><x:c><x:v>3</x:v></x:c>"
       "</x:row></x:sheetData></x:worksheet>"},
      // Slices refuse long texts early; the reader in order takes what it takes.
      {"a long text", sheetXml(rows(30, 12, "",
                                    "<c r=\"B12\" t=\"inlineStr\"><is><t>" +
                                        std::string(std::size_t{5} << 20, 'x') + "</t></is></c>"))},
      {"what follows the sheet data",
       after(sheetXml(rows(30)), "<mergeCells><mergeCell ref=\"A1:B1\"/></mergeCells>")},
      // Damage: the rows before it arrive, then the same message.
      {"rows out of order", sheetXml(plainRows(30, 20, "<row r=\"2\"><c><v>1</v></c></row>"))},
      {"cell of another row", sheetXml(plainRows(30, 20, "", "<c r=\"B3\"><v>1</v></c>"))},
      {"unknown entity",
       sheetXml(plainRows(30, 20, "", "<c r=\"B20\" t=\"inlineStr\"><is><t>&x;</t></is></c>"))},
      {"no such shared string", sheetXml(rows(30, 20, "", "<c r=\"B20\" t=\"s\"><v>9</v></c>"))},
      {"a text too long",
       sheetXml(plainRows(
           30, 20, "", "<c r=\"B20\"><v>" + std::string(std::size_t{9} << 20, '1') + "</v></c>"))},
      {"stray row end", sheetXml(plainRows(30, 20, "</row>"))},
      {"unclosed row at the end", sheetXml(plainRows(30) + "<row r=\"40\"><c><v>1</v></c>")},
      {"ends after a row",
       [] {
         const std::string xml = sheetXml(plainRows(30));
         return xml.substr(0, xml.rfind("</row>") + 6);
       }()},
      {"cut short", sheetXml(plainRows(30)).substr(0, sheetXml(plainRows(30)).size() - 30)},
      {"second sheet data", after(sheetXml(plainRows(30)), "<sheetData/>")},
      {"text after the root", sheetXml(plainRows(30)) + "text"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.file("case.xlsx");
    test::writeZip(path, minimalXlsx(c.sheet, kStrings));
    const Reading inOrder = readWith(path, 0, 0);
    for (const auto& [workers, slice] : {std::pair{2, 1}, std::pair{3, 48}, std::pair{4, 200}}) {
      const Reading parallel = readWith(path, workers, static_cast<std::size_t>(slice));
      expectSameRows(parallel.rows, inOrder.rows, c.name);
      EXPECT_EQ(parallel.error, inOrder.error) << c.name << ", slices of " << slice;
    }
  }
}

// About 12 MB of sheet XML, with its shared strings after it in the package, so the string
// table is often still being read when the first rows are.
std::string largeWorkbook(const test::TempDir& dir) {
  std::string strings = "<sst>";
  for (int i = 0; i < 50000; ++i) strings += "<si><t>supplier " + std::to_string(i) + "</t></si>";
  strings += "</sst>";
  std::string data;
  for (int r = 1; data.size() < (std::size_t{12} << 20); ++r) {
    const std::string n = std::to_string(r);
    data += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(r % 50000) +
            "</v></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>INV/" + n +
            "</t></is></c><c r=\"D" + n + "\"><v>" + n + ".25</v></c></row>";
    if (r % 5000 == 0) data += "<!-- <row r=\"1\"> -->";
  }
  const std::string path = dir.file("large.xlsx");
  test::writeZip(path, minimalXlsx(sheetXml(data), strings));
  return path;
}

TEST(ParallelRead, LargeSheetReadsAsInOrder) {
  test::TempDir dir;
  const std::string path = largeWorkbook(dir);
  const Reading inOrder = readWith(path, 0, 0);
  ASSERT_EQ(inOrder.error, "");
  ASSERT_GT(inOrder.rows.size(), 80000u);
  // As the machine chooses, and with four workers whatever its cores.
  auto book = Workbook::open(path);
  std::vector<SheetRow> got;
  std::int64_t done = 0, total = -1;
  bool forward = true;
  book->readRows(
      1,
      [&](const SheetRow& row) {
        got.push_back(row);
        return true;
      },
      [&](std::int64_t d, std::int64_t t) {
        forward = forward && d >= done;
        done = d;
        total = t;
      });
  expectSameRows(got, inOrder.rows, "as chosen");
  EXPECT_TRUE(forward);
  EXPECT_EQ(done, total);
  const Reading four = readWith(path, 4, std::size_t{1} << 20);
  expectSameRows(four.rows, inOrder.rows, "four workers");
  EXPECT_EQ(four.error, "");
}

TEST(ParallelRead, CallbackStopsTheReading) {
  test::TempDir dir;
  const std::string large = largeWorkbook(dir);
  const std::string small = dir.file("small.xlsx");
  test::writeZip(small, minimalXlsx(sheetXml(rows(30, 12, "<!-- <row r=\"3\"> -->")), kStrings));
  // The callback ends the reading by saying so or by throwing, on the workers' rows and on the
  // rows read in order past a doubtful cut; no row comes after, nor twice.
  for (const auto& [path, slice, last] :
       {std::tuple{large, std::size_t{1} << 20, 70000}, std::tuple{small, std::size_t{48}, 20}}) {
    for (const bool throws : {false, true}) {
      XlsxWorkbook book(path);
      book.setParallelism(3, slice);
      int seen = 0;
      int lastNumber = 0;
      const auto read = [&] {
        book.readRows(1, [&](const SheetRow& row) {
          EXPECT_GT(row.number, lastNumber);
          lastNumber = row.number;
          if (++seen == last && throws) throw std::runtime_error("enough");
          return seen < last;
        });
      };
      if (throws) {
        EXPECT_THROW(read(), std::runtime_error) << path;
      } else {
        read();
      }
      EXPECT_EQ(seen, last) << path;
    }
  }
}

}  // namespace
}  // namespace hx::sheet
