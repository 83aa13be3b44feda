#pragma once
// Streams a sheet's rows as the texts the CSV route reads, reading and converting on a worker
// thread while the caller's thread takes the rows. The working set never leaves the caller's
// thread, and neither does the progress callback.

#include <functional>
#include <string>
#include <vector>

#include "common/import/column_formats.h"
#include "common/import/row_pool.h"
#include "common/sheet/workbook.h"
#include "common/ui/progress.h"

namespace hx::import {

// One sheet row: its 1-based number and the display texts of its first `columns` cells (fewer
// when the row ends earlier).
struct TextRow {
  int number = 0;
  std::vector<std::string> texts;
  bool keep = true;  // cleared by a preparing step that drops the row
  // The sheet row itself, while the preparing step runs (for one that reads other cells).
  const sheet::SheetRow* sheetRow = nullptr;
};

// Work on a row done on the reading thread, before the row is handed over. It must not touch
// anything the caller's thread uses meanwhile (the working set above all).
using RowPrepare = std::function<void(TextRow&)>;

// Calls `prepare` (when given) on the reading thread and then `onRow` on the calling thread for
// every row of sheet `sheet`, in order; `onRow` may move the texts out. An exception from the
// reader, `prepare` or `onRow` stops both sides and reaches the caller. With `reuse`, the rows'
// texts are filled into the rows given back to it.
void streamTextRows(sheet::Workbook& book, int sheet, const ColumnFormats& formats,
                    std::size_t columns, const RowPrepare& prepare,
                    const std::function<void(TextRow&)>& onRow, const ui::ProgressFn& progress = {},
                    RowPool* reuse = nullptr);

}  // namespace hx::import
