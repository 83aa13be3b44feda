/*
 * Checks how a table's text encoding is chosen from its header mark or a .cpg text, and how text
 * is converted between that encoding and UTF-8. Decoding stray bytes gives a result, while
 * encoding a character the page lacks throws.
 */
#include "common/dbf/code_page.h"

#include <gtest/gtest.h>

#include "common/dbf/dbf_error.h"

namespace hx::dbf {
namespace {

TEST(CodePage, NamedByLanguageDriverOrCpgText) {
  // Empty, unknown and unlisted names fall back to Windows-1252, so choosing a page does not fail
  // for them.
  const std::pair<const char*, const char*> cases[] = {
      {"", "WINDOWS-1252"},  {"LDID/3", "WINDOWS-1252"}, {"LDID/87", "WINDOWS-1252"},
      {"LDID/2", "CP850"},   {"LDID/201", "CP1251"},     {"LDID/250", "WINDOWS-1252"},
      {"LDID/240", "UTF-8"}, {"UTF-8", "UTF-8"},         {"utf8", "UTF-8"},
      {"65001", "UTF-8"},    {"1252", "WINDOWS-1252"},   {"ANSI 1252", "WINDOWS-1252"},
      {"1251", "CP1251"},    {"88591", "ISO-8859-1"},    {"no such page", "WINDOWS-1252"}};
  for (const auto& [text, name] : cases) EXPECT_EQ(CodePage::fromDbf(text).name(), name) << text;
}

TEST(CodePage, Windows1252BothWays) {
  const CodePage cp = CodePage::windows1252();
  // 0x80 is the euro sign in Windows-1252, not a Latin-1 control.
  EXPECT_EQ(cp.decode("Caf\xE9 \x80 \x93x\x94"), "Café € “x”");
  EXPECT_EQ(cp.encode("Café € “x”"), "Caf\xE9 \x80 \x93x\x94");
  // Windows-1252 gives 0x81 no character, so it becomes the control U+0081, two bytes in UTF-8.
  EXPECT_EQ(cp.decode("\x81"), "\xC2\x81");
  EXPECT_THROW(cp.encode("₹ 100"), DbfError);     // the rupee sign has no place in 1252
  EXPECT_THROW(cp.encode("bad \xC3"), DbfError);  // cut UTF-8 sequence
}

TEST(CodePage, OtherPagesThroughIconv) {
  const CodePage dos = CodePage::fromDbf("LDID/2");
  EXPECT_EQ(dos.decode("Caf\x82"), "Café");
  EXPECT_EQ(dos.encode("Café"), "Caf\x82");
  EXPECT_THROW(dos.encode("€"), DbfError);
  const CodePage utf8 = CodePage::utf8();
  EXPECT_EQ(utf8.encode("₹ 100"), "₹ 100");
  // The literal is split because "\xFFb" would be read as one longer hex escape. The invalid byte
  // becomes U+FFFD.
  EXPECT_EQ(utf8.decode("a\xFF"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace hx::dbf
