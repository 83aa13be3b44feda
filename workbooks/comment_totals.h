#pragma once
// The four per-comment blocks of the Total Summary: each takes some result rows of RECON3
// (matched, missing on one side, amount differences, return not filed) and totals them per
// trimmed comment. A block is defined by its query (TotalSummaryPass gathers the blocks on
// another pass over RECON3).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/import/variant.h"
#include "common/table/working_set.h"

namespace hx::workbooks {

// A block's row: the trimmed comment ("" for none) and ten sums in paise, books then portal of
// the taxable value, IGST, CGST, SGST and cess.
struct CommentTotal {
  std::string comment{};
  std::array<std::int64_t, 10> sums{};
};

// The reverse-charge rows, which the second block of totals sums.
inline constexpr const char* kReverseChargeRows = "rev IN ('Y', 'y')";

struct CommentBlock {
  const char* title;
  std::string where;  // SQL over RECON3's fields, values bound from `params`
  std::vector<table::SqlValue> params;
};

// The blocks in their order on the sheet. In the GSTR-2B window, whose filing field holds the
// supplier's filing period rather than a status letter, a row counts as filed when it has a
// period and as not filed when its portal side has none.
std::vector<CommentBlock> commentBlocks(import::Variant variant);

// The fields of the ten sums in their order: to_tax, tax, to_igst, igst, ...
std::vector<std::string> sumFields();

// A block's rows in comment order, by its query.
std::vector<CommentTotal> commentTotalsInSql(const table::WorkingSet& ws, const CommentBlock& b);

}  // namespace hx::workbooks
