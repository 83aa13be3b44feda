#pragma once
// A written workbook read back through our own reader, cell by cell, with the package's XML at
// hand for what the reader does not give (merges, panes, selection, looks, widths).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "tests/support/package_reader.h"

namespace hx::test {

class ReadBack {
 public:
  explicit ReadBack(const std::string& path);

  std::vector<std::string> sheetNames() const { return names_; }
  int activeSheet() const { return active_; }

  // Sheet `sheet` (1-based): the cell at `ref` ("A7"); Empty when not written.
  const sheet::Cell& cell(int sheet, const std::string& ref) const;
  std::string text(int sheet, const std::string& ref) const;  // Text cells only, else "<kind>"
  double number(int sheet, const std::string& ref) const;     // Number cells only, else NaN
  // The values of row `row` from column A to `last`, each as displayText gives it ("" empty).
  std::vector<std::string> row(int sheet, int row, const std::string& last) const;
  // The highest row number holding a value.
  int lastRow(int sheet) const;

  std::set<std::string> merges(int sheet);
  std::string frozenAt(int sheet);  // the pane's top-left cell, "" when none
  std::string selected(int sheet);
  CellLook look(int sheet, const std::string& ref);
  double width(int sheet, const std::string& column);  // 0 when not set
  double height(int sheet, int row);                   // 0 when not set

 private:
  std::string part(int sheet) const;
  std::vector<std::string> names_;
  int active_ = 0;
  std::vector<std::map<std::string, sheet::Cell>> cells_;
  PackageReader package_;
};

}  // namespace hx::test
