/*
 * Turns arrow keys and cell moves into raised or plain flags per column; every change goes through
 * `set`, whose 1-based, inclusive range throws when it passes the last column.
 */
#include "workspace/result_cell_styles.h"

namespace hx::workspace {

void ResultCellStyles::set(int from, int to, bool raised) {
  for (int c = from; c <= to; ++c) raised_.at(static_cast<std::size_t>(c - 1)) = raised;
}

void ResultCellStyles::reset() {
  set(1, columns(), true);
  set(1, 1, false);
  set(3, 5, false);
}

void ResultCellStyles::leftKey(int currentColumn) {
  if (currentColumn == kGstinColumn) return;
  set(2, 2, true);
  set(6, columns(), true);
  set(1, 1, false);
  set(3, 5, false);
}

void ResultCellStyles::rightKey(int currentColumn) {
  if (currentColumn == columns()) return;
  set(2, 10, true);
  set(12, columns(), true);
  set(1, 1, false);
  // `set(2, 10, true)` has just raised columns 3 to 5, so the note grid must make them plain again
  // afterwards.
  if (!ranges_.rightKeyRaisesNumbers) set(3, 5, false);
}

void ResultCellStyles::currentCellChanged(bool hasRows, int currentColumn) {
  if (!hasRows) return;
  if (currentColumn == columns()) {
    set(1, columns() - 1, false);
  } else if (currentColumn == kGstinColumn) {
    set(1, columns(), false);
    set(kGstinColumn, kGstinColumn, true);
  }
}

}  // namespace hx::workspace
