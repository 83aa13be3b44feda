#pragma once
// Texts the readers and template programs show, with the icon, title and time-out of each box.

#include "common/ui/prompter.h"

namespace hx::readers::msg {

using ui::Box;
namespace mb = ui::mb;

// ---- Template programs ----------------------------------------------------------------------
inline constexpr const char* kTemplatePrompt = "Excel file:";
inline constexpr const char* kTemplateType = "xls";
inline constexpr Box kExportSuccess{"File Export Successful.............",
                                    mb::kOk + mb::kInformation, "QOR", 2000};
// Its detail says what failed and where.
inline constexpr Box kTemplateFailed{"The template workbook could not be saved.",
                                     mb::kOk + mb::kStop, "QOR", 0};

// ---- Older template dialog ------------------------------------------------------------------
inline constexpr const char* kPressEsc = "Press ESC for Exit";
inline constexpr const char* kOlderTally = "GSTR-2\nExcel Format of Tallyerp9";
inline constexpr const char* kOlderOwn = "Own Excel format Books Records";
inline constexpr const char* kOlderPortal = "GSTR-2A\nExcel Format for Govt. Portal";
inline constexpr const char* kWait =
    "Please Keep Patience upto Generated Excel files........................";

}  // namespace hx::readers::msg
