/*
 * Charges bytes to one atomic total; past the limit, take() undoes its own add before refuse()
 * throws, so a failed take needs no give().
 */
#include "common/sheet/read_budget.h"

#include "common/sheet/messages.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {

void ReadBudget::take(std::int64_t bytes, std::string_view part) {
  // fetch_add returns the old total, hence the `+ bytes`.
  if (held_.fetch_add(bytes, std::memory_order_relaxed) + bytes > limit_) {
    held_.fetch_sub(bytes, std::memory_order_relaxed);
    refuse(part);
  }
}

void ReadBudget::check(std::int64_t more, std::string_view part) const {
  if (held() + more > limit_) refuse(part);
}

void ReadBudget::refuse(std::string_view part) const {
  throw SheetError(std::string(msg::kOverBudget) + workbook_ + " (" + std::string(part) + ")");
}

}  // namespace hx::sheet
