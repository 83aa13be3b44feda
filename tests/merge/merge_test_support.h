#pragma once
// What the merge tests share: a fresh folder per test and the cells of a written workbook.

#include "merge/platform.h"
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "common/sheet/workbook.h"

namespace hx::merge::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("hx_merge_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sheet row number -> the row's cells.
using SheetCells = std::map<int, std::vector<hx::sheet::Cell>>;

inline SheetCells readSheet(const std::filesystem::path& path, int sheet) {
  SheetCells cells;
  auto book = Workbook::open(path.string());
  book->readRows(sheet, [&](const SheetRow& row) {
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
  return c.kind == CellKind::Number ? displayText(c) : c.text;
}
inline bool isNumberAt(const SheetCells& cells, int row, int column) {
  const auto it = cells.find(row);
  return it != cells.end() && column < static_cast<int>(it->second.size()) &&
         it->second[static_cast<std::size_t>(column)].kind == CellKind::Number;
}

}  // namespace hx::merge::test
