#pragma once
// The note matching (`recontally`): pairs portal notes (`aTemp1`) with books notes (`aTemp2`) by
// GSTIN and match key, computes the five differences, writes one comment per row into `recon`
// and builds the views `RECON2` and `RECON3`.

#include "common/table/money.h"
#include "common/table/working_set.h"

namespace hx::workspace {

struct NoteMatchSettings {
  int rnd = 0;        // decimals both sides are rounded to before a difference: 0 or 2
  table::Money diff;  // a difference counts when it is greater than this; 0.00 in the window
};

// Deletes the blank rows of both grid tables, then replaces `recon`, `RECON2` and `RECON3`.
// All or nothing: a failure leaves the earlier result and grid tables as they were.
void recontally(table::WorkingSet& ws, const NoteMatchSettings& settings);

}  // namespace hx::workspace
