/*
 * Writes a double as plain decimal digits without an exponent. Whole numbers below 1e15 and values
 * that fit 15 digits return early; only the very large or small ones are split into digits and
 * exponent, which expandScientific puts together again.
 */
#include "common/sheet/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hx::sheet {
namespace {

// Places the decimal point into 15 significant digits given in scientific form.
std::string expandScientific(const std::string& digits, int exponent, bool negative) {
  std::string out = negative ? "-" : "";
  const int pointAt = exponent + 1;  // digits before the decimal point
  // 1.5e-7 comes as digits "15" and exponent -7, so pointAt is -6 and six zeros follow "0.",
  // giving 0.00000015.
  if (pointAt <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-pointAt), '0');
    out += digits;
  } else if (pointAt >= static_cast<int>(digits.size())) {
    out += digits;
    out.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(pointAt));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(pointAt));
  }
  return out;
}

}  // namespace

std::string plainNumberText(double value) {
  if (!std::isfinite(value)) return "#NUM!";
  if (value == 0) return "0";
  // The bound also keeps the cast to long long in range.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    return std::string(buf, r.ptr);
  }
  {
    // 15 significant digits; only a result with an exponent needs spelling out.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    if (s.find('e') == std::string_view::npos) return std::string(s);
  }
  char buf[40];
  // The sign is left out here and passed on separately, so that digits holds no minus.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  // p stands on the 'e', so atoi reads the signed exponent after it.
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return expandScientific(digits, exponent, value < 0);
}

}  // namespace hx::sheet
