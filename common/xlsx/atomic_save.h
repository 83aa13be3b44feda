#pragma once
// Saving a workbook whole or not at all: it is written to a temporary file in the target's
// folder, synced, then renamed over the target. A workbook that a spreadsheet program holds open
// is never written.

#include <functional>
#include <string>

#include "common/files/durable_replace.h"
#include "common/sheet/workbook.h"

namespace hx::xlsx {

// The target of a save is open in another program, which holds it locked.
class HeldOpenError : public sheet::SheetError {
 public:
  using sheet::SheetError::SheetError;
};

// `path` with ".xlsx" added unless it already ends so (in any letter case).
std::string withXlsxExtension(const std::string& path);
// `path` with a final ".xls" (typed, or the dialog's type) left off, then ".xlsx" added when
// missing: "Book.xls" and "Book.xlsx.xls" are saved as "Book.xlsx".
std::string withXlsxInPlaceOfXls(const std::string& path);

// Throws HeldOpenError when a spreadsheet program holds `target` open.
void refuseWhenHeldOpen(const std::string& target);

// Refuses a target held open, removes the temporaries an earlier crash left in the target's
// folder, calls write(temporaryPath), then puts the temporary in place of `target` durably.
// On failure the temporary is removed and SheetError names the target and the cause; the old
// target is untouched.
void saveAtomically(const std::string& target, const std::function<void(const std::string&)>& write,
                    files::DiskCalls& calls = files::systemDiskCalls());

}  // namespace hx::xlsx
