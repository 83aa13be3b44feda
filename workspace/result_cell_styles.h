#pragma once
// Which columns of the result grid are drawn raised (3D) and which plain. The styles follow the
// arrow keys and the current cell; they change no data. Columns are numbered from 1.

#include <cstddef>
#include <vector>

namespace hx::workspace {

// Where the style ranges of a result grid end: the invoice grid has 25 columns, the note grid
// 23. The Right arrow raises columns 3 to 5 on the invoice grid and leaves them plain on the
// note grid.
struct ResultStyleRanges {
  int columns;
  bool rightKeyRaisesNumbers;
};
inline constexpr ResultStyleRanges kInvoiceResultStyles{.columns = 25,
                                                        .rightKeyRaisesNumbers = true};
inline constexpr ResultStyleRanges kNoteResultStyles{.columns = 23, .rightKeyRaisesNumbers = false};

class ResultCellStyles {
 public:
  static constexpr int kColumns = kInvoiceResultStyles.columns;
  static constexpr int kGstinColumn = 2;

  explicit ResultCellStyles(ResultStyleRanges ranges = kInvoiceResultStyles)
      : ranges_(ranges), raised_(static_cast<std::size_t>(ranges.columns), true) {
    reset();
  }

  int columns() const { return ranges_.columns; }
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
  ResultStyleRanges ranges_;
  std::vector<bool> raised_;
};

}  // namespace hx::workspace
