#pragma once
// Texts the reconciliation workspaces show, with the icon, title and time-out of each box.

#include "common/ui/prompter.h"

namespace hx::msg {

// A message box as it is shown: text, buttons + icon, title, time-out in milliseconds.
struct Box {
  const char* text;
  int code;
  const char* title;
  int timeoutMs;
};

// ---- Reader route and loaders --------------------------------------------------------------

inline constexpr Box kLoadSuccess{"Record Upload in File Successfully....",
                                  mb::kOk + mb::kExclamation, "Success Window", 500};
inline constexpr Box kLoadFailure{"Please Check Excel File Is Not Validated Formatted.",
                                  mb::kOk + mb::kStop, "Error Window", 500};
// The two no-data texts differ by a blank and by the icon.
inline constexpr Box kNoDataQuestion{
    "Please Choose Carefully Excel File, This File Is Not Validated Formatted.",
    mb::kOk + mb::kQuestion, "Error Window", 500};
inline constexpr Box kNoDataStop{
    "PleaseChoose Carefully Excel File, This File Is Not Validated Formatted.", mb::kOk + mb::kStop,
    "Error Window", 500};

// The sheet prompt: the text is followed by the workbook's number of sheets.
inline constexpr const char* kSheetPrompt = "Please select the Target Sheet: 1-";
inline constexpr const char* kSheetPromptTitle = "Select Sheet";

// ---- End of reader route and loaders -------------------------------------------------------

}  // namespace hx::msg
