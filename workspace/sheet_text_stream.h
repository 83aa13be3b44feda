#pragma once
// Streams a sheet's rows as the texts the CSV route reads, reading and converting on a worker
// thread while the caller's thread takes the rows. The working set never leaves the caller's
// thread, and neither does the progress callback.

#include <functional>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/ui/progress.h"

namespace hx {

class ColumnFormats;

// One sheet row: its 1-based number and the display texts of its first `columns` cells (fewer
// when the row ends earlier).
struct TextRow {
  int number = 0;
  std::vector<std::string> texts;
};

// Calls `onRow` for every row of sheet `sheet`, in order, on the calling thread (it may move the
// texts out). An exception from the reader or from `onRow` stops both sides and reaches the caller.
void streamTextRows(Workbook& book, int sheet, const ColumnFormats& formats, std::size_t columns,
                    const std::function<void(TextRow&)>& onRow, const ProgressFn& progress = {});

}  // namespace hx
