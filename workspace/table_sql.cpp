#include "workspace/table_sql.h"

namespace hx {

std::string sqlName(std::string_view name) {
  if (!WorkingSet::isSafeName(name)) {
    throw TableError("not a table or field name: " + std::string(name));
  }
  return "\"" + std::string(name) + "\"";
}

std::string sqlNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + sqlName(n);
  return out;
}

std::string sqlNames(const std::vector<Field>& fields) {
  std::string out;
  for (const auto& f : fields) out += (out.empty() ? "" : ", ") + sqlName(f.name);
  return out;
}

}  // namespace hx
