/*
 * Runs the cleaning steps for imported cells and rows over tables of literal inputs, each paired
 * with its expected result. Some steps answer about a value and leave it alone, such as the GSTIN
 * start test, the serial-date step and the blank-row check. Others rewrite the string they are
 * given, so the loops here work on copies. The filter with modes keeps state between calls: rows
 * must reach one filter object in sheet order.
 */
#include "common/import/cleaning_steps.h"

#include <gtest/gtest.h>

#include "tests/support/portal_fixtures.h"

namespace hx::import {
namespace {

using test::kNbsp;

// All the cases fit a rule that the first two characters must read as a number. " 7ABC" passes on
// " 7", "  27" fails because its digit comes third, and "1E3" fails on "1E" although the whole
// text is a number.
TEST(GstinStart, ByCharacters) {
  const std::vector<std::pair<std::string, bool>> cases{{"27AAACR5055K1Z7", true},
                                                        {"2", true},
                                                        {" 7ABC", true},
                                                        {"7 ABC", true},
                                                        {"-5", true},
                                                        {"5.", true},
                                                        {"+5", true},
                                                        {"GSTIN", false},
                                                        {"", false},
                                                        {"A7", false},
                                                        {"1E3", false},
                                                        {"  27", false},
                                                        {kNbsp + "27", false},
                                                        {"*7", false},
                                                        {"(1)", false},
                                                        {"Total", false}};
  for (const auto& [gstin, passes] : cases) EXPECT_EQ(passesGstinStart(gstin), passes) << gstin;
}

// One filter object sees the whole list, because in FirstRow mode the first text decides whether
// the later ones are tested. A new object per call keeps that decision from leaking into the next
// list.
std::vector<std::string> kept(GstinStartMode mode, const std::vector<std::string>& gstins) {
  GstinStartTest test(mode);
  std::vector<std::string> out;
  for (const auto& g : gstins) {
    if (test.keep(g)) out.push_back(g);
  }
  return out;
}

TEST(GstinStart, Modes) {
  const std::vector<std::string> titled{"GSTIN of supplier", "27AAACR5055K1Z7", "Total", ""};
  EXPECT_EQ(kept(GstinStartMode::Always, titled), (std::vector<std::string>{"27AAACR5055K1Z7"}));
  // The first text has 17 characters, not 15, so testing is switched on, and it applies to that
  // first row as well: the heading is dropped for starting with "G".
  EXPECT_EQ(kept(GstinStartMode::FirstRow, titled), (std::vector<std::string>{"27AAACR5055K1Z7"}));
  EXPECT_EQ(kept(GstinStartMode::NoTest, titled), titled);
  // A first GSTIN of 15 characters (blanks aside): no row is tested, so a total line stays.
  const std::vector<std::string> untitled{" 27AAACR5055K1Z7", "Total", ""};
  EXPECT_EQ(kept(GstinStartMode::FirstRow, untitled), untitled);
  EXPECT_EQ(kept(GstinStartMode::Always, untitled), (std::vector<std::string>{" 27AAACR5055K1Z7"}));
  // Length in characters: a 13-character heading of 15 bytes still means every row is tested.
  const std::vector<std::string> rupee{"Value (\xE2\x82\xB9) Amt", "27AAACR5055K1Z7", "Total"};
  EXPECT_EQ(kept(GstinStartMode::FirstRow, rupee), (std::vector<std::string>{"27AAACR5055K1Z7"}));
}

// Ordinary and non-breaking blanks are stripped in whatever order they alternate at the ends. A
// blank inside the text stays, and a value of nothing else becomes empty.
TEST(NonBreakingSpaces, BothEndsTrimmed) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {kNbsp + kNbsp + "27AAACR5055K1Z7" + kNbsp, "27AAACR5055K1Z7"},
      {" " + kNbsp + "29AABCT1332L1ZU", "29AABCT1332L1ZU"},
      {kNbsp + " GST-1234 " + kNbsp + " ", "GST-1234"},
      {"INV 1", "INV 1"},
      {kNbsp, ""}};
  for (const auto& [value, both] : cases) {
    std::string b = value;
    trimNbspAndBlanks(b);
    EXPECT_EQ(b, both) << value;
  }
}

// Each text through the serial-date step and the text-date step: what each makes of it.
TEST(DateSteps, SerialDaysAndRealDayTexts) {
  struct Case {
    std::string text;
    std::optional<std::string> serial;  // nullopt: the value stays
    std::optional<std::string> dmy;
  };
  // Serial 61 is 1 March 1900 because spreadsheets count a 29 February 1900 as day 60. A fraction
  // is a time of day and is dropped. Texts are read day first, so "12/31/2023" has no month 31 and
  // stays.
  const std::vector<Case> cases{{"61", "01-03-1900", std::nullopt},
                                {"45037", "21-04-2023", std::nullopt},
                                {" 45037.75", "21-04-2023", std::nullopt},
                                {"2021-04-01", "01-04-2021", std::nullopt},
                                {"2021/04/01", "01-04-2021", std::nullopt},
                                {"01-04-2021", std::nullopt, std::nullopt},
                                {"1/4/2021", "01-04-2021", "01-04-2021"},
                                {"25/02/2023", "25-02-2023", "25-02-2023"},
                                {" 5-2-2023 ", "05-02-2023", "05-02-2023"},
                                {"12/31/2023", std::nullopt, std::nullopt},
                                {"31-02-2021", std::nullopt, std::nullopt},
                                {"13-Jun-19", std::nullopt, std::nullopt},
                                {"45037abc", std::nullopt, std::nullopt},
                                {"Apr'23", std::nullopt, std::nullopt},
                                {"", std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(serialDateText(c.text), c.serial) << c.text;
    std::string dmy = c.text;
    convertDmyText(dmy);
    // A text the step cannot read as a date must come back unchanged, its blanks included, hence
    // the input itself as the fallback.
    EXPECT_EQ(dmy, c.dmy.value_or(c.text)) << c.text;
  }
}

// A row is blank when its texts are empty or plain blanks and its amounts read as zero, so "0.00"
// counts as nothing but "0.01" does not. A non-breaking space still counts as content, so trimming
// it is a separate step.
TEST(BlankRowsAndSigns, AmountsReadAsNumbers) {
  EXPECT_TRUE(isBlankRow({"", " "}, {"", "0", "0.00"}));
  EXPECT_FALSE(isBlankRow({"", kNbsp}, {"0"}));
  EXPECT_FALSE(isBlankRow({"", ""}, {"0.01"}));
  EXPECT_FALSE(isBlankRow({"x"}, {}));
  const std::vector<std::pair<std::string, std::string>> signs{
      {"-500", "500.00"}, {"-0.05", "0.05"}, {"90", "90"}, {"", ""}, {"abc", "abc"}};
  // Bound by value, since the rule rewrites the amount in place. A negative amount is rewritten
  // with two decimals, "-500" to "500.00", while "90" keeps its own form.
  for (auto [amount, after] : signs) {
    applySignRule(amount);
    EXPECT_EQ(amount, after);
  }
}

}  // namespace
}  // namespace hx::import
