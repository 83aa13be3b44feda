#pragma once
// One libxlsxwriter format per distinct cell style of a workbook.

#include <xlsxwriter.h>

#include <unordered_map>

#include "common/xlsx/cell_style.h"

namespace hx::xlsx {

// How the writers' border line-style codes are drawn: 1 and 2 thin lines, 3 a medium line.
std::uint8_t borderForLineStyleCode(int code);

class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}
  // nullptr for the default style.
  lxw_format* format(const CellStyle& style);

 private:
  lxw_format* create(const CellStyle& style);
  lxw_workbook* workbook_;
  std::unordered_map<CellStyle, lxw_format*, CellStyleHash> formats_;
};

}  // namespace hx::xlsx
