/*
 * Names a table's character set and converts field text between that set and UTF-8. fromDbf turns
 * the library's code-page text into a CodePage, falling back to Windows-1252 for text it does not
 * recognise. decode and encode then choose among three routes by name: the Windows-1252 helpers, a
 * UTF-8 check, or iconv for the other pages. The two directions differ in strictness: decode
 * replaces malformed UTF-8 with a mark, while encode refuses text it cannot store exactly.
 */
#include "common/dbf/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/dbf/dbf_error.h"
#include "common/sheet/utf8_text.h"

namespace hx::dbf {
namespace {

// Language-driver bytes of dBase/FoxPro headers and the code page each stands for.
constexpr std::pair<int, int> kLanguageDrivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437}, {0x0A, 850}, {0x0B, 437},
    {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},  {0x11, 437}, {0x12, 850}, {0x13, 932},
    {0x14, 850},  {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437}, {0x19, 437}, {0x1A, 850},
    {0x1B, 437},  {0x1C, 863},  {0x1D, 850},  {0x1F, 852},  {0x22, 852}, {0x23, 852}, {0x24, 860},
    {0x25, 850},  {0x26, 866},  {0x37, 850},  {0x40, 852},  {0x4D, 936}, {0x4E, 949}, {0x4F, 950},
    {0x50, 874},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852}, {0x65, 866}, {0x66, 865},
    {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x6C, 863},  {0x78, 950}, {0x79, 949}, {0x7A, 936},
    {0x7B, 932},  {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256}, {0x87, 852}, {0x88, 857}, {0xC8, 1250},
    {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257}};

// No dBase driver stands for UTF-8; 0xF0 is the mark other DBF tools give a UTF-8 table.
constexpr int kUtf8Driver = 0xF0;

// Next character of UTF-8 text at `pos` (advanced past it); nullopt on a malformed sequence.
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  const int extra = b0 < 0x80             ? 0
                    : (b0 & 0xE0) == 0xC0 ? 1
                    : (b0 & 0xF0) == 0xE0 ? 2
                    : (b0 & 0xF8) == 0xF0 ? 3
                                          : -1;
  // For a longer sequence the last byte must lie inside the text: three bytes starting at 5 need a
  // size of at least 8. The added 1 lets a single ASCII byte at the very end pass.
  if (extra < 0 || pos + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    return std::nullopt;
  }
  // The shifted mask keeps only the payload bits of the lead byte. For C3 A9 that is 0xC3 & 0x1F =
  // 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
  char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Each length has a smallest character, so C0 80, which decodes to 0, is refused as overlong.
  // Surrogates and values above 0x10FFFF are refused too.
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // The position moves only on success; decodeUtf8 and encode count on finding the sequence
  // between the old and the new position.
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

// Whether `s` is well-formed UTF-8, checked without copying it.
bool isValidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
    } else if (!nextUtf8(s, pos)) {
      return false;
    }
  }
  return true;
}

// Well-formed text is copied whole; otherwise the good sequences are kept and U+FFFD stands in for
// the bad bytes, so a damaged field can still be read.
std::string decodeUtf8(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    if (nextUtf8(bytes, pos)) {
      out.append(bytes.substr(start, pos - start));
    } else {
      sheet::appendCodePoint(0xFFFD, out);
      // Resuming one byte further on lets a good character right after a bad byte survive. A
      // cut-off E2 82 at the end therefore gives two marks.
      pos = start + 1;
    }
  }
  return out;
}

std::string viaIconv(std::string_view in, const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw DbfError("Code page " + from + " is not known.");
  // Four output bytes for each input byte hold the longest UTF-8 character, so one iconv call is
  // enough and there is no loop for a full buffer.
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // Input left over counts as a failure as well, so a text is converted whole or not at all.
  if (rc == static_cast<std::size_t>(-1) || srcLeft != 0) {
    throw DbfError("The text cannot be converted from " + from + " to " + to + ".");
  }
  out.resize(out.size() - dstLeft);
  return out;
}

