#pragma once
// The altered result rows: `correct` holds every row of `RECON3` (what the page-3 grid shows)
// whose books side carries the alteration marker, with all of `RECON3`'s columns in its order.
// The workbooks list it on their sheet of altered rows; the books export reuses it.

#include "common/table/working_set.h"

namespace hx::workspace {

inline constexpr const char* kCorrect = "correct";

// How the window marks an altered books row: the invoice window writes the text "ALTER", the
// note window a logical true.
enum class AlterationMarker { AlterText, LogicalTrue };

// Replaces `correct`. Throws TableError when `RECON3` does not exist.
void correction(table::WorkingSet& ws, AlterationMarker marker);

}  // namespace hx::workspace
