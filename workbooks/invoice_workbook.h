#pragma once
// The invoice reconciliation workbook (`genexcel2`): ten sheets from the result of the last
// matching as the page-3 grid shows it, saved atomically under the chosen name.

#include <string>

#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx::xlsx {
class WorkbookWriter;  // kept out of this header: the windows include it
}  // namespace hx::xlsx

namespace hx::workbooks {

struct InvoiceExport {
  import::Variant variant = import::Variant::Gstr2a;
  bool scopeAll = true;  // Result scope "All "; false: "Specific GSTIN/Party"
};

// A matching has run: RECON3, curDupli and both grid tables stand, and it found rows.
bool hasInvoiceResult(const table::WorkingSet& ws);

// Deletes the RECON3 rows whose GSTIN, both dates and both numbers are blank (not missing) and
// whose two taxable values are 0. Returns the number removed.
std::int64_t removeBlankInvoiceRows(table::WorkingSet& ws);

// The ten sheets, in order, first one active; builds `correct`, RESULT and the total tables on
// the way. Run after removeBlankInvoiceRows.
void buildInvoiceWorkbook(table::WorkingSet& ws, const InvoiceExport& options,
                          xlsx::WorkbookWriter& book, const ui::ProgressFn& progress = {});

// The blank-row step, the sheets and the save; returns the path written.
std::string genexcel2(table::WorkingSet& ws, const InvoiceExport& options, const std::string& path,
                      const ui::ProgressFn& progress = {});

}  // namespace hx::workbooks
