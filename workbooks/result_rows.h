#pragma once
// Steps both workbooks take on the page-3 result before writing it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workbooks/listed_rows.h"
#include "workbooks/pass_along.h"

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

// The summary's groups gathered on a pass over every row of RECON3, its own or one another
// statement makes anyway (`along()` goes with that statement); `also` reduces more of RECON3 on
// the same pass, and is complete only when the summary's grouping saw every row.
class GstinSummaryPass {
 public:
  explicit GstinSummaryPass(SummarySource source, const PassAlong* also = nullptr);
  ~GstinSummaryPass();
  GstinSummaryPass(const GstinSummaryPass&) = delete;
  GstinSummaryPass& operator=(const GstinSummaryPass&) = delete;

  const PassAlong& along() const;
  // Replaces RESULT from the groups as summariseByGstin does; returns whether the rows were
  // handed over, or nothing (RESULT as it was) when the pass did not read every row or met a
  // value it leaves to the statement.
  std::optional<bool> write(table::WorkingSet& ws, const RowHandOver* handOver = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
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
