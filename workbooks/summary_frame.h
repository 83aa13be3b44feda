#pragma once
// The frame of the per-GSTIN summary sheets of both workbooks: a merged title, a band row of
// merged, filled groups (particulars, the five amount pairs, the differences, the counts), a
// heading row filled like its band, panes frozen at C5, data below the headings.

#include <string>
#include <vector>

#include "workbooks/sheet_description.h"

namespace hx::workbooks {

struct SummaryFrame {
  std::string name{};
  std::string title{};
  std::string lastColumn{};             // "AA" or "Y"
  int titleRow = 3;                     // the band row is two below, the headings three below
  xlsx::Look titlePlace{};              // alignment of the merged title
  std::string titleFillLast{};          // the title's fill runs from A to this column
  std::vector<std::string> headings{};  // from column A
  std::string firstCountColumn{};       // where the counts' group begins ("R")
};

// The description of a summary sheet; data start in the row below the headings.
SheetDescription summarySheet(const SummaryFrame& frame);

// The columns a summary lists from RESULT: GSTIN, supplier, the five amount pairs (taxable value
// named `taxable` in capitals), the five differences, then the `counts` in their order.
std::vector<DataColumn> summaryColumns(const std::string& supplier, const std::string& taxable,
                                       const std::vector<std::string>& counts);

}  // namespace hx::workbooks
