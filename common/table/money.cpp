/*
 * Turns text and doubles into whole paise, and paise back into text, with halves rounded away from
 * zero. parse reads the digits into integers; parseOrZero and fromDouble go through it, while
 * rounded and format rest on roundScaled.
 */
#include "common/table/money.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace hx::table {
namespace {

// Indexed by scale minus decimals, so that difference must stay within 0 to 6.
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  // Non-breaking spaces (UTF-8 C2 A0) count as blanks around a number.
  for (;;) {
    if (!s.empty() && isBlank(s.front())) {
      s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '\xC2' && s[1] == '\xA0') {
      s.remove_prefix(2);
    } else {
      break;
    }
  }
  for (;;) {
    if (!s.empty() && isBlank(s.back())) {
      s.remove_suffix(1);
    } else if (s.size() >= 2 && s[s.size() - 2] == '\xC2' && s.back() == '\xA0') {
      s.remove_suffix(2);
    } else {
      break;
    }
  }
  return s;
}

}  // namespace

std::int64_t roundScaled(std::int64_t value, int scale, int decimals) {
  if (decimals >= scale) return value;
  const std::int64_t unit = kPow10[scale - decimals];
  const std::int64_t half = unit / 2;
  const std::int64_t magnitude = value < 0 ? -value : value;
  // Rounding the magnitude sends negative halves away from zero too: -1250 at scale 2 to 0
  // decimals gives (1250 + 50) / 100 * 100 = 1300, so -1300.
  const std::int64_t rounded = (magnitude + half) / unit * unit;
  return value < 0 ? -rounded : rounded;
}

std::optional<Money> Money::parse(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return Money();
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = trim(s.substr(1, s.size() - 2));
  }
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    // A minus inside brackets flips the sign back: "(-90)" reads as 90.
    negative = negative != (s.front() == '-');
    s = trim(s.substr(1));
  }
  std::int64_t whole = 0;
  std::int64_t fraction = 0;  // in thousandths of a rupee: one digit beyond paise for rounding
  int fractionDigits = 0;
  bool sawDigit = false;
  bool inFraction = false;
  // Leaves room for whole * 1000 plus a fraction of up to 999, and keeps the next whole * 10 from
  // overflowing before the check.
  constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / 1000 - 1;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      sawDigit = true;
      if (!inFraction) {
        whole = whole * 10 + (c - '0');
        if (whole > kMaxWhole) return std::nullopt;
      } else if (fractionDigits < 3) {
        fraction = fraction * 10 + (c - '0');
        ++fractionDigits;
      }
    } else if (c == ',' && !inFraction) {
      // Commas are skipped wherever they stand before the point, so "1,23,456" and "123,456" read
      // alike.
      continue;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      return std::nullopt;
    }
  }
  // "-", "." and "()" get this far without a digit.
  if (!sawDigit) return std::nullopt;
  while (fractionDigits < 3) {
    fraction *= 10;
    ++fractionDigits;
  }
  std::int64_t thousandths = whole * 1000 + fraction;
  // Half away from zero: the third decimal alone decides, digits beyond it cannot change the side.
  std::int64_t paise = thousandths / 10;
  // "12.345" is 12345 thousandths: 1234 paise with 5 left over, so 1235.
  if (thousandths % 10 >= 5) ++paise;
  return Money(negative ? -paise : paise);
}

Money Money::parseOrZero(std::string_view text) {
  auto m = parse(text);
  return m ? *m : Money();
}

Money Money::fromDouble(double value) {
  // Written out in fixed form a double can take over 300 characters. Infinity and NaN print as
  // words, which parse refuses, so they become zero.
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return Money();
  return parseOrZero(std::string_view(buf, end - buf));
}

Money Money::rounded(int decimals) const { return Money(roundScaled(paise_, 2, decimals)); }

std::string Money::format(int decimals) const {
  // The sign is taken after rounding, so -40 paise at 0 decimals prints "0", not "-0".
  const std::int64_t p = rounded(decimals).paise_;
  const std::int64_t magnitude = p < 0 ? -p : p;
  std::string out = p < 0 ? "-" : "";
  out += std::to_string(magnitude / 100);
  if (decimals > 0) {
    const int cents = static_cast<int>(magnitude % 100);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
  }
  return out;
}

}  // namespace hx::table
