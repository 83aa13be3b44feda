/*
 * Checks how Money turns texts and doubles into whole paise and how it rounds and formats them; an
 * amount of 12.345 becomes 1235.
 */
#include "common/table/money.h"

#include <gtest/gtest.h>

namespace hx::table {
namespace {

TEST(Money, ParsesSheetTexts) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> paise;
  };
  // An empty text is zero, while a lone minus sign is refused. The no-break space and the 7 are
  // separate literals because the hex escape would otherwise take in the 7 as another digit.
  const Case cases[] = {
      {"1,23,456.50", 12345650},
      {"-90", -9000},
      {"", 0},
      {"  12.5 ", 1250},
      {"(90)", -9000},
      {"0.005", 1},
      {"-0.005", -1},
      {"0.0049", 0},
      {"12.345", 1235},
      {"\xC2\xA0"
       "7",
       700},
      {"1e5", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"1.2.3", std::nullopt},
      {"99999999999.99", 9999999999999},
  };
  for (const auto& c : cases) {
    auto m = Money::parse(c.text);
    if (!c.paise) {
      EXPECT_FALSE(m) << c.text;
    } else {
      ASSERT_TRUE(m) << c.text;
      EXPECT_EQ(m->paise(), *c.paise) << c.text;
    }
  }
}

TEST(Money, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(Money::fromPaise(250).rounded(0).paise(), 300);
  EXPECT_EQ(Money::fromPaise(-250).rounded(0).paise(), -300);
  EXPECT_EQ(Money::fromPaise(249).rounded(0).paise(), 200);
  EXPECT_EQ(Money::fromPaise(10040).format(0), "100");
  EXPECT_EQ(Money::fromPaise(10050).format(0), "101");
  EXPECT_EQ(Money::fromPaise(-5).format(2), "-0.05");
  EXPECT_EQ(Money::fromPaise(123456789).format(2), "1234567.89");
  // The value is -0.05 held with two decimals; rounding to one gives -0.10, still held with two,
  // hence -10.
  EXPECT_EQ(roundScaled(-5, 2, 1), -10);
}

TEST(Money, FromDoubleKeepsDecimalValue) {
  EXPECT_EQ(Money::fromDouble(2.675).paise(), 268);  // binary 2.67499.. must not round down
  EXPECT_EQ(Money::fromDouble(0.1 + 0.2).paise(), 30);
  EXPECT_EQ(Money::fromDouble(-1234.5).paise(), -123450);
  EXPECT_EQ(Money::fromDouble(10000000.01).paise(), 1000000001);
}

}  // namespace
}  // namespace hx::table
