#pragma once
// The looks of both reconciliation workbooks: the colours and the partial cell styles that
// titles, bands, headings and totals rows are given (laid on as the spreadsheet layer's rules).

#include <optional>
#include <string_view>

#include "common/ui/rgb.h"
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

namespace look {
inline constexpr xlsx::Look kTitlePlace{.horizontal = code::kLeft, .vertical = code::kMiddle};
inline constexpr xlsx::Look kTitleCentred{.horizontal = code::kCentre, .vertical = code::kMiddle};
inline constexpr xlsx::Look kTitleFont18{.bold = true, .font = "ARIAL", .size = 18};
inline constexpr xlsx::Look kTitleFont11{.font = "Arial", .size = 11, .fontColour = code::kWhite};
inline constexpr xlsx::Look kBlockTitle{
    .bold = true, .font = "ARIAL", .size = 12, .fontColour = code::kWhite, .fill = colour::kTitle};
inline constexpr xlsx::Look kWhite{.fontColour = code::kWhite};
inline constexpr xlsx::Look kBold{.bold = true};
inline constexpr xlsx::Look kTitleFill{.fill = colour::kTitle};
inline constexpr xlsx::Look kTitleDarkFill{.fill = colour::kTitleDark};
inline constexpr xlsx::Look kGreyFill{.fill = colour::kHeadingGrey};
inline constexpr xlsx::Look kGreenFill{.fill = colour::kDifferenceGreen};
inline constexpr xlsx::Look kParticularFill{.fill = colour::kParticular};
inline constexpr xlsx::Look kBlackFill{.fill = colour::kBlack};
inline constexpr xlsx::Look kBorder2{.border = code::kBorder2};
inline constexpr xlsx::Look kBorder3{.border = code::kBorder3};
inline constexpr xlsx::Look kSmallArial{.font = "Arial", .size = 9};
inline constexpr xlsx::Look kCentred{.horizontal = code::kCentre, .vertical = code::kMiddle};
// A band row: bordered, centred, bold.
inline constexpr xlsx::Look kBand{
    .bold = true, .border = code::kBorder2, .horizontal = code::kCentre, .vertical = code::kMiddle};
// A heading row of the detail layout: wrapped, bold, centred, heavier border.
inline constexpr xlsx::Look kHeading{.bold = true,
                                     .border = code::kBorder3,
                                     .horizontal = code::kCentre,
                                     .vertical = code::kMiddle,
                                     .wrap = true};
// The heading row of a summary: wrapped, bold, white, centred, bordered.
inline constexpr xlsx::Look kSummaryHeading{.bold = true,
                                            .fontColour = code::kWhite,
                                            .border = code::kBorder2,
                                            .horizontal = code::kCentre,
                                            .vertical = code::kMiddle,
                                            .wrap = true};
// The sub-heading row of a Total Summary block: wrapped, bordered, centred, not bold.
inline constexpr xlsx::Look kSubHeading{
    .border = code::kBorder2, .horizontal = code::kCentre, .vertical = code::kMiddle, .wrap = true};
inline constexpr xlsx::Look kDateFormat{.numberFormat = "dd-mm-yyyy"};
}  // namespace look

}  // namespace hx::workbooks
