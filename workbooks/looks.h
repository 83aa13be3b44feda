#pragma once
// The one style table of both reconciliation workbooks: the colours and the looks (partial cell
// styles) that titles, bands, headings and totals rows are given, and how a look reaches a range.

#include <optional>
#include <string_view>

#include "common/ui/rgb.h"
#include "common/xlsx/palette.h"
#include "common/xlsx/sheet_builder.h"
#include "common/xlsx/style_rules.h"

namespace hx::workbooks {

namespace colour {
inline constexpr ui::Rgb kTitle = ui::rgb(51, 51, 153);
inline constexpr ui::Rgb kTitleDark = ui::rgb(0, 0, 160);
inline constexpr ui::Rgb kHeadingGrey = ui::rgb(221, 221, 221);
inline constexpr ui::Rgb kDifferenceGreen = ui::rgb(0, 205, 0);
inline constexpr ui::Rgb kParticular = ui::rgb(64, 128, 128);
inline constexpr ui::Rgb kBlack = ui::rgb(0, 0, 0);
}  // namespace colour

// Border line-style codes of the style words: 2 and 3 (drawn by the spreadsheet layer's one
// table of line styles). Alignment and palette codes are the spreadsheet layer's.
namespace code {
inline constexpr int kLeft = xlsx::align::kLeft;
inline constexpr int kCentre = xlsx::align::kCentre;
inline constexpr int kMiddle = xlsx::align::kMiddle;
inline constexpr int kBorder2 = 2;
inline constexpr int kBorder3 = 3;
inline constexpr int kWhite = xlsx::palette::kWhite;  // palette index of white text
}  // namespace code

// The attributes a look sets; the others stay as the cell has them.
struct Look {
  std::optional<bool> bold{};
  std::optional<std::string_view> font{};
  std::optional<double> size{};
  bool white = false;
  std::optional<ui::Rgb> fill{};
  std::optional<int> border{};
  std::optional<int> horizontal{};
  std::optional<int> vertical{};
  bool wrap = false;
  std::optional<std::string_view> numberFormat{};
};

namespace look {
inline constexpr Look kTitlePlace{.horizontal = code::kLeft, .vertical = code::kMiddle};
inline constexpr Look kTitleCentred{.horizontal = code::kCentre, .vertical = code::kMiddle};
inline constexpr Look kTitleFont18{.bold = true, .font = "ARIAL", .size = 18};
inline constexpr Look kTitleFont11{.font = "Arial", .size = 11, .white = true};
inline constexpr Look kBlockTitle{
    .bold = true, .font = "ARIAL", .size = 12, .white = true, .fill = colour::kTitle};
inline constexpr Look kWhite{.white = true};
inline constexpr Look kBold{.bold = true};
inline constexpr Look kTitleFill{.fill = colour::kTitle};
inline constexpr Look kTitleDarkFill{.fill = colour::kTitleDark};
inline constexpr Look kGreyFill{.fill = colour::kHeadingGrey};
inline constexpr Look kGreenFill{.fill = colour::kDifferenceGreen};
inline constexpr Look kParticularFill{.fill = colour::kParticular};
inline constexpr Look kBlackFill{.fill = colour::kBlack};
inline constexpr Look kBorder2{.border = code::kBorder2};
inline constexpr Look kBorder3{.border = code::kBorder3};
inline constexpr Look kSmallArial{.font = "Arial", .size = 9};
inline constexpr Look kCentred{.horizontal = code::kCentre, .vertical = code::kMiddle};
// A band row: bordered, centred, bold.
inline constexpr Look kBand{
    .bold = true, .border = code::kBorder2, .horizontal = code::kCentre, .vertical = code::kMiddle};
// A heading row of the detail layout: wrapped, bold, centred, heavier border.
inline constexpr Look kHeading{.bold = true,
                               .border = code::kBorder3,
                               .horizontal = code::kCentre,
                               .vertical = code::kMiddle,
                               .wrap = true};
// The heading row of a summary: wrapped, bold, white, centred, bordered.
inline constexpr Look kSummaryHeading{.bold = true,
                                      .white = true,
                                      .border = code::kBorder2,
                                      .horizontal = code::kCentre,
                                      .vertical = code::kMiddle,
                                      .wrap = true};
// The sub-heading row of a Total Summary block: wrapped, bordered, centred, not bold.
inline constexpr Look kSubHeading{
    .border = code::kBorder2, .horizontal = code::kCentre, .vertical = code::kMiddle, .wrap = true};
inline constexpr Look kDateFormat{.numberFormat = "dd-mm-yyyy"};
}  // namespace look

// Sets every attribute `look` names on every cell of `range` ("A3:Q3").
void apply(xlsx::SheetBuilder& sheet, std::string_view range, const Look& look);

}  // namespace hx::workbooks
