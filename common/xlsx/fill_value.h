#pragma once
// A value written into a template cell: a text cell (never a formula) or a number.

#include <string>

namespace hx::xlsx {

struct FillValue {
  enum class Kind { Empty, Text, Number };
  Kind kind = Kind::Empty;
  std::string text;
  double number = 0;

  static FillValue ofText(std::string t) { return {Kind::Text, std::move(t), 0}; }
  static FillValue ofNumber(double v) { return {Kind::Number, {}, v}; }
};

}  // namespace hx::xlsx
