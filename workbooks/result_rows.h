#pragma once
// Steps both workbooks take on the page-3 result before writing it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workbooks/listed_rows.h"

namespace hx::workbooks {

// Deletes the RECON3 rows whose GSTIN, both dates and both numbers are blank (a missing value is
// not blank) and whose two taxable values (`taxable` and "to_" + `taxable`) are 0; they leave
// the page-3 grid too. Returns the number removed.
std::int64_t removeBlankResultRows(table::WorkingSet& ws, const char* taxable);

// The fields a per-GSTIN summary of RECON3 reads, and the comments it counts.
struct CommentCount {
  const char* field;
  const char* comment;
};
struct SummarySource {
  const char* supplier;  // supplier-name field of RECON3
  const char* comment;   // result-comment field
  const char* taxable;   // taxable-value field, without "to_"
  std::vector<CommentCount> counts;
};

// More of RECON3 reduced on the summary's one pass over it: `row` sees every row the pass reads,
// `fields[i]` (a field of RECON3) in column `columns[i]` of it, and `complete` is called once the
// pass has read them all (not when the statement makes RESULT instead).
struct PassAlong {
  std::vector<std::string> fields;
  std::function<void(const table::Row& r, const std::vector<int>& columns)> row;
  std::function<void()> complete;
};

// Replaces RESULT: one row per GSTIN of RECON3, in GSTIN order: the GSTIN, the supplier name of
// its first row, CNT, the sums of both sides' five amounts (TO_x, x), of the five differences
// (DIF_x) and, per entry of `counts`, the rows whose comment (trimmed, any case) is that text.
// The rows are grouped in memory in one pass; values the matching never stores (an amount that
// is not a whole number of paise, a sum past 64 bits, a GSTIN that is not text) leave it to
// summariseByGstinInSql. With `handOver`, the rows are handed over as they are written, as a read
// of RESULT would give them; returns whether they were (not when the statement made RESULT).
// `along` reduces more of RECON3 on the same pass.
bool summariseByGstin(table::WorkingSet& ws, const SummarySource& source,
                      const RowHandOver* handOver = nullptr, const PassAlong* along = nullptr);
// The same by one GROUP BY statement: the definition of the summary.
void summariseByGstinInSql(table::WorkingSet& ws, const SummarySource& source);

}  // namespace hx::workbooks
