#pragma once
// The "Total Summary" sheet of the invoice workbook: six titled blocks one under the other. The
// first two set the books totals against the portal totals (all documents, then the
// reverse-charge result rows); the other four total the result rows per comment: matched, missing
// on one side, amount differences, supplier's return not filed.

#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "workbooks/sheet_description.h"
#include "workbooks/total_summary_pass.h"

namespace hx::workbooks {

// The total tables, one row each (or none when their source has no row): `parti` and the five
// sums `to_tax` .. `to_cess`.
inline constexpr const char* kAsBook = "asbook";
inline constexpr const char* kAsPortal = "asportal";
inline constexpr const char* kAsBook1 = "asbook1";
inline constexpr const char* kAsPortal1 = "asportal1";

// Result scope "All ": block 1 from every row of `aTemp2` and `aTemp1`. What `pass` gathered of
// RECON3 stands in for the scans of it.
void totsumary1(table::WorkingSet& ws, const TotalSummaryPass* pass = nullptr);
// Result scope "Specific GSTIN/Party": block 1 from the rows of RECON3.
void totsumary(table::WorkingSet& ws, const TotalSummaryPass* pass = nullptr);

// The sheet from the total tables and RECON3 (see commentBlocks for the filing status); the
// per-comment blocks from `pass` when it gathered them.
SheetDescription sheet05(const table::WorkingSet& ws, import::Variant variant,
                         const TotalSummaryPass* pass = nullptr);

}  // namespace hx::workbooks
