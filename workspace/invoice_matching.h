#pragma once
// Invoice matching: pairs the portal invoices of `aTemp1` with the books rows of `aTemp2`,
// removes repeated pairs, computes five differences, comments every row and publishes the
// result set (see result_set.h). One run replaces the whole result set, or nothing on failure.

#include "common/import/variant.h"
#include "common/table/money.h"
#include "common/table/working_set.h"

namespace hx::workspace {

// The page-3 options, read when a run starts.
struct MatchOptions {
  bool exactInvno = false;  // "Exact Inv. No.": join on the numbers as read, not the match keys
  bool exactDate = false;   // "Exact Date": the date texts must agree as well
  table::Money tolerance;   // "Diff. Ignore": differences up to it (inclusive) are minor; >= 0
  int roundDecimals = 0;    // "Round Off": 0 for "Yes", 2 for "No"
};

// The two matchers; they differ only in the traits listed in invoice_matching.cpp.
enum class MatchMethod {
  Reconci,     // books in the own-record shape (layout code 'O')
  Recontally,  // books in the Tally shape (layout code 'T')
};

// Runs one matching. Throws TableError when `aTemp1` or `aTemp2` is missing, when
// `roundDecimals` is not 0 or 2, or when the SQL fails; the working set is then as before.
void matchInvoices(table::WorkingSet& ws, MatchMethod method, const MatchOptions& options,
                   hx::import::Variant variant);

inline void reconci(table::WorkingSet& ws, const MatchOptions& options, import::Variant variant) {
  matchInvoices(ws, MatchMethod::Reconci, options, variant);
}
inline void recontally(table::WorkingSet& ws, const MatchOptions& options,
                       hx::import::Variant variant) {
  matchInvoices(ws, MatchMethod::Recontally, options, variant);
}

}  // namespace hx::workspace
