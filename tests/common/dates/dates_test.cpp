/*
 * Checks how dates are read from typed text, spreadsheet serials and sheet cells, and how they are
 * written back. The parsers return an empty optional for input they refuse, which the tests see as
 * false or nullopt.
 */
#include "common/dates/dates.h"

#include <gtest/gtest.h>

namespace hx::dates {
namespace {

TEST(Dates, DmyTextRoundTripAndValidity) {
  EXPECT_EQ(parseDmy("01-04-2021"), (Date{2021, 4, 1}));
  EXPECT_EQ(parseDmy("1/4/2021"), (Date{2021, 4, 1}));
  EXPECT_EQ(parseDmy("29-02-2024"), (Date{2024, 2, 29}));
  // Refused here: days and months that do not exist, a two-digit year, mixed separators and text
  // without a date.
  for (const char* bad :
       {"29-02-2023", "31-04-2021", "01-13-2021", "01-04-21", "01-04/2021", "", "x"}) {
    EXPECT_FALSE(parseDmy(bad)) << bad;
  }
  EXPECT_EQ(formatDmy({2021, 4, 1}), "01-04-2021");
  EXPECT_EQ(formatDmy({2021, 4, 1}, '/'), "01/04/2021");
  // Padded as "%02d-%02d-%04d" would pad them, widths past four digits included.
  EXPECT_EQ(formatDmy({99, 12, 31}), "31-12-0099");
  EXPECT_EQ(formatDmy({9999, 1, 9}), "09-01-9999");
  EXPECT_EQ(formatDmy({12345, 1, 9}), "09-01-12345");
}

TEST(Dates, ExcelSerialDays) {
  EXPECT_EQ(fromExcelSerial(44287), (Date{2021, 4, 1}));
  // The fraction is the time of day and is dropped.
  EXPECT_EQ(fromExcelSerial(44287.75), (Date{2021, 4, 1}));
  // The flag selects the 1904 date system, whose serials run 1462 lower: 42826 + 1462 = 44288, one
  // day after 44287.
  EXPECT_EQ(fromExcelSerial(42826, true), (Date{2021, 4, 2}));
  EXPECT_FALSE(fromExcelSerial(-1));
  for (long d : {0L, 59L, 738000L, 3652058L}) EXPECT_EQ(daysFromCivil(civilFromDays(d)), d);
}

TEST(Dates, SheetTextIsSerialOnlyWhenPlainNumber) {
  EXPECT_EQ(dateFromSheetText("44287"), (Date{2021, 4, 1}));
  EXPECT_EQ(dateFromSheetText("44287.5"), (Date{2021, 4, 1}));
  EXPECT_EQ(dateFromSheetText("2021-04-01"), (Date{2021, 4, 1}));
  EXPECT_EQ(dateFromSheetText("2021-04-01 00:00:00"), (Date{2021, 4, 1}));
  // Day-first text, a signed or grouped number, and an impossible ISO date yield nothing.
  for (const char* keep : {"01-04-2021", "-44287", "1,234", "INV1", "2021-02-30"}) {
    EXPECT_FALSE(dateFromSheetText(keep)) << keep;
  }
}

TEST(Dates, DayMonthYearTextBecomesTheDateWrittenDmy) {
  // Order is strictly day, month, year: 12/31/2023 is refused, not swapped. Outer blanks are
  // dropped and single digits padded.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"25/02/2023", "25-02-2023"}, {"25-02-2023", "25-02-2023"}, {" 5/2/2023 ", "05-02-2023"},
      {"29/02/2024", "29-02-2024"}, {"12/31/2023", std::nullopt}, {"29/02/2023", std::nullopt},
      {"25.02.2023", std::nullopt}, {"25/02-2023", std::nullopt}, {"25/02/23", std::nullopt},
      {"2023/02/25", std::nullopt}, {"13-Jun-19", std::nullopt},  {"", std::nullopt}};
  for (const auto& [text, date] : cases) EXPECT_EQ(dmyTextDate(text), date) << text;
}

}  // namespace
}  // namespace hx::dates
