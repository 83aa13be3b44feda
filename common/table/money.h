#pragma once
// Exact amounts in paise: no binary floating point ever carries a sum.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hx::table {

class Money {
 public:
  constexpr Money() = default;
  static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }
  static constexpr Money fromRupees(std::int64_t rupees) { return Money(rupees * 100); }

  // Parses sheet text: "1,23,456.50", "-90", " 12.345 " (third decimal rounds half away from zero),
  // "(90)" as -90, "" as zero. Returns nullopt for text that is not a number.
  static std::optional<Money> parse(std::string_view text);
  // Like parse, but text that is not a number counts as zero (as the loaders treat it).
  static Money parseOrZero(std::string_view text);
  // A cell's number, taken through its shortest decimal form so 2.675 stays 2.675.
  static Money fromDouble(double value);

  constexpr std::int64_t paise() const { return paise_; }
  // Rounded half away from zero to 0 or 2 decimals.
  Money rounded(int decimals) const;
  Money abs() const { return Money(paise_ < 0 ? -paise_ : paise_); }
  // "1234.50", "-0.05"; with decimals 0, "1235".
  std::string format(int decimals = 2) const;
  double toDouble() const { return static_cast<double>(paise_) / 100.0; }

  constexpr Money operator+(Money o) const { return Money(paise_ + o.paise_); }
  constexpr Money operator-(Money o) const { return Money(paise_ - o.paise_); }
  constexpr Money operator-() const { return Money(-paise_); }
  Money& operator+=(Money o) {
    paise_ += o.paise_;
    return *this;
  }
  Money& operator-=(Money o) {
    paise_ -= o.paise_;
    return *this;
  }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t p) : paise_(p) {}
  std::int64_t paise_ = 0;
};

// Rounds an integer amount held at `scale` decimals to `decimals` (<= scale), half away from zero,
// and returns it still at `scale` decimals. Used for money in paise (scale 2).
std::int64_t roundScaled(std::int64_t value, int scale, int decimals);

}  // namespace hx::table
