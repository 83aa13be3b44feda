#pragma once
// Everything a range operation can set on a cell. Unset attributes keep the workbook's default.

#include <cstdint>
#include <functional>
#include <string>

namespace hx::xlsx {

struct CellStyle {
  std::string fontName;  // empty: default font
  double fontSize = 0;   // 0: default size
  bool bold = false;
  std::int32_t fontColor = -1;  // 0xRRGGBB, -1 default
  std::int32_t fill = -1;       // 0xRRGGBB, -1 none
  int border = 0;               // line-style code on every edge, 0 none
  int horizontal = 0;           // alignment codes: 1 general, 2 left, 3 centre, 4 right; 0 unset
  int vertical = 0;             // 1 top, 2 centre, 3 bottom; 0 unset
  bool wrap = false;
  std::string numberFormat;  // empty: General

  bool operator==(const CellStyle&) const = default;
};

struct CellStyleHash {
  std::size_t operator()(const CellStyle& s) const;
};

}  // namespace hx::xlsx
