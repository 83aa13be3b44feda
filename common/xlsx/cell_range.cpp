/*
 * Parses range text into a zero-based inclusive rectangle: each side of the colon becomes a
 * Corner, and the two are then sorted into first and last.
 */
#include "common/xlsx/cell_range.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "common/sheet/workbook.h"

namespace hx::xlsx {
namespace {

constexpr int kLastRow = 1048575;

struct Corner {
  int row = -1;  // -1: no row given
  int column = -1;
};

Corner parseCorner(std::string_view s, std::string_view whole) {
  std::size_t i = 0;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
  Corner c;
  c.column = sheet::columnIndex(s.substr(0, i));
  if (i < s.size()) {
    int row = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), row);
    // The digits must reach the end of the text, so "A3x" is refused. Rows are typed from 1 and
    // kept one lower: "A3" gives row 2.
    if (ec != std::errc() || p != s.data() + s.size() || row < 1 || row > kLastRow + 1) {
      throw sheet::SheetError("Not a cell range: " + std::string(whole));
    }
    c.row = row - 1;
  }
  if (c.column < 0) throw sheet::SheetError("Not a cell range: " + std::string(whole));
  return c;
}

}  // namespace

CellRange parseRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  const Corner a = parseCorner(text.substr(0, colon), text);
  const Corner b = colon == std::string_view::npos ? a : parseCorner(text.substr(colon + 1), text);
  // Both corners need a row or neither: "A3:D" is refused.
  if ((a.row < 0) != (b.row < 0)) throw sheet::SheetError("Not a cell range: " + std::string(text));
  CellRange r;
  r.wholeColumns = a.row < 0;
  // The corners may come in any order: "C5:A2" gives rows 1 to 4 and columns 0 to 2.
  r.firstRow = r.wholeColumns ? 0 : std::min(a.row, b.row);
  r.lastRow = r.wholeColumns ? kLastRow : std::max(a.row, b.row);
  r.firstColumn = std::min(a.column, b.column);
  r.lastColumn = std::max(a.column, b.column);
  return r;
}

}  // namespace hx::xlsx
