#pragma once
// More read on a statement's pass over a table than the statement itself wants: the fields a
// reduction needs are added to the statement's select list (those it selects already are read
// where they stand), and the reduction sees each row.

#include <functional>
#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx::workbooks {

// `row` sees every row the pass reads, `fields[i]` (SQL over the table's fields) in column
// `columns[i]` of it; it reads each value in its own type, before the statement's own reader
// converts any. `complete` is called once the pass has read every row.
struct PassAlong {
  std::vector<std::string> fields;
  std::function<void(const table::Row& r, const std::vector<int>& columns)> row;
  std::function<void()> complete;
};

// Adds to `selected` the fields of `along` it lacks (a field counts as there whatever its letter
// case and double quotes); returns the column of each of along's fields.
std::vector<int> selectAlong(std::vector<std::string>& selected, const PassAlong& along);

}  // namespace hx::workbooks
