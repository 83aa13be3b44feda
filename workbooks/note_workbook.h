#pragma once
// The credit/debit-note reconciliation workbook (`genexcel_crdr`): "Result" (every result row the
// page-3 grid shows), "Party Wise Summary" (one row per GSTIN) and "Correction" (the altered
// rows), saved atomically under the chosen name.

#include <string>

#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx::xlsx {
class WorkbookWriter;  // kept out of this header: the windows include it
}  // namespace hx::xlsx

namespace hx::workbooks::note {

// A note matching has run and found rows.
bool hasResult(const table::WorkingSet& ws);

// Deletes the RECON3 rows whose GSTIN, both dates and both numbers are blank (not missing) and
// whose two taxable values are 0. Returns the number removed.
std::int64_t removeBlankRows(table::WorkingSet& ws);

// The three sheets in order, "Result" active; builds RESULT and `correct` on the way.
void buildNoteWorkbook(table::WorkingSet& ws, xlsx::WorkbookWriter& book,
                       const ui::ProgressFn& progress = {});

// The blank-row step, the sheets and the save; returns the path written.
std::string genexcel_crdr(table::WorkingSet& ws, const std::string& path,
                          const ui::ProgressFn& progress = {});

}  // namespace hx::workbooks::note
