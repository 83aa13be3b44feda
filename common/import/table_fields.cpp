/*
 * Builds field lists and column lists from names the caller chooses. pickFields looks each name up
 * through findField, so a picked field has its source's definition but the caller's spelling.
 */
#include "common/import/table_fields.h"

#include <algorithm>
#include <cctype>

#include "common/text/ascii_case.h"

namespace hx::import {

std::optional<table::Field> findField(const std::vector<table::Field>& fields,
                                      std::string_view name) {
  for (const table::Field& f : fields) {
    if (!text::equalsNoCase(f.name, name)) continue;
    table::Field out = f;
    out.name = std::string(name);
    return out;
  }
  return std::nullopt;
}

std::vector<table::Field> pickFields(const table::WorkingSet& ws, const std::string& table,
                                     const std::vector<std::string>& names) {
  const std::vector<table::Field>& source = ws.fields(table);
  std::vector<table::Field> out;
  for (const std::string& n : names) {
    auto f = findField(source, n);
    // One unknown name empties the whole result; a partial list would no longer match names
    // position by position.
    if (!f) return {};
    out.push_back(*f);
  }
  return out;
}

table::Field recnoField() { return table::Field::number("recno", 10, 0); }

std::string columnList(const std::vector<std::string>& names, std::string_view prefix) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += prefix;
    out += n;
  }
  return out;
}

}  // namespace hx::import
