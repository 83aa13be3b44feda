#pragma once
// What the Total Summary reads of RECON3, gathered on the party summary's one pass over it: the
// per-comment blocks, and the totals of every row and of the reverse-charge rows. It spares the
// sheet its own scans; where the pass cannot stand in, the sheet runs its queries.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/table/working_set.h"
#include "workbooks/comment_totals.h"
#include "workbooks/result_rows.h"

namespace hx::workbooks {

// Rows taken and their ten sums in paise (see CommentTotal).
struct RowsTotal {
  std::int64_t rows = 0;
  std::array<std::int64_t, 10> sums{};
};

// Which blocks and totals take a row, and its trimmed comment, are asked of their own SQL once
// for each distinct comment, status and reverse-charge letter the rows carry (the only fields
// they test).
class TotalSummaryPass {
 public:
  TotalSummaryPass(const table::WorkingSet& ws, std::vector<CommentBlock> blocks);
  TotalSummaryPass(const TotalSummaryPass&) = delete;
  TotalSummaryPass& operator=(const TotalSummaryPass&) = delete;

  // What the pass reads; it refers to this object.
  const PassAlong& along() const { return along_; }
  // Block `block`'s rows in comment order, as its query gives them. This and the totals give
  // nothing when the pass did not read every row or met a value it leaves to the queries (a
  // fraction of a paisa, a sum past 64 bits).
  std::optional<std::vector<CommentTotal>> rows(std::size_t block) const;
  // Every row of RECON3, and its kReverseChargeRows.
  std::optional<RowsTotal> allRows() const;
  std::optional<RowsTotal> reverseChargeRows() const;

 private:
  using Sums = std::array<std::int64_t, 10>;
  struct Groups {
    std::optional<Sums> noComment;
    std::map<std::string, Sums> byComment;
  };
  // What the SQL says of one comment, status and letter: for each block the sums the rows it
  // takes go to (null when it does not take them), and whether the reverse-charge total does.
  struct Takers {
    std::vector<Sums*> blocks;
    bool reverseCharge = false;
  };
  void add(const table::Row& r, const std::vector<int>& columns);
  std::optional<Takers> ask(const table::Row& r, const std::vector<int>& columns);
  bool addTo(Sums& sums, const Sums& values);

  const table::WorkingSet& ws_;
  std::vector<CommentBlock> blocks_;
  std::string test_;  // the SQL asked for each new key
  std::vector<Groups> groups_;
  RowsTotal all_, reverseCharge_;
  std::unordered_map<std::string, Takers> takers_;  // by the three fields' values
  std::string key_;
  PassAlong along_;
  bool handled_ = true;
  bool complete_ = false;
};

}  // namespace hx::workbooks
