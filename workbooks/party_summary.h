#pragma once
// The "Party Wise Summary" of the invoice workbook: `sumary` reduces RECON3 (what the page-3
// grid shows) to `RESULT`, one row per GSTIN with the sums of both sides' amounts, the summed
// differences, the number of rows and the count of each of nine comments; `sheet03` lists it.

#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "workbooks/result_rows.h"
#include "workbooks/sheet_description.h"

namespace hx::workbooks {

inline constexpr const char* kResultTable = "RESULT";

// Replaces RESULT. Comments are counted trimmed and without regard to letter case; each GSTIN
// gives one row whatever supplier names its rows carry (it takes the name of its first row).
// With `handOver`, RESULT's rows are handed over as they are written; returns whether they were.
// `along` reduces more of RECON3 on the same pass. The same as summariseByGstin of partySource.
bool sumary(table::WorkingSet& ws, import::Variant variant, const RowHandOver* handOver = nullptr,
            const PassAlong* along = nullptr);

// RECON3's fields the summary reads and the comments it counts.
SummarySource partySource(import::Variant variant);

SheetDescription sheet03();

}  // namespace hx::workbooks
