#pragma once
// Reading working tables back in tests: every value as text, integers as their digits.

#include <cmath>
#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx::test {

using TextRows = std::vector<std::vector<std::string>>;

inline TextRows rowsOf(const table::WorkingSet& ws, const std::string& sql) {
  TextRows out;
  ws.query(sql, {}, [&](const table::Row& r) {
    std::vector<std::string> row;
    for (int i = 0; i < r.columnCount(); ++i) {
      const table::SqlValue v = r.value(i);
      if (auto* n = std::get_if<std::int64_t>(&v))
        row.push_back(std::to_string(*n));
      else if (auto* s = std::get_if<std::string>(&v))
        row.push_back(*s);
      else if (std::holds_alternative<std::monostate>(v))
        row.push_back("<null>");
      else
        row.push_back("<real>");
    }
    out.push_back(std::move(row));
    return true;
  });
  return out;
}

inline std::vector<std::string> columnNames(const table::WorkingSet& ws, const std::string& table) {
  std::vector<std::string> names;
  ws.query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}, [&](const table::Row& r) {
    names.push_back(r.text(0));
    return true;
  });
  return names;
}

// An amount as the working set holds it: whole paise.
inline std::string p(double rupees) { return std::to_string(std::llround(rupees * 100)); }

}  // namespace hx::test
