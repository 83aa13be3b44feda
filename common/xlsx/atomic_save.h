#pragma once
// Saving a workbook whole or not at all: it is written to a temporary file in the target's
// folder, then renamed over the target.

#include <functional>
#include <string>

namespace hx::xlsx {

// `path` with ".xlsx" added unless it already ends so (in any letter case).
std::string withXlsxExtension(const std::string& path);

// Calls write(temporaryPath), then renames the temporary file to `target`. The temporary file
// is removed when writing or renaming fails; throws SheetError then, the old target untouched.
void saveAtomically(const std::string& target,
                    const std::function<void(const std::string&)>& write);

}  // namespace hx::xlsx
