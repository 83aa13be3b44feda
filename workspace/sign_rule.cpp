#include "workspace/sign_rule.h"

#include "workspace/table_sql.h"

namespace hx {

void makeAmountsNonNegative(WorkingSet& ws, const std::string& table,
                            const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    const std::string f = sqlName(field);
    ws.exec("UPDATE " + sqlName(table) + " SET " + f + " = -" + f + " WHERE " + f + " < 0");
  }
}

}  // namespace hx
