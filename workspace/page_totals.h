#pragma once
// The six total boxes of a workspace page: rows loaded and their taxable value and taxes.

#include <cstdint>

#include "common/import/row_grouper.h"
#include "common/table/money.h"

namespace hx::workspace {

struct PageTotals {
  std::int64_t cnt = 0;
  table::Money tax;
  table::Money igst;
  table::Money cgst;
  table::Money sgst;
  table::Money cess;
  bool operator==(const PageTotals&) const = default;
};

// The field names a raw table gives the five summed amounts.
struct TotalFields {
  const char* tax;
  const char* igst;
  const char* cgst;
  const char* sgst;
  const char* cess;
};

// Row count and sums of the five amounts (N(w,2) fields) over the rows grouped as they were read,
// of which the five amounts are the grouper's totalled fields in the order of PageTotals.
PageTotals pageTotals(const import::RowGrouper& rows);

}  // namespace hx::workspace
