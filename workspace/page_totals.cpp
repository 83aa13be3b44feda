#include "workspace/page_totals.h"

#include "common/import/table_sql.h"

namespace hx::workspace {
namespace {

// sum() of integers is exact (it fails on overflow rather than round); coalesce gives 0 for none.
std::string total(const char* field) { return "coalesce(sum(" + import::sqlName(field) + "), 0)"; }

}  // namespace

PageTotals pageTotals(const table::WorkingSet& ws, const std::string& table,
                      const TotalFields& fields) {
  PageTotals t;
  const std::string sql = "SELECT count(*), " + total(fields.tax) + ", " + total(fields.igst) +
                          ", " + total(fields.cgst) + ", " + total(fields.sgst) + ", " +
                          total(fields.cess) + " FROM " + import::sqlName(table);
  ws.query(sql, {}, [&](const table::Row& r) {
    t = {r.integer(0), r.money(1), r.money(2), r.money(3), r.money(4), r.money(5)};
    return false;
  });
  return t;
}

PageTotals groupedPageTotals(const import::RowGrouper& rows) {
  const auto amount = [&](std::size_t i) { return table::Money::fromPaise(rows.total(i)); };
  return {rows.rows(), amount(0), amount(1), amount(2), amount(3), amount(4)};
}

}  // namespace hx::workspace
