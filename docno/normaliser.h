#pragma once
// The normaliser's table members: each rewrites the key column of every row of one working table.
// Callers pass the table they built ("our_reco" on the books side, "PORTAL" on the portal side).
// A table name that is not a plain identifier, or a missing table, throws TableError.

#include <string>
#include <string_view>

#include "common/table/working_set.h"
#include "docno/removal_list.h"

namespace hx::docno {

namespace invoice {
// Books side: to_bill1 takes the whole of to_invno, then its key under the books list.
void changebill(table::WorkingSet& ws, const std::string& mour);
// Portal side: bill1 becomes the key of its present value under the portal list.
void changeportal(table::WorkingSet& ws, const std::string& table);
// As changeportal, with the portal list's "17-18/" run moved after the "/17-18" run.
void change(table::WorkingSet& ws, const std::string& table);
}  // namespace invoice

namespace note {
// Books side: to_bill1 becomes the key of its present value (the trimmed number or an earlier
// key) under the note list; no copy from to_invno.
void changebill(table::WorkingSet& ws, const std::string& table);
// Portal side: bill1 becomes the key of its present value under the note list.
void changeportal(table::WorkingSet& ws, const std::string& table);
}  // namespace note

namespace merge {
// The merge windows' copy: bill1 becomes the key of its present value under the merge list.
void changeportal(table::WorkingSet& ws, const std::string& table);
}  // namespace merge

// What rekeyColumn stores for one value in a key field `width` characters wide: the value cut to
// the width, its key under `list`, cut again.
std::string keyFieldValue(std::string_view value, List list, int width);

// Rewrites `keyField` of every row of `table` with the key of `sourceField` under `list`.
void rekeyColumn(table::WorkingSet& ws, const std::string& table, const std::string& sourceField,
                 const std::string& keyField, List list);

}  // namespace hx::docno
