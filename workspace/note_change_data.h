#pragma once
// "Change Data" on a books note: the values the dialog shows for a row of `aTemp2`, and the
// update that rewrites that one `our_reco` row (marker true, the number as typed), recomputes the
// books keys and rebuilds `aTemp2` from every `our_reco` row.

#include <cstdint>
#include <optional>

#include "common/table/working_set.h"
#include "workspace/change_data.h"

namespace hx::workspace {

// The values of the `aTemp2` row `aTemp2RowId`, shown at `position` (1-based); nullopt for a
// blank Layout code or a row that is gone.
std::optional<ChangeDataValues> noteChangeDataFor(const table::WorkingSet& ws, char layoutCode,
                                                  std::int64_t aTemp2RowId, int position);

// The Update: all or nothing. With a blank Layout code nothing changes. An amount that is not a
// number throws TableError and changes nothing.
void applyNoteChangeData(table::WorkingSet& ws, char layoutCode, const ChangeDataValues& values);

}  // namespace hx::workspace
