#pragma once
// The page-2 Books search: narrows the books grid table `aTemp2` (and with it the books side of
// the next matching) to the rows of `our_reco` whose GSTIN, number and supplier hold a text.

#include <string>

#include "common/table/working_set.h"

namespace hx::workspace {

// Rebuilds `our_reco1` (the rows found, each with its position in `our_reco`) and `aTemp2` (those
// rows in GSTIN order, each with its position in `our_reco1`) for the layout code 'O' or 'T'.
// The text is trimmed and matched in capitals; "%" and "_" are wildcards. Returns false, changing
// nothing, when the layout code is neither or `our_reco` does not exist.
bool searchBooks(table::WorkingSet& ws, char layoutCode, const std::string& text);

// "All ": rebuilds `aTemp2` from every row of `our_reco`, in its order, each with its position.
// Returns false, changing nothing, when the layout code is neither 'O' nor 'T' or `our_reco` does
// not exist.
bool showAllBooks(table::WorkingSet& ws, char layoutCode);

}  // namespace hx::workspace
