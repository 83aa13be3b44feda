#pragma once
// The result set of the invoice matching, in the window's working set:
//   `recon`    every joined portal/books row left after the removal of repeated pairs, with its
//              five differences and its result comment;
//   `RECON3`   the 26 result columns of `recon` (all rows or those a search found) in GSTIN order,
//              each with its position, the page-3 grid's table, read by the workbooks;
//   `curDupli` one row per group of repeated joined rows (the workbook's duplicate list);
//   `curABC`   one row per removal group.

#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/working_tables.h"

namespace hx::workspace {

inline constexpr const char* kCurDupli = "curDupli";
inline constexpr const char* kCurAbc = "curABC";

// The columns of RECON3 after the leading row number `recno`.
const std::vector<std::string>& resultColumns();

// Rebuilds RECON3 from `recon` in GSTIN order (within a GSTIN, in `recon` order), each row with
// its position in RECON3. With `searchText`, only the rows
// whose GSTIN, supplier and comment (trimmed, in capitals, joined) hold the text. With
// `supplierCapitals`, the supplier name in capitals.
void buildResultViews(table::WorkingSet& ws, bool supplierCapitals,
                      const std::optional<std::string>& searchText = std::nullopt);

}  // namespace hx::workspace
