/*
 * Checks the conversions between stored sheet values and what a user sees: the display text of a
 * cell, column numbers against letters, and the kind of a number format. The tests mainly walk
 * tables of inputs and expected results, so a new case is usually one more table line. Cells are
 * built by hand, so no workbook file is opened here.
 */
#include <gtest/gtest.h>

#include "common/sheet/number_format_kind.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {
namespace {

Cell number(double v, FormatKind f = FormatKind::General) {
  return Cell{CellKind::Number, f, v, {}};
}

TEST(DisplayText, NumbersAsExcelWritesThemToCsv) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {123456789012345, "123456789012345"},  // a 15-digit invoice number stays whole
      {999999999999999, "999999999999999"},
      {1234567890123456, "1234567890123460"},  // beyond 15 digits: 15 significant, no exponent
      {1e20, "100000000000000000000"},
      {1234.5, "1234.5"},
      {0.1 + 0.2, "0.3"},
      {-0.000012345, "-0.000012345"},
      {1.0 / 3, "0.333333333333333"},
      {-42, "-42"},
      {-0.0, "0"},
      {100.10, "100.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(displayText(number(c.value)), c.text) << c.value;
}

TEST(DisplayText, DatesUnderTheColumnFormat) {
  const Cell dateCell = number(44287, FormatKind::Date);  // 01-04-2021
  const Cell plain = number(44287);
  const struct {
    Cell cell;
    ColumnFormat format;
    const char* text;
  } cases[] = {
      {dateCell, ColumnFormat::Keep, "01-04-2021"},
      {dateCell, ColumnFormat::Dmy, "01-04-2021"},
      {dateCell, ColumnFormat::Text, "44287"},
      {plain, ColumnFormat::Dmy, "01-04-2021"},
      {plain, ColumnFormat::Text, "44287"},
      {plain, ColumnFormat::Keep, "44287"},
      {number(44287, FormatKind::Text), ColumnFormat::Keep, "44287"},
      {number(44287.75, FormatKind::Date), ColumnFormat::Keep, "01-04-2021"},  // time dropped
      {Cell{CellKind::Text, FormatKind::General, 0, "2021-04-01"}, ColumnFormat::Dmy, "2021-04-01"},
  };
  // A column format of Text or Dmy wins over the cell's own: the date cell under Text gives its
  // serial 44287, and the plain number under Dmy gives a date. Keep leaves the choice to the cell.
  // A text cell stays as it is even under Dmy.
  for (const auto& c : cases) EXPECT_EQ(displayText(c.cell, c.format), c.text);
  // The 1904 date system starts counting 1462 days later, so 42825 + 1462 = 44287 is the same day
  // as above.
  EXPECT_EQ(displayText(number(42825, FormatKind::Date), ColumnFormat::Keep, true), "01-04-2021");
}

TEST(DisplayText, TextBooleansErrors) {
  EXPECT_EQ(displayText(Cell{CellKind::Text, FormatKind::General, 0, "\u00a0INV-1 "}),
            "\u00a0INV-1 ");
  EXPECT_EQ(displayText(Cell{CellKind::Boolean, FormatKind::General, 1, {}}), "TRUE");
  EXPECT_EQ(displayText(Cell{CellKind::Boolean, FormatKind::General, 0, {}}), "FALSE");
  EXPECT_EQ(displayText(Cell{CellKind::Error, FormatKind::General, 0, "#N/A"}), "#N/A");
  EXPECT_EQ(displayText(Cell{}), "");
}

TEST(ColumnLetters, BothWays) {
  // Indexes count from 0 and the letters have no zero digit: after Z (25) comes AA (26), and two
  // letters end at 26 + 26 * 26 - 1 = 701. XFD is 24 * 676 + 6 * 26 + 4 - 1 = 16383, the last
  // column of an xlsx sheet.
  const std::pair<int, const char*> cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"},
                                               {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [index, letters] : cases) {
    EXPECT_EQ(columnLetters(index), letters);
    EXPECT_EQ(columnIndex(letters), index);
  }
  // One past XFD, an empty string and a full cell reference give -1 instead of an exception. Lower
  // case is accepted.
  EXPECT_EQ(columnIndex("XFE"), -1);
  EXPECT_EQ(columnIndex(""), -1);
  EXPECT_EQ(columnIndex("A1"), -1);
  EXPECT_EQ(columnIndex("xfd"), 16383);
  EXPECT_EQ(columnLetters(16384), "");
}

TEST(NumberFormatKind, BuiltInAndCustomCodes) {
  for (int id : {14, 15, 17, 22, 45, 47}) EXPECT_EQ(builtinFormatKind(id), FormatKind::Date) << id;
  for (int id : {0, 1, 2, 4, 10, 23, 44, 48}) EXPECT_EQ(builtinFormatKind(id), FormatKind::General);
  EXPECT_EQ(builtinFormatKind(49), FormatKind::Text);
  // A letter in quotes, in brackets or after a backslash is no date code: the d of " days", of
  // [Red] and of \d leaves the kind General. So does a time alone (h:mm), and an @ that is just
  // the fourth section, as in 0;-0;0;@, does not make the code Text.
  const std::pair<const char*, FormatKind> codes[] = {
      {"dd-mm-yyyy", FormatKind::Date},
      {"d/m/yy", FormatKind::Date},
      {"[$-409]mmm-yy;@", FormatKind::Date},
      {"mmmm", FormatKind::Date},
      {"@", FormatKind::Text},
      {"#,##0.00", FormatKind::General},
      {"0.00\" days\"", FormatKind::General},
      {"[Red]#,##0;[Blue]-#,##0", FormatKind::General},
      {"h:mm", FormatKind::General},
      {"0;-0;0;@", FormatKind::General},
      {"\\d0", FormatKind::General},
      {"General", FormatKind::General},
  };
  for (const auto& [code, kind] : codes) EXPECT_EQ(formatCodeKind(code), kind) << code;
}

}  // namespace
}  // namespace hx::sheet
