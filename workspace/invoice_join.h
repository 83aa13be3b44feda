#pragma once
// The full outer join of the portal grid `aTemp1` with the books grid `aTemp2` on trimmed texts,
// worked out in memory: the key texts are interned once, so each portal row finds its books rows
// by one hash probe instead of an index search, and the pairs come out in the order the SQL join
// `aTemp1 FULL OUTER JOIN aTemp2 ON trim(...) = trim(...)` over a books index on the trimmed key
// columns (date last) gives them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx::workspace {

// What two rows must agree in: the trimmed GSTINs, the trimmed texts of one more pair of columns
// and, with `withDate`, the trimmed dates. A null in any of them pairs with nothing.
struct JoinKeys {
  std::string portalKey;  // column of aTemp1, e.g. "bill1"
  std::string booksKey;   // column of aTemp2, e.g. "to_bill1"
  bool withDate = false;
  // Pairs without partner alike in both GSTINs and both key columns as read (nulls alike) are
  // marked `shared` as well.
  bool groupAlone = false;
};

// One row of the join. A row id of 0 stands for the side without partner (row ids start at 1).
struct JoinedPair {
  std::int64_t portal = 0;
  std::int64_t books = 0;
  bool shared = false;  // its portal row or its books row stands in another pair as well
};

// The rows of the two grids without GSTIN, date and number (each null or blanks): they take no
// part in the join, and the caller removes them.
struct BlankRows {
  std::vector<std::int64_t> portal, books;
};

// Hands `onPair` the pairs in join order: the portal rows in row-id order, each with its books rows
// ordered by trimmed date (nulls first) and row id, or alone; then the books rows no portal row
// took, in row-id order. Throws TableError when the SQL fails.
BlankRows joinPortalAndBooks(const table::WorkingSet& ws, const JoinKeys& keys,
                             const std::function<void(const JoinedPair&)>& onPair);

}  // namespace hx::workspace
