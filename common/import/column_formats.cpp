/*
 * Turns column ranges into one entry per column, so that a cell lookup is a bounds check, an index
 * and a row limit.
 */
#include "common/import/column_formats.h"

#include <string>
#include <utility>

namespace hx::import {
namespace {

// "A:D" -> {0, 3}; "E" -> {4, 4}.
std::pair<int, int> columnSpan(std::string_view columns) {
  const auto colon = columns.find(':');
  const int first = sheet::columnIndex(columns.substr(0, colon));
  const int last =
      colon == std::string_view::npos ? first : sheet::columnIndex(columns.substr(colon + 1));
  // An unknown end letter gives a negative last, so this one test also refuses "A:" and reversed
  // ranges such as "D:A".
  if (first < 0 || last < first)
    throw sheet::SheetError("bad column range: " + std::string(columns));
  return {first, last};
}

}  // namespace

ColumnFormats::ColumnFormats(std::span<const ColumnFormatRange> ranges) {
  for (const auto& r : ranges) {
    const auto [first, last] = columnSpan(r.columns);
    // Only ever grows: "B:D" alone makes four entries, A staying Keep.
    if (columns_.size() <= static_cast<std::size_t>(last)) columns_.resize(last + 1);
    // Where ranges overlap, the later one replaces both format and row limit.
    for (int c = first; c <= last; ++c) columns_[c] = {r.format, r.lastRow};
  }
}

sheet::ColumnFormat ColumnFormats::at(int column, int row) const {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size())
    return sheet::ColumnFormat::Keep;
  const Resolved& r = columns_[column];
  if (r.lastRow > 0 && row > r.lastRow) return sheet::ColumnFormat::Keep;
  return r.format;
}

}  // namespace hx::import
