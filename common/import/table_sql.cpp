/*
 * Turns names into quoted SQL identifiers; both sqlNames overloads go through sqlName, so one bad
 * name throws and no list comes back.
 */
#include "common/import/table_sql.h"

namespace hx::import {

std::string sqlName(std::string_view name) {
  if (!table::WorkingSet::isSafeName(name)) {
    throw table::TableError("not a table or field name: " + std::string(name));
  }
  return "\"" + std::string(name) + "\"";
}

std::string sqlNames(const std::vector<std::string>& names) {
  std::string out;
  // A quoted name has at least its two quotes, so out is empty just before the first name.
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + sqlName(n);
  return out;
}

std::string sqlNames(const std::vector<table::Field>& fields) {
  std::string out;
  for (const auto& f : fields) out += (out.empty() ? "" : ", ") + sqlName(f.name);
  return out;
}

}  // namespace hx::import
