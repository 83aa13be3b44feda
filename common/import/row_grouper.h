#pragma once
// Groups the rows of a raw table while they stream in and gives, group by group in key order,
// the rows that `SELECT ... FROM raw GROUP BY keys ORDER BY keys` gives over the same rows, so a
// loader inserts each group once instead of sorting the whole raw table afterwards. The grouping
// runs on a thread of its own, beside the reading and the raw table's inserts.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/import/row_pool.h"
#include "common/table/working_set.h"
#include "common/threads/batch_queue.h"
#include "common/ui/progress.h"

namespace hx::import {

// How one column of the grouped rows comes from a group's raw rows.
enum class GroupOp {
  Key,         // the value of one of the grouping fields
  TrimmedKey,  // trim() of a text grouping field: its blanks at both ends gone
  Max,         // max() of a number field
  Sum,         // sum() of a number field; an integer overflow throws TableError
  FirstRow,    // min(rowid): the raw table's rowid of the group's first row
  Blank,       // '': read from no field
  Zero,        // 0: read from no field
  Null,        // NULL: read from no field
  Widest,      // of a number field, the value of the largest size, sign kept (max on a tie):
               // CASE WHEN max(v) >= -min(v) THEN max(v) ELSE min(v) END
};

struct GroupColumn {
  GroupOp op;
  std::string field;  // a raw field; none for FirstRow, Blank and Zero
};

// Gives the memory that threads freed back to the system: the C library keeps what a grouping's
// threads held in arenas of their own, where the working set's later tables cannot use it.
void returnFreedMemory();

class RowGrouper {
 public:
  using Row = std::vector<std::string>;
  // `keys` are fields of `rawFields`, in their GROUP BY and ORDER BY order (texts as SQLite's
  // BINARY collation orders them, numbers and logicals by value);
  // `totalled` are number fields summed over all rows as sum() over the raw table sums them.
  RowGrouper(const std::vector<table::Field>& rawFields, const std::vector<std::string>& keys,
             std::vector<GroupColumn> columns, const std::vector<std::string>& totalled = {});
  ~RowGrouper();
  RowGrouper(const RowGrouper&) = delete;
  RowGrouper& operator=(const RowGrouper&) = delete;

  // The next row as the raw table got it (its rowid is one more than the last one's): one text
  // per raw field, each stored as the field would store it.
  void add(Row&& row);
  // Waits for the rows added so far; an error of the grouping is thrown here.
  void finish();
  // The rows grouped go back here, for the thread that fills the rows to fill again.
  RowPool& spentRows() { return spent_; }
  // The groups come in the order of their first `keys` grouping fields, then of their first
  // rows (`ORDER BY k1, .., min(rowid)`), instead of the order of all their keys.
  void orderByLeadingKeys(std::size_t keys) { leadingKeys_ = keys; }

  // After finish():
  std::size_t groups() const { return groupKeys_.size(); }
  std::int64_t rows() const { return rows_; }
  // sum() of the i-th totalled field over all rows, 0 for none.
  std::int64_t total(std::size_t i) const { return totals_[i]; }
  // Each group in the order of its keys, one value per column: `shape` may change the row on
  // threads of its own, two rows at once (it must not touch the working set, nor anything else
  // without a lock), then `onGroup` takes it on the caller's thread, and `progress`, when given,
  // hears how many of the groups it has taken.
  using GroupFn = std::function<void(std::vector<table::SqlValue>& row)>;
  void forEachGroup(const GroupFn& shape, const GroupFn& onGroup,
                    const ui::ProgressFn& progress = {}) const;

 private:
  struct Key {
    const char* data;
    std::uint32_t size;
    std::string_view view() const { return {data, size}; }
  };
  void group(const Row& row);
  void work();
  std::size_t findOrAdd(std::string_view key, std::uint64_t hash);
  void grow();
  const char* store(std::string_view key);
  std::vector<std::uint32_t> keyOrder() const;
  void appendKey(std::size_t k, std::string_view value);
  void shapeRow(std::uint32_t group, std::vector<table::SqlValue>& row,
                std::vector<std::string>& keys) const;
  void setKeyValue(std::size_t c, std::string_view value, table::SqlValue& out) const;

  std::vector<std::size_t> keySources_;  // raw field of each key
  std::vector<table::Field> keyFields_;
  std::vector<bool> keyIsNumber_;  // a number or logical key, held as its stored integer
  std::vector<table::Field> rawFields_;
  std::vector<GroupColumn> columns_;
  std::vector<int> keyOfColumn_;       // per column: its key's position, or -1
  std::vector<int> slotOfColumn_;      // per column: its number slot, or -1
  std::vector<std::size_t> sourceOf_;  // per column: its raw field (number columns)
  std::vector<std::size_t> totalSources_;
  std::vector<std::size_t> numberSources_;  // the raw number fields read from each row
  std::vector<std::int64_t> numbers_;       // the row's numbers, by raw field
  std::vector<std::int64_t> totals_;
  std::size_t slotCount_ = 0;

  std::string keyBuffer_;  // the row's key, reused
  std::vector<Key> groupKeys_;
  std::vector<std::uint64_t> groupHashes_;
  std::vector<std::int64_t> slots_;   // slotCount_ per group
  std::vector<std::uint32_t> table_;  // open addressing: group + 1, 0 for free
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t chunkFree_ = 0;
  char* chunkNext_ = nullptr;
  std::int64_t rows_ = 0;
  std::size_t leadingKeys_ = static_cast<std::size_t>(-1);

  // The hand-over to the grouping thread; its error comes out of finish().
  std::vector<Row> batch_;
  threads::BatchQueue<std::vector<Row>> queue_;
  RowPool spent_;
  std::exception_ptr error_;
  std::thread worker_;
};

}  // namespace hx::import
