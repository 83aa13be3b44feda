#pragma once
// The combined workbook of a run: the layout's template in the working folder (written there
// first when missing), filled with the GSTIN and the financial year on sheet 1 and every
// section's rows on its sheet, saved atomically beside the monthly workbooks as
// GSTIN "_" year suffix ".xlsx".

#include <filesystem>
#include <optional>
#include <string>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "merge/layout.h"

namespace hx::merge {

// The template's path in the working folder, letter case aside; the default template is
// written there first when none lies there. Throws SheetError when it cannot be written.
std::filesystem::path templatePath(const MergeLayout& layout,
                                   const std::filesystem::path& workingFolder);

// Writes the layout's default template: sheet 1 with the GSTIN and year labels (C2 and E3
// free), each section's sheet named and headed above its first row, no data rows.
void writeDefaultTemplate(const MergeLayout& layout, const std::filesystem::path& path);

// The saved workbook's name without folder: GSTIN "_" session suffix ".xlsx".
std::string combinedName(const MergeLayout& layout, const std::string& gstin,
                         const std::string& session);

// Writes the combined workbook from the section tables of `ws` into `folder`; returns the path
// saved, or none when no section holds a row (nothing is written then). Throws SheetError or
// TableError naming the cause; a failed save leaves no partial file.
std::optional<std::string> genexcel(const table::WorkingSet& ws, const MergeLayout& layout,
                                    const std::string& gstin, const std::string& session,
                                    const std::filesystem::path& folder,
                                    const std::filesystem::path& workingFolder,
                                    const ui::ProgressFn& progress = {});

}  // namespace hx::merge
