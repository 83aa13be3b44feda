#pragma once
// A grouping insert done in one pass over the source rows: hash the grouping key, fold each row
// into its group, sort the groups once and insert each one. It gives exactly what
//   INSERT INTO target (...) SELECT ... FROM source GROUP BY keys ORDER BY keys
// gives (texts in byte order, nulls first), and runs that statement instead whenever a value is
// not of the kind the fast pass folds (a key that is no text, an amount that is no integer, a sum
// that overflows).

#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx::table {

// How a target column comes from the rows of its group.
enum class Take {
  Key,         // the source column, one of the grouping keys
  TrimmedKey,  // trim() of a grouping key
  Sum,         // sum() of the source column
  Max,         // max() of the source column
  FirstRowid,  // min(rowid)
};

struct GroupedColumn {
  std::string target;
  Take take;
  std::string source;  // unused for FirstRowid
};

struct GroupedInsert {
  std::string source;
  std::string target;
  std::vector<std::string> keys;  // grouped and ordered by, in this order
  std::vector<GroupedColumn> columns;

  // The statement the insert stands for.
  std::string sql() const;
};

// Inserts the groups into `insert.target`, which exists.
void insertGroups(WorkingSet& ws, const GroupedInsert& insert);

}  // namespace hx::table
