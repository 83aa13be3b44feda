#pragma once
// The merge window's grid: its layouts (invoices, notes, or a section's own fields) and the grid
// table aTemp1, which a run fills month by month with the rows of the section being read.

#include <string>

#include "common/table/working_set.h"
#include "common/ui/grid_layout.h"
#include "merge/layout.h"

namespace hx::merge {

// The 21-column invoice layout; the GSTR-2B window heads columns 15 to 21 its own way.
ui::GridLayout grdview(bool gstr2b = false);
// The 23-column note layout.
ui::GridLayout crdrview();
// The credit/debit-note merge's 18 columns over its Month and CRDR rows.
ui::GridLayout noteMergeGrid();
// The layout a section's rows are shown under, its fields in the section's grid order.
ui::GridLayout sectionGrid(const Section& section);

// aTemp1 := empty, shaped for the section's rows with the record number first.
void startSectionGrid(table::WorkingSet& ws, const Section& section);
// Adds to aTemp1 the section's rows above rowid `after` (those of the month just read), in order
// of the date text; the rows shown before stay as they are, so a month costs only its own rows.
// Returns the section's last rowid: the `after` of the next month (0 for a grid just started).
std::int64_t addMonthToGrid(table::WorkingSet& ws, const Section& section, std::int64_t after);

}  // namespace hx::merge
