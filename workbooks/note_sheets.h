#pragma once
// The sheets of the note workbook: "Result" (and "Correction" in its layout) and the per-GSTIN
// "Party Wise Summary" with `sumary`, which builds the RESULT it lists.

#include <string>

#include "common/table/working_set.h"
#include "workbooks/sheet_description.h"

namespace hx::workbooks::note {

// Replaces RESULT: one row per GSTIN of RECON3 with the sums of both sides, the summed
// differences, the number of rows and the count of each of eight comments (trimmed, any case).
// With `handOver`, RESULT's rows are handed over as they are written; returns whether they were.
bool sumary(table::WorkingSet& ws, const RowHandOver* handOver = nullptr);

// "Result" over RECON3, or the same layout under another name and title over `correct`.
SheetDescription resultSheet(const std::string& name, const std::string& title,
                             const std::string& table);
SheetDescription summarySheet();

}  // namespace hx::workbooks::note
