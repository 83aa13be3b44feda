/*
 * Builds the page totals from a grouper's row count and its first five totals, converted from
 * paise.
 */
#include "workspace/page_totals.h"

namespace hx::workspace {

PageTotals pageTotals(const import::RowGrouper& rows) {
  const auto amount = [&](std::size_t i) { return table::Money::fromPaise(rows.total(i)); };
  return {rows.rows(), amount(0), amount(1), amount(2), amount(3), amount(4)};
}

}  // namespace hx::workspace
