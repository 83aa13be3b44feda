#pragma once
// Named palette and alignment codes, and style rules as data: a range and what it sets. Layouts
// and templates list their styles as a table of rules instead of a run of calls with raw codes.

#include <optional>
#include <span>
#include <string_view>

#include "common/xlsx/sheet_builder.h"

namespace hx::xlsx {

// Excel palette indexes (see palette.h for their colours).
namespace palette {
inline constexpr int kBlack = 1;
inline constexpr int kWhite = 2;
inline constexpr int kGreen = 10;
inline constexpr int kDarkBlue = 11;
inline constexpr int kGrey = 15;
}  // namespace palette

// Excel alignment codes: horizontal, then vertical.
namespace align {
inline constexpr int kLeft = 2;
inline constexpr int kCentre = 3;
inline constexpr int kRight = 4;
inline constexpr int kTop = 1;
inline constexpr int kMiddle = 2;
inline constexpr int kBottom = 3;
}  // namespace align

// What a rule sets on every cell of its range; what it leaves unset stays as it was.
struct StyleRule {
  std::string_view range{};
  std::optional<int> fill{};        // palette index
  std::optional<int> fontColour{};  // palette index
  std::optional<int> horizontal{};  // align::kLeft ...
  std::optional<int> vertical{};    // align::kTop ...
  bool bold = false;
  std::string_view fontName{};
  double fontSize = 0;
  bool wrap = false;
  double rowHeight = 0;  // points, for every row of the range
};

// Applies the rules in order (a later rule wins where two set the same thing).
void applyStyles(SheetBuilder& sheet, std::span<const StyleRule> rules);

}  // namespace hx::xlsx
