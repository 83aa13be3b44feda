#include "workspace/sign_rule.h"

#include "workspace/table_sql.h"

namespace hx {

// One pass over the table, touching only the rows that hold a negative amount.
void makeAmountsNonNegative(WorkingSet& ws, const std::string& table,
                            const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  std::string set;
  std::string where;
  for (const auto& field : fields) {
    const std::string f = sqlName(field);
    set += (set.empty() ? "" : ", ") + f + " = abs(" + f + ")";
    where += (where.empty() ? "" : " OR ") + f + " < 0";
  }
  ws.exec("UPDATE " + sqlName(table) + " SET " + set + " WHERE " + where);
}

}  // namespace hx
