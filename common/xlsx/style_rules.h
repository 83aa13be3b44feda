#pragma once
// The one way a workbook is styled: a look (a partial cell style) laid on a range, and tables of
// such rules. A look sets only what it names, so rules laid on in order build a cell's style.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/ui/rgb.h"
#include "common/xlsx/sheet_builder.h"

namespace hx::xlsx {

// Excel palette indexes (see palette.h for their colours).
namespace palette {
inline constexpr int kBlack = 1;
inline constexpr int kWhite = 2;
inline constexpr int kGreen = 10;
inline constexpr int kDarkBlue = 11;
inline constexpr int kGrey = 15;
inline constexpr int kPaleCyan = 34;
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

// The attributes a look sets, laid on in this order; the others stay as the cell has them.
// The order counts: every step's style is kept in the workbook's style table.
struct Look {
  std::optional<int> fillIndex{};  // a fill given as palette index
  std::optional<bool> bold{};
  std::optional<std::string_view> font{};
  std::optional<double> size{};
  std::optional<int> fontColour{};  // palette index
  std::optional<ui::Rgb> fill{};
  std::optional<int> border{};      // line-style code on every edge of every cell
  std::optional<int> horizontal{};  // align::kLeft ...
  std::optional<int> vertical{};    // align::kTop ...
  bool wrap = false;
  std::optional<std::string_view> numberFormat{};
};

// A look and the range it is laid on ("A3:Q3").
struct StyleRule {
  std::string range{};
  Look look{};
};

// Sets every attribute `look` names on every cell of `range`.
void apply(SheetBuilder& sheet, std::string_view range, const Look& look);
// Lays the rules on in order (a later rule wins where two set the same thing).
void applyStyles(SheetBuilder& sheet, std::span<const StyleRule> rules);

}  // namespace hx::xlsx
