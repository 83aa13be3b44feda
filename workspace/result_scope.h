#pragma once
// The page-3 Result scope: narrows `RECON3` (the page-3 grid, and with it the next
// workbook) to the rows of `recon` whose GSTIN, supplier and comment hold a text.

#include <string>

#include "common/table/working_set.h"

namespace hx::workspace {

// "Specific GSTIN/Party": rebuilds RECON3 from the rows of `recon` found, supplier in
// capitals. The text is trimmed and matched in capitals; "%" and "_" are wildcards. Returns false,
// changing nothing, when `recon` does not exist.
bool searchResults(table::WorkingSet& ws, const std::string& text);

// "All ": rebuilds RECON3 from every row of `recon`, supplier in capitals. Returns
// false, changing nothing, unless `aTemp1`, `aTemp2` and `recon` all exist.
bool showAllResults(table::WorkingSet& ws);

}  // namespace hx::workspace