// Drops white space besides raising the case, so "ansi 1252" and a .cpg text ending in a line
// break match the names tested in fromDbf.
std::string upper(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CodePage CodePage::windows1252() { return CodePage("WINDOWS-1252", 0x03); }
CodePage CodePage::utf8() { return CodePage("UTF-8", kUtf8Driver); }

CodePage CodePage::fromDbf(std::string_view codePage) {
  const std::string text = upper(codePage);
  if (text.rfind("LDID/", 0) == 0) {
    const std::string digits = text.substr(5);
    // At most three digits keeps std::stoi within range.
    if (!allDigits(digits) || digits.size() > 3) return windows1252();
    const int ldid = std::stoi(digits);
    if (ldid == kUtf8Driver) return utf8();
    for (const auto& [byte, number] : kLanguageDrivers) {
      if (byte != ldid) continue;
      // Several driver bytes mean 1252. They all become the one windows1252() value, so "LDID/87"
      // (0x57) reports driver 3 afterwards; other pages keep the byte that was read.
      if (number == 1252) return windows1252();
      return CodePage("CP" + std::to_string(number), ldid);
    }
    return windows1252();
  }
  if (text.empty()) return windows1252();
  if (text == "UTF-8" || text == "UTF8" || text == "65001") return utf8();
  std::string name = text;
  if (name.rfind("ANSI", 0) == 0) name = name.substr(4);
  if (name.rfind("WINDOWS-", 0) == 0) name = name.substr(8);
  if (name.rfind("CP", 0) == 0) name = name.substr(2);
  if (name == "1252") return windows1252();
  // "88592" becomes "ISO-8859-2" and "885915" becomes "ISO-8859-15". Other bare numbers get the CP
  // prefix, so "WINDOWS-1251" ends as "CP1251".
  if (allDigits(name) && name.size() >= 5 && name.rfind("8859", 0) == 0) {
    name = "ISO-8859-" + name.substr(4);
  } else if (allDigits(name)) {
    name = "CP" + name;
  } else {
    // Not a number once the prefixes are gone, so iconv is asked for the text as given.
    name = text;
  }
  // Opened only to learn whether iconv knows the name, so that an unknown one falls back here
  // instead of failing at the first decode.
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return windows1252();
  iconv_close(cd);
  return CodePage(name, 0);
}

std::string CodePage::decode(std::string_view bytes) const {
  if (name_ == "WINDOWS-1252") return sheet::windows1252ToUtf8(bytes);
  if (isUtf8()) return decodeUtf8(bytes);
  return viaIconv(bytes, "UTF-8", name_);
}

std::string CodePage::encode(std::string_view utf8) const {
  if (isUtf8()) {
    if (!isValidUtf8(utf8))
      throw DbfError("The text \"" + std::string(utf8) + "\" is not valid UTF-8.");
    return std::string(utf8);
  }
  std::string out;
  out.reserve(utf8.size());
  // Converts character by character, so that one without a place in the page is noticed and the
  // error can quote the whole text.
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const auto c = nextUtf8(utf8, pos);
    if (!c) throw DbfError("The text \"" + std::string(utf8) + "\" is not valid UTF-8.");
    if (name_ == "WINDOWS-1252") {
      const auto b = sheet::windows1252Byte(*c);
      if (!b) {
        throw DbfError("The text \"" + std::string(utf8) +
                       "\" cannot be written in code page WINDOWS-1252.");
      }
      out += *b;
    } else if (isUtf8() || *c < 0x80) {
      out.append(utf8.substr(start, pos - start));
    } else {
      try {
        out += viaIconv(utf8.substr(start, pos - start), name_, "UTF-8");
      } catch (const DbfError&) {
        throw DbfError("The text \"" + std::string(utf8) + "\" cannot be written in code page " +
                       name_ + ".");
      }
    }
  }
  return out;
}

}  // namespace hx::dbf
