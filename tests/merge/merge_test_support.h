#pragma once
// What the merge tests share: the cells of a written workbook (and the shared fresh folder).

#include <filesystem>
#include <map>
#include <string>

#include "common/sheet/workbook.h"
#include "tests/support/temp_folder.h"

namespace hx::merge::test {

using hx::test::TempFolder;

// Sheet row number -> the row's cells.
using SheetCells = std::map<int, std::vector<hx::sheet::Cell>>;

inline SheetCells readSheet(const std::filesystem::path& path, int sheet) {
  SheetCells cells;
  auto book = sheet::Workbook::open(path.string());
  book->readRows(sheet, [&](const sheet::SheetRow& row) {
    cells[row.number] = row.cells;
    return true;
  });
  return cells;
}

// The text of a cell ("" when missing) and whether it is a number cell.
inline std::string textAt(const SheetCells& cells, int row, int column) {
  const auto it = cells.find(row);
  if (it == cells.end() || column >= static_cast<int>(it->second.size())) return {};
  const hx::sheet::Cell& c = it->second[static_cast<std::size_t>(column)];
  return c.kind == sheet::CellKind::Number ? sheet::displayText(c) : c.text;
}
inline bool isNumberAt(const SheetCells& cells, int row, int column) {
  const auto it = cells.find(row);
  return it != cells.end() && column < static_cast<int>(it->second.size()) &&
         it->second[static_cast<std::size_t>(column)].kind == sheet::CellKind::Number;
}

}  // namespace hx::merge::test
