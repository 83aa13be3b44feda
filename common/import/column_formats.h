#pragma once
// The column formats a loader sets before a sheet is read, resolved per cell: what both the CSV
// route and the sheet text stream read cells through.

#include <span>
#include <string_view>
#include <vector>

#include "common/sheet/workbook.h"

namespace hx::import {

// A format a loader sets on a column range: "A:D" or "E"; lastRow 0 means the whole column,
// otherwise rows 1..lastRow only.
struct ColumnFormatRange {
  std::string_view columns;
  sheet::ColumnFormat format;
  int lastRow = 0;
};

// The loader's column formats resolved per cell.
class ColumnFormats {
 public:
  ColumnFormats() = default;
  explicit ColumnFormats(std::span<const ColumnFormatRange> ranges);
  sheet::ColumnFormat at(int column, int row) const;

 private:
  struct Resolved {
    sheet::ColumnFormat format = sheet::ColumnFormat::Keep;
    int lastRow = 0;
  };
  std::vector<Resolved> columns_;
};

}  // namespace hx::import
