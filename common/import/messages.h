#pragma once
// Texts the reader route shows at the end of a load, with the icon, title and time-out of each box.

#include "common/ui/prompter.h"

namespace hx::import::msg {

inline constexpr ui::Box kLoadSuccess{"Record Upload in File Successfully....",
                                      ui::mb::kOk + ui::mb::kExclamation, "Success Window", 500};
// The Failure box's detail, which also stays in the window's strip: the file, then the cause.
inline constexpr const char* kCouldNotRead = "Could not read ";
inline constexpr ui::Box kLoadFailure{"Please Check Excel File Is Not Validated Formatted.",
                                      ui::mb::kOk + ui::mb::kStop, "Error Window", 500};
// A sheet of another layout: the text is the refusal, which names the file, the sheet and what
// was found.
inline constexpr ui::Box kLoadRefused{"", ui::mb::kOk + ui::mb::kExclamation, "Error Window", 0};
// The two no-data texts differ by a blank and by the icon.
inline constexpr ui::Box kNoDataQuestion{
    "Please Choose Carefully Excel File, This File Is Not Validated Formatted.",
    ui::mb::kOk + ui::mb::kQuestion, "Error Window", 500};
inline constexpr ui::Box kNoDataStop{
    "PleaseChoose Carefully Excel File, This File Is Not Validated Formatted.",
    ui::mb::kOk + ui::mb::kStop, "Error Window", 500};

// The sheet prompt: the text is followed by the workbook's number of sheets.
inline constexpr const char* kSheetPrompt = "Please select the Target Sheet: 1-";
inline constexpr const char* kSheetPromptTitle = "Select Sheet";

}  // namespace hx::import::msg
