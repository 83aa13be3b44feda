#include <gtest/gtest.h>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

using test::readAllRows;
using test::texts;

std::vector<SheetRow> readCsv(const std::string& content) {
  test::TempDir dir;
  test::writeFile(dir.file("b2b.csv"), content);
  auto book = Workbook::open(dir.file("b2b.csv"));
  EXPECT_EQ(book->sheetNames(), std::vector<std::string>{"b2b"});
  return readAllRows(*book, 1);
}

TEST(CsvReader, QuotingAndLineEndsAsRfc4180) {
  const auto rows = readCsv(
      "\xEF\xBB\xBFGSTIN,Name,Value\r\n"
      "27AAACR5055K1Z7,\"Tata, \"\"Sons\"\"\",0045\r\n"
      "\r\n"
      "\"multi\nline\",,\n"
      "last,x");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"GSTIN", "Name", "Value"}));
  EXPECT_EQ(texts(rows[1]),
            (std::vector<std::string>{"27AAACR5055K1Z7", "Tata, \"Sons\"", "0045"}));
  EXPECT_EQ(rows[2].number, 4);
  EXPECT_EQ(texts(rows[2]), std::vector<std::string>{"multi\nline"});
  EXPECT_EQ(texts(rows[3]), (std::vector<std::string>{"last", "x"}));
  EXPECT_EQ(rows[3].cells[1].kind, CellKind::Text);
}

TEST(CsvReader, Windows1252TextBecomesUtf8) {
  const auto rows = readCsv("Caf\xE9,\x80 5,\xA0x\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"Caf\u00e9", "\u20ac 5", "\u00a0x"}));
}

// One decision for the five bytes Windows-1252 leaves unassigned: each stands for the C1 control
// of its own value, here as in DBF tables, so every byte comes back as it was written.
TEST(CsvReader, UnassignedWindows1252BytesKeepTheirValue) {
  const auto rows = readCsv("\x81\x8D\x8F\x90\x9D \xE9\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(texts(rows[0]), std::vector<std::string>{"\u0081\u008d\u008f\u0090\u009d \u00e9"});
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = windows1252CodePoint(static_cast<unsigned char>(b));
    EXPECT_EQ(windows1252Byte(cp), static_cast<char>(b)) << b;
  }
  EXPECT_EQ(windows1252Byte(U'\u20b9'), std::nullopt);  // the rupee sign has no byte
}

TEST(CsvReader, EmptyFileHasNoRows) { EXPECT_TRUE(readCsv("").empty()); }

}  // namespace
}  // namespace hx::sheet
