#pragma once
// What a load must show to be of its reader's layout. A workbook of another shape (a
// financial-year download, an annual summary, a register in its own column order) would load with
// shifted columns; these checks refuse it with a message that names what was found.

#include <string>
#include <vector>

#include "common/import/shape_check.h"
#include "common/sheet/workbook.h"

namespace hx::readers {

struct ShapeChecks {
  // The download or export the window expects, as the messages name it.
  std::string expected{};
  // The raw field whose non-blank values must be GSTINs, mostly; empty: not counted.
  std::string gstinField{};
  // Headings the layout carries in their columns, looked for on the rows above the data; the
  // first is the GSTIN's.
  std::vector<import::KeyHeading> keyHeadings{};
  // A sheet with lines of which no row is left is refused rather than loaded empty.
  bool refuseNoRow = false;
};

// The place of a load, for the messages.
import::SheetPlace sheetPlace(const sheet::Workbook& book, int sheet, const ShapeChecks& checks);

// Throws ShapeRefused when the sheet's heading row (a row above the first data row, the first
// whose cell under the GSTIN heading is a GSTIN, that carries a key heading in any column) lacks
// the GSTIN heading in its column, or heads another key column otherwise. Headings of no known kind
// are not refused: the GSTIN count and the no-row check judge those sheets.
void checkHeadings(sheet::Workbook& book, int sheet, const ShapeChecks& checks);

}  // namespace hx::readers
