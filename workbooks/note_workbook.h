#pragma once
// The credit/debit-note reconciliation workbook (`genexcel_crdr`): "Result" (every result row the
// page-3 grid shows), "Party Wise Summary" (one row per GSTIN) and "Correction" (the altered
// rows), saved atomically under the chosen name.

#include <string>

#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx {
class WorkbookWriter;  // kept out of this header: the windows include it
}  // namespace hx

namespace hx::workbooks::note {

// A note matching has run and found rows.
bool hasResult(const WorkingSet& ws);

// Deletes the RECON3 rows whose GSTIN, both dates and both numbers are blank (not missing) and
// whose two taxable values are 0. Returns the number removed.
std::int64_t removeBlankRows(WorkingSet& ws);

// The three sheets in order, "Result" active; builds RESULT and `correct` on the way.
void buildNoteWorkbook(WorkingSet& ws, WorkbookWriter& book, const ProgressFn& progress = {});

// The blank-row step, the sheets and the save; returns the path written.
std::string genexcel_crdr(WorkingSet& ws, const std::string& path, const ProgressFn& progress = {});

}  // namespace hx::workbooks::note
