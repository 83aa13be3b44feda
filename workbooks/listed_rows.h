#pragma once
// The data rows of a listed sheet on their way in: each row's values copied into blocks of a few
// thousand rows, laid into the sheet on a thread of their own while the next rows are read, with
// the running sums the totals row needs. Rows come from a statement, or are handed over by the
// step that writes them to a table (RowHandOver), so a sheet need not read them back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/xlsx/sheet_builder.h"

namespace hx::workbooks {

struct SheetDescription;

// The step that writes a table handing its rows over as it writes them: `columns` gets the
// table's column names once, then `row` each row's values as the table stores them, in order.
struct RowHandOver {
  std::function<void(const std::vector<std::string>&)> columns;
  std::function<void(const std::vector<table::SqlValue>&)> row;
};

// A running sum per data column: paise or counts, and whether any value was not null.
struct ColumnSum {
  std::int64_t total = 0;
  bool any = false;
};

class ListedRows {
 public:
  // The rows of the description's selection, from its first data row on; `total` is the rows
  // expected, for the progress reported every few thousand rows.
  ListedRows(const SheetDescription& d, xlsx::SheetBuilder& sheet, const ui::ProgressFn& progress,
             std::int64_t total);
  ~ListedRows();  // drops what is not yet laid
  ListedRows(const ListedRows&) = delete;
  ListedRows& operator=(const ListedRows&) = delete;

  // Copies the next row, a value per data column in order; false once the laying failed
  // (finish() then throws why).
  bool add(const table::Row& r);
  // The same for a row handed over: data column i is `values[at[i]]`. Throws SheetError for a
  // value of another kind than its column's (a number where a text is listed).
  bool add(const std::vector<table::SqlValue>& values, const std::vector<std::size_t>& at);

  // Waits until every row is laid and gives the row after the last the after-data looks; returns
  // the rows listed. Throws what failed in the laying.
  std::int64_t finish();
  const std::vector<ColumnSum>& sums() const { return sums_; }

 private:
  struct Block;
  class Layer;
  template <typename Values>
  bool copy(const Values& values);
  void handOver();

  const SheetDescription& d_;
  xlsx::SheetBuilder& sheet_;
  const ui::ProgressFn& progress_;
  std::int64_t total_;
  int firstRow_;
  std::int64_t written_ = 0;
  bool laying_ = true;
  std::vector<ColumnSum> sums_;
  std::unique_ptr<Layer> layer_;
  std::unique_ptr<Block> block_;
};

// Lays the after-data looks on the rows from `from` to `to` (0-based, `to` excluded).
void layAfterData(const SheetDescription& d, int from, int to, xlsx::SheetBuilder& sheet);

}  // namespace hx::workbooks
