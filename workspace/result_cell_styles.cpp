#include "workspace/result_cell_styles.h"

namespace hx {

void ResultCellStyles::set(int from, int to, bool raised) {
  for (int c = from; c <= to; ++c) raised_.at(static_cast<std::size_t>(c - 1)) = raised;
}

void ResultCellStyles::reset() {
  set(1, kColumns, true);
  set(1, 1, false);
  set(3, 5, false);
}

void ResultCellStyles::leftKey(int currentColumn) {
  if (currentColumn == kGstinColumn) return;
  set(2, 2, true);
  set(6, kColumns, true);
  set(1, 1, false);
  set(3, 5, false);
}

void ResultCellStyles::rightKey(int currentColumn) {
  if (currentColumn == kResultColumn) return;
  set(2, 10, true);
  set(12, kColumns, true);
  set(1, 1, false);
}

void ResultCellStyles::currentCellChanged(bool hasRows, int currentColumn) {
  if (!hasRows) return;
  if (currentColumn == kResultColumn) {
    set(1, kResultColumn - 1, false);
  } else if (currentColumn == kGstinColumn) {
    set(1, kColumns, false);
    set(kGstinColumn, kGstinColumn, true);
  }
}

}  // namespace hx
