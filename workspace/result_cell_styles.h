#pragma once
// Which columns of the result grid are drawn raised (3D) and which plain. The styles follow the
// arrow keys and the current cell; they change no data. Columns are numbered from 1.

#include <cstddef>
#include <vector>

namespace hx {

class ResultCellStyles {
 public:
  static constexpr int kColumns = 25;
  static constexpr int kGstinColumn = 2;
  static constexpr int kResultColumn = 25;

  ResultCellStyles() { reset(); }

  // The look the layout starts with: every column raised but 1, 3, 4 and 5.
  void reset();
  // Key code 19 (Left arrow, Ctrl+S) with `currentColumn` current on the grid.
  void leftKey(int currentColumn);
  // Key code 4 (Right arrow, Ctrl+D).
  void rightKey(int currentColumn);
  // The current cell moved to `currentColumn`; `hasRows` whether the grid table holds rows.
  void currentCellChanged(bool hasRows, int currentColumn);

  bool raised(int column) const { return raised_.at(static_cast<std::size_t>(column - 1)); }

 private:
  void set(int from, int to, bool raised);
  std::vector<bool> raised_ = std::vector<bool>(kColumns, true);
};

}  // namespace hx
