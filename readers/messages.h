#pragma once
// Texts the readers, the books export and the template programs show, with the icon, title and
// time-out of each box.

#include "common/ui/prompter.h"
#include "workspace/messages.h"

namespace hx::readers::msg {

using ui::Box;

// ---- Books export and template programs ------------------------------------------------------
inline constexpr const char* kExportPrompt = "Excel file:";
inline constexpr const char* kExportType = "xlsx";
inline constexpr const char* kOwnRecordExportName = "AlterOwnRecord";
inline constexpr const char* kTallyExportName = "AlterTallyRecord";
inline constexpr Box kExportDone{"File Export Successful.............",
                                 ui::mb::kOk + ui::mb::kInformation, "QOR", 2000};
// A failed export; its detail says which file and why.
inline constexpr Box kExportFailed{"File Export Failed: the workbook was not written.",
                                   ui::mb::kOk + ui::mb::kStop, "QOR", 0};
// The chosen workbook is open in a spreadsheet program, which holds it locked.
inline constexpr Box kAlreadyOpen{
    "Excel File is already open same name\nPlease close the Excel File\nTry Again ",
    ui::mb::kOk + ui::mb::kStop, "Error Excel", 0};
inline constexpr const char* kNoBooksRows = "no books rows are loaded";
inline constexpr const char* kExportSheet = "Sheet1";
// The template programs' dialog lists the type they save as, so it shows the file replaced.
inline constexpr const char* kTemplateType = "xlsx";

// ---- Older template dialog ------------------------------------------------------------------
inline constexpr const char* kPressEsc = "Press ESC for Exit";
inline constexpr const char* kOlderTally = "GSTR-2\nExcel Format of Tallyerp9";
inline constexpr const char* kOlderOwn = "Own Excel format Books Records";
inline constexpr const char* kOlderPortal = "GSTR-2A\nExcel Format for Govt. Portal";
inline constexpr const char* kWait =
    "Please Keep Patience upto Generated Excel files........................";

}  // namespace hx::readers::msg
