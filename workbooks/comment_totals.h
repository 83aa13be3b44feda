#pragma once
// The four per-comment blocks of the Total Summary: each takes some result rows of RECON3
// (matched, missing on one side, amount differences, return not filed) and totals them per
// trimmed comment. A block is defined by its query; the four can also be gathered on the party
// summary's one pass over RECON3, which spares four scans of it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "workbooks/result_rows.h"

namespace hx::workbooks {

// A block's row: the trimmed comment ("" for none) and ten sums in paise, books then portal of
// the taxable value, IGST, CGST, SGST and cess.
struct CommentTotal {
  std::string comment{};
  std::array<std::int64_t, 10> sums{};
};

struct CommentBlock {
  const char* title;
  std::string where;  // SQL over RECON3's fields, values bound from `params`
  std::vector<table::SqlValue> params;
};

// The blocks in their order on the sheet. In the GSTR-2B window, whose filing field holds the
// supplier's filing period rather than a status letter, a row counts as filed when it has a
// period and as not filed when its portal side has none.
std::vector<CommentBlock> commentBlocks(import::Variant variant);

// A block's rows in comment order, by its query.
std::vector<CommentTotal> commentTotalsInSql(const table::WorkingSet& ws, const CommentBlock& b);

// The blocks' rows gathered on a pass over RECON3. Which blocks take a row, and its trimmed
// comment, are asked of the blocks' own SQL once for each distinct comment, status and
// reverse-charge letter the rows carry (the only fields the blocks test).
class CommentTotalsPass {
 public:
  CommentTotalsPass(const table::WorkingSet& ws, std::vector<CommentBlock> blocks);
  CommentTotalsPass(const CommentTotalsPass&) = delete;
  CommentTotalsPass& operator=(const CommentTotalsPass&) = delete;

  // What the pass reads for the blocks; it refers to this object.
  const PassAlong& along() const { return along_; }
  // Block `block`'s rows in comment order, as its query gives them; nothing when the pass did not
  // read every row or met a value it leaves to the query (a fraction of a paisa, a sum past 64
  // bits).
  std::optional<std::vector<CommentTotal>> rows(std::size_t block) const;

 private:
  using Sums = std::array<std::int64_t, 10>;
  struct Groups {
    std::optional<Sums> noComment;
    std::map<std::string, Sums> byComment;
  };
  // What the blocks' SQL says of one comment, status and letter: for each block the sums the
  // rows it takes go to, or null when it does not take them.
  using Takers = std::vector<Sums*>;
  void add(const table::Row& r, const std::vector<int>& columns);
  std::optional<Takers> ask(const table::Row& r, const std::vector<int>& columns);

  const table::WorkingSet& ws_;
  std::vector<CommentBlock> blocks_;
  std::string test_;  // the SQL asked for each new key
  std::vector<Groups> groups_;
  std::unordered_map<std::string, Takers> takers_;  // by the three fields' values
  std::string key_;
  PassAlong along_;
  bool handled_ = true;
  bool complete_ = false;
};

}  // namespace hx::workbooks
