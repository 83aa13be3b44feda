#pragma once
// Calendar dates as the program moves them: dd-mm-yyyy text and Excel serial days.

#include <optional>
#include <string>
#include <string_view>

namespace hx::dates {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const Date&) const = default;
  bool isNull() const { return year == 0 && month == 0 && day == 0; }
};

bool isValidDate(int year, int month, int day);
// "01-04-2021" (also "1-4-2021" and "01/04/2021"); nullopt when it is no real day.
std::optional<Date> parseDmy(std::string_view text);
// "2021-04-01" (year-month-day order, '-' or '/'); an optional time after a blank or 'T' is
// ignored.
std::optional<Date> parseYmd(std::string_view text);
// dd-mm-yyyy, or with another separator such as '/'.
std::string formatDmy(const Date& d, char sep = '-');
// An Excel serial day: 1900 system is 1900-01-01 + n - 2; 1904 system is 1904-01-01 + n.
// The fraction (time of day) is dropped. nullopt outside years 1..9999.
std::optional<Date> fromExcelSerial(double serial, bool date1904 = false);
// Days since 0001-01-01 (day 0) and back.
long daysFromCivil(const Date& d);
Date civilFromDays(long days);
// A text that is a plain number (digits, an optional fraction) read as an Excel serial day;
// a year-month-day text read as that date; any other text: nullopt (the caller keeps the text).
std::optional<Date> dateFromSheetText(std::string_view text, bool date1904 = false);
// A text date in day/month/year order, "/" or "-" between (the same both times), a four-digit
// year, that is a real day ("25/02/2023", "5-2-2023"), written dd-mm-yyyy; nullopt for any other
// text, which the caller keeps as it stands ("12/31/2023", "25.02.2023").
std::optional<std::string> dmyTextDate(std::string_view text);

}  // namespace hx::dates
