#pragma once
// A rectangular range of cells as the writers name them: "A3", "A3:Q3", whole columns "A:D".

#include <string_view>

namespace hx::xlsx {

struct CellRange {
  int firstRow = 0, firstColumn = 0;  // 0-based
  int lastRow = 0, lastColumn = 0;    // inclusive
  bool wholeColumns = false;          // "A:D": every row
};

// Throws SheetError for a text that names no range inside the sheet.
CellRange parseRange(std::string_view text);

}  // namespace hx::xlsx
