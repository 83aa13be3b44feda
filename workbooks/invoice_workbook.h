#pragma once
// The invoice reconciliation workbook (`genexcel2`): ten sheets from the result of the last
// matching as the page-3 grid shows it, saved atomically under the chosen name.

#include <string>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "workspace/variant.h"

namespace hx {
class WorkbookWriter;  // kept out of this header: the windows include it
}  // namespace hx

namespace hx::workbooks {

struct InvoiceExport {
  Variant variant = Variant::Gstr2a;
  bool scopeAll = true;  // Result scope "All "; false: "Specific GSTIN/Party"
};

// A matching has run: RECON3, curDupli and both grid tables stand, and it found rows.
bool hasInvoiceResult(const WorkingSet& ws);

// Deletes the RECON3 rows whose GSTIN, both dates and both numbers are blank (not missing) and
// whose two taxable values are 0. Returns the number removed.
std::int64_t removeBlankInvoiceRows(WorkingSet& ws);

// The ten sheets, in order, first one active; builds `correct`, RESULT and the total tables on
// the way. Run after removeBlankInvoiceRows.
void buildInvoiceWorkbook(WorkingSet& ws, const InvoiceExport& options, WorkbookWriter& book,
                          const ProgressFn& progress = {});

// The blank-row step, the sheets and the save; returns the path written.
std::string genexcel2(WorkingSet& ws, const InvoiceExport& options, const std::string& path,
                      const ProgressFn& progress = {});

}  // namespace hx::workbooks
