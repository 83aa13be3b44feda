/*
 * Checks and repairs UTF-8 and converts between Windows-1252 and Unicode. Both UTF-8 scanners skip
 * a leading ASCII run and then step by validSequenceLength(), where 0 means a bad byte: the check
 * fails there, while the sanitizer writes U+FFFD and goes on. appendCodePoint() does the encoding
 * for replacements and for Windows-1252 text.
 */
#include "common/sheet/utf8_text.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace hx::sheet {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of Windows-1252 bytes 0x80..0x9F; the unassigned five keep their own value.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence at s[i], or 0 when it is invalid.
std::size_t validSequenceLength(std::string_view s, std::size_t i) {
  // The lead byte narrows the range of the second byte only: E0 and F0 raise its lower end to
  // refuse overlong forms, ED lowers the upper end to refuse surrogates, and F4 does so to stay
  // within U+10FFFF. C0 and C1 could only start overlong forms, so they yield 0.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF)
    len = 2;
  else if (b0 == 0xE0)
    len = 3, lo = 0xA0;
  else if (b0 >= 0xE1 && b0 <= 0xEC)
    len = 3;
  else if (b0 == 0xED)
    len = 3, hi = 0x9F;
  else if (b0 >= 0xEE && b0 <= 0xEF)
    len = 3;
  else if (b0 == 0xF0)
    len = 4, lo = 0x90;
  else if (b0 >= 0xF1 && b0 <= 0xF3)
    len = 4;
  else if (b0 == 0xF4)
    len = 4, hi = 0x8F;
  else
    return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
  }
  return len;
}

// Length of the leading run of ASCII bytes, eight at a time.
std::size_t asciiPrefix(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    // A set top bit in one of the eight bytes means non-ASCII; the byte loop below then finds its
    // exact place.
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = asciiPrefix(text); i < text.size();) {
    const std::size_t len = validSequenceLength(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

void appendSanitizedUtf8(std::string_view text, std::string& out) {
  std::size_t i = asciiPrefix(text);
  out.append(text.data(), i);
  while (i < text.size()) {
    const std::size_t len = validSequenceLength(text, i);
    if (len == 0) {
      appendCodePoint(kReplacement, out);
      // Moves on by one byte only, so a valid character right after the damage is kept; a cut-off
      // E2 82 at the end gives two U+FFFD.
      ++i;
    } else {
      out.append(text.data() + i, len);
      i += len;
    }
  }
}

void appendCodePoint(char32_t cp, std::string& out) {
  // Surrogates and values past U+10FFFF have no valid UTF-8 form.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t windows1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? k1252High[byte - 0x80] : byte;
}

std::optional<char> windows1252Byte(char32_t cp) {
  // These code points equal their byte. The rest must be in the table: U+20AC gives byte 0x80,
  // while U+0080 is not there and gives nullopt.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < std::size(k1252High); ++i) {
    if (k1252High[i] == cp) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) appendCodePoint(windows1252CodePoint(static_cast<unsigned char>(c)), out);
  return out;
}

}  // namespace hx::sheet
