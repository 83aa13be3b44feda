#pragma once
// Texts the readers and the books export show, with the icon, title and time-out of each box.

#include "common/ui/prompter.h"
#include "workspace/messages.h"

namespace hx::readers::msg {

using ui::Box;

// ---- Books export ---------------------------------------------------------------------------
inline constexpr const char* kExportPrompt = "Excel file:";
inline constexpr const char* kExportType = "xlsx";
inline constexpr const char* kOwnRecordExportName = "AlterOwnRecord";
inline constexpr const char* kTallyExportName = "AlterTallyRecord";
inline constexpr Box kExportDone{"File Export Successful.............",
                                 ui::mb::kOk + ui::mb::kInformation, "QOR", 2000};
// A failed export; its detail says which file and why.
inline constexpr Box kExportFailed{"File Export Failed: the workbook was not written.",
                                   ui::mb::kOk + ui::mb::kStop, "QOR", 0};
inline constexpr const char* kNoBooksRows = "no books rows are loaded";
inline constexpr const char* kExportSheet = "Sheet1";

}  // namespace hx::readers::msg
