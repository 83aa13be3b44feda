/*
 * Checks that a ReadBudget refuses to let a read hold more memory than its limit, first by itself
 * and then through the string table reader and the sheet reader. The XML comes from memory through
 * streamOf; errorOf turns the SheetError into its message, which expectRefusal inspects.
 */
#include "common/sheet/read_budget.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/sheet/shared_strings.h"
#include "common/sheet/sheet_xml_reader.h"
#include "common/sheet/xml_scanner.h"
#include "sheet_fixtures.h"

namespace hx::sheet {
namespace {

XmlStream streamOf(std::string xml) {
  std::size_t pos = 0;
  return XmlStream(
      [xml = std::move(xml), pos](char* buffer, std::size_t n) mutable {
        // At the end of the text n becomes 0, which tells the stream that nothing is left. The
        // lambda advances its own copy of `pos`, hence `mutable`.
        n = std::min(n, xml.size() - pos);
        std::memcpy(buffer, xml.data() + pos, n);
        pos += n;
        return n;
      },
      "book.xlsx (part)");
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The message of the SheetError `f` ends in, "" when it ends well.
template <typename F>
std::string errorOf(F f) {
  try {
    f();
  } catch (const SheetError& e) {
    return e.what();
  }
  return {};
}

void expectRefusal(const std::string& message, const std::string& part) {
  EXPECT_NE(message.find("more memory"), std::string::npos) << message;
  // streamOf names its stream "book.xlsx (part)", so a match on the real part name cannot come
  // from the stream.
  EXPECT_NE(message.find("book.xlsx (" + part + ")"), std::string::npos) << message;
}

TEST(ReadBudget, CountsWhatIsHeldAndGivesItBack) {
  ReadBudget budget("book.xlsx", 1000);
  budget.take(600, "a");
  EXPECT_THROW(budget.take(500, "b"), SheetError);
  EXPECT_EQ(budget.held(), 600);  // a refused amount is not counted
  budget.give(600);
  // Nothing is held after the give, so 1000 fits exactly. One byte more is then refused.
  budget.take(1000, "c");
  expectRefusal(errorOf([&] { budget.check(1, "xl/styles.xml"); }), "xl/styles.xml");
}

TEST(ReadBudget, StringTablesAreRefusedPastTheBudget) {
  // Empty items cost their slot; one item of many runs costs its text while it grows.
  const struct {
    std::string xml;
    const char* what;
  } cases[] = {
      {"<sst>" + repeated("<si/>", 10000) + "</sst>", "empty items"},
      {"<sst><si>" + repeated("<t>" + std::string(1000, 'x') + "</t>", 200) + "</si></sst>",
       "one long item"},
  };
  for (const auto& c : cases) {
    // The limit is 65,536 bytes. 10,000 empty items pass it as soon as each costs 7 bytes, and the
    // long item has 200 * 1000 = 200,000 characters.
    ReadBudget budget("book.xlsx", 64 << 10);
    auto xml = streamOf(c.xml);
    expectRefusal(errorOf([&] { readSharedStrings(xml, "xl/sharedStrings.xml", budget); }),
                  "xl/sharedStrings.xml");
  }
  // The same 10,000 items fit into 1 MiB, which shows that the limit refused them above and not
  // their markup.
  ReadBudget ample("book.xlsx", 1 << 20);
  auto xml = streamOf("<sst>" + repeated("<si/>", 10000) + "</sst>");
  EXPECT_EQ(readSharedStrings(xml, "xl/sharedStrings.xml", ample).size(), 10000u);
}

TEST(ReadBudget, AnInlineCellIsRefusedPastTheBudget) {
  ReadBudget budget("book.xlsx", 64 << 10);
  const SharedStringTable strings;
  const std::vector<FormatKind> formats;
  // The context holds plain pointers, so the strings, formats and budget must outlive the read.
  const SheetXmlContext context{&strings,           &formats, false,
                                "book.xlsx (Data)", &budget,  "xl/worksheets/sheet1.xml"};
  const SheetXmlReader::RowFn onRow = [](const SheetRow&) { return true; };
  auto xml = streamOf(test::sheetXml("<row><c t=\"inlineStr\"><is>" +
                                     repeated("<t>" + std::string(1000, 'x') + "</t>", 200) +
                                     "</is></c></row>"));
  // The refusal must name the part's path, although the context also carries the sheet's
  // "book.xlsx (Data)".
  expectRefusal(errorOf([&] { SheetXmlReader(context, onRow).read(xml); }),
                "xl/worksheets/sheet1.xml");
}

}  // namespace
}  // namespace hx::sheet
