/*
 * Turns text and Excel serial numbers into calendar dates and back into day-first text. The text
 * parsers walk one position through the trimmed input with readNumber, and isValidDate has the
 * last word, so a refused input comes back as nullopt. Serials pass through a day count, where
 * daysFromCivil and civilFromDays must remain exact inverses. No state is kept between calls.
 */
#include "common/dates/dates.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hx::dates {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month has to be 1 to 12, as it indexes the table; isValidDate tests it before calling.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads up to `maxDigits` ASCII digits at `pos`; -1 when there are none.
int readNumber(std::string_view s, std::size_t& pos, int maxDigits) {
  // pos ends on the first character not taken, which lets callers check the separator and the
  // number of digits read.
  int value = 0;
  int digits = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits ? value : -1;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool isSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

}  // namespace

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

// Day and month may have one digit, but the year needs four and the separator must repeat:
// 5/4/2023 passes, 05-04/2023 and 05-04-23 don't.
std::optional<Date> parseDmy(std::string_view text) {
  std::string_view s = trimBlanks(text);
  std::size_t pos = 0;
  const int d = readNumber(s, pos, 2);
  if (d < 0 || pos >= s.size() || !isSeparator(s[pos])) return std::nullopt;
  const char sep = s[pos++];
  const int m = readNumber(s, pos, 2);
  if (m < 0 || pos >= s.size() || s[pos] != sep) return std::nullopt;
  ++pos;
  const std::size_t yearStart = pos;
  const int y = readNumber(s, pos, 4);
  if (y < 0 || pos - yearStart != 4 || pos != s.size()) return std::nullopt;
  if (!isValidDate(y, m, d)) return std::nullopt;
  return Date{y, m, d};
}

std::optional<Date> parseYmd(std::string_view text) {
  std::string_view s = trimBlanks(text);
  std::size_t pos = 0;
  const int y = readNumber(s, pos, 4);
  if (y < 0 || pos != 4 || pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) return std::nullopt;
  const char sep = s[pos++];
  const int m = readNumber(s, pos, 2);
  if (m < 0 || pos >= s.size() || s[pos] != sep) return std::nullopt;
  ++pos;
  const int d = readNumber(s, pos, 2);
  if (d < 0) return std::nullopt;
  // A time after a blank or T is ignored, so 2023-04-05T10:30 passes, while a third day digit is
  // refused.
  if (pos != s.size() && s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
  if (!isValidDate(y, m, d)) return std::nullopt;
  return Date{y, m, d};
}

std::string formatDmy(const Date& d, char sep) {
  // The common case without printf, which shows at a million dates.
  if (sep != '\0' && d.day >= 0 && d.day <= 99 && d.month >= 0 && d.month <= 99 && d.year >= 0 &&
      d.year <= 9999) {
    const auto digit = [](int v) { return static_cast<char>('0' + v % 10); };
    return {digit(d.day / 10),    digit(d.day),        sep,
            digit(d.month / 10),  digit(d.month),      sep,
            digit(d.year / 1000), digit(d.year / 100), digit(d.year / 10),
            digit(d.year)};
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", d.day, sep, d.month, sep, d.year);
  return buf;
}

long daysFromCivil(const Date& d) {
  // Days from 0001-01-01 by the proleptic Gregorian calendar.
  int y = d.year;
  const int m = d.month;
  // January and February count to the year before, which puts the leap day at the end of the year.
  // For 0001-01-01 this gives y = 0, doy = 306 and a result of 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 306: 0000-03-01 to 0001-01-01
}

Date civilFromDays(long days) {
  long z = days + 306;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The corrections take out leap days, so that the last day of a 400-year era, 146096, still
  // gives year 399 and not 400.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
  return Date{static_cast<int>(y), m, d};
}

std::optional<Date> fromExcelSerial(double serial, bool date1904) {
  // The bound comes before the cast, keeping it within the range of long; NaN and infinity stop
  // here too.
  if (!std::isfinite(serial) || serial < 0 || serial > 3e6) return std::nullopt;
  const long whole = static_cast<long>(std::floor(serial));
  const Date base = date1904 ? Date{1904, 1, 1} : Date{1900, 1, 1};
  // In the 1900 system serial 1 is already 1 January, and Excel counts a 29 February 1900 that
  // never was, hence 2 off. Serial 61 is 59 days on: 1 March 1900.
  const long offset = date1904 ? whole : whole - 2;
  const Date d = civilFromDays(daysFromCivil(base) + offset);
  if (d.year < 1 || d.year > 9999) return std::nullopt;
  return d;
}

std::optional<Date> dateFromSheetText(std::string_view text, bool date1904) {
  std::string_view s = trimBlanks(text);
  if (s.empty()) return std::nullopt;
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else {
      // Any other character clears the count, sending the text to parseYmd.
      digits = 0;
      break;
    }
  }
  // 45021.5 is read as a serial and gives 5 April 2023; 05.04.2023 has two points and goes to
  // parseYmd, which refuses it.
  if (digits > 0 && points <= 1 && s.front() != '.' && digits <= 9) {
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return fromExcelSerial(value, date1904);
  }
  return parseYmd(s);
}

std::optional<std::string> dmyTextDate(std::string_view text) {
  // parseDmy takes one separator twice; a point is no separator here.
  if (text.find('.') != std::string_view::npos) return std::nullopt;
  const auto date = parseDmy(text);
  if (!date) return std::nullopt;
  return formatDmy(*date);
}

}  // namespace hx::dates
