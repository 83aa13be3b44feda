#pragma once
// The note window's two searches: the books search of page 2 narrows `aTemp2` (and so the next
// matching), the result scope of page 3 narrows `RECON3` (and so the next workbook). A search text
// is found anywhere in three trimmed, upper-cased values joined without a separator, in the sense
// of SQL LIKE ("%" and "_" are wildcards); letter case never matters.

#include <optional>
#include <string>

#include "common/table/working_set.h"

namespace hx::workspace {

// The search pattern: the text trimmed of blanks, in capitals, between two "%".
std::string notePattern(const std::string& text);

// `our_reco1` := the `our_reco` rows (in their order) whose to_gstin + to_invno + to_supplier
// match; `aTemp2` := those rows in GSTIN order, each with its number in `our_reco1` first.
// Nothing changes without `our_reco`.
void noteBooksSearch(table::WorkingSet& ws, const std::string& text);
// `aTemp2` again from every `our_reco` row in its order. Nothing changes without `our_reco`.
void noteBooksAll(table::WorkingSet& ws);

// Rebuilds `RECON2` and `RECON3` from `recon`: every row, or (with a search text) the rows whose
// gstin + supplier + comments match. Nothing changes without `recon`.
void noteResultScope(table::WorkingSet& ws, const std::optional<std::string>& search);

}  // namespace hx::workspace
