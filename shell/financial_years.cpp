#include "shell/financial_years.h"

#include <algorithm>

#include "shell/messages.h"

namespace hx::shell {

FinancialYears::FinancialYears(ShellTables& tables) : tables_(tables) {
  tables_.ensureYear();
  gridSetup();
}

std::optional<YearRow> FinancialYears::currentRow() const {
  for (YearRow& row : tables_.years())
    if (row.recno == current_) return row;
  return std::nullopt;
}

void FinancialYears::gridSetup() {
  const std::vector<YearRow> visible = tables_.years();
  if (visible.empty()) {
    current_ = pastEnd();
    return;
  }
  if (current_ <= 7) {
    current_ = visible.front().recno;
    return;
  }
  // The record 6 before, or the next visible one when that record is marked deleted.
  const int target = current_ - 6;
  auto it = std::ranges::find_if(visible, [&](const YearRow& r) { return r.recno >= target; });
  current_ = it != visible.end() ? it->recno : visible.front().recno;
}

FinancialYears::Outcome FinancialYears::add(const dates::Date& from, const dates::Date& to) {
  if (from.isNull()) return {false, msg::kDataBlank, Box::From};
  if (to.isNull()) return {false, msg::kDataBlank, Box::To};
  const std::vector<YearRow> visible = tables_.years();
  if (std::ranges::any_of(visible, [&](const YearRow& r) { return r.dt == from; }))
    return {false, msg::kSameDate, Box::From};
  if (std::ranges::any_of(visible, [&](const YearRow& r) { return r.dt1 == to; }))
    return {false, msg::kSameDate, Box::To};
  tables_.appendYear(from, to);
  tables_.recomputeSessions();
  current_ = pastEnd();
  return {};
}

std::pair<dates::Date, dates::Date> FinancialYears::edit() {
  const auto row = currentRow();  // read first: a failed read starts no edit
  editing_ = true;
  if (row) return {row->dt, row->dt1};
  return {};
}

void FinancialYears::ok(const dates::Date& from, const dates::Date& to) {
  editing_ = false;
  if (currentRow()) tables_.updateYear(current_, from, to);
  gridSetup();
}

int FinancialYears::remove(const dates::Date& from, bool confirmed) {
  int marked = 0;
  if (confirmed) {
    marked = tables_.deleteYearsStarting(from);
    current_ = pastEnd();
  }
  gridSetup();
  return marked;
}

}  // namespace hx::shell
