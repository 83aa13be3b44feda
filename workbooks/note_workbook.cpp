/*
 * Turns the result of a note matching into a workbook of three sheets and saves it. genexcel_crdr
 * removes the blank rows first, so that neither the sheets nor the sums include them, then builds
 * the sheets and saves. The sheets share the working set, and two of them list tables that are
 * built along the way.
 */
#include "workbooks/note_workbook.h"

#include "common/xlsx/workbook_writer.h"
#include "workbooks/messages.h"
#include "workbooks/note_sheets.h"
#include "workbooks/result_rows.h"
#include "workspace/correction.h"
#include "workspace/working_tables.h"

namespace hx::workbooks::note {

bool hasResult(const table::WorkingSet& ws) {
  // The order matters: rows are counted only once the table is known to exist. An empty RECON
  // counts as no result.
  return ws.tableExists(workspace::kRecon) && ws.tableExists(workspace::kRecon3) &&
         ws.rowCount(workspace::kRecon) > 0;
}

std::int64_t removeBlankRows(table::WorkingSet& ws) { return removeBlankResultRows(ws, "taxable"); }

void buildNoteWorkbook(table::WorkingSet& ws, xlsx::WorkbookWriter& book,
                       const ui::ProgressFn& progress) {
  // Each sheet is written out in the background while the next ones are built.
  auto add = [&](const SheetDescription& d, const ui::ProgressFn& p = {},
                 const RowSources& sources = {}) {
    render(d, ws, book.addSheet(d.name), p, sources);
    book.finishSheets(book.sheetCount());
  };
  // Of the sheets, only this one reports progress; the save reports again later.
  add(resultSheet(msg::kResult, msg::kNoteResultTitle, workspace::kRecon3), progress);
  // The summary is listed as RESULT is written.
  add(summarySheet(), {}, {.feed = [&](const RowHandOver& rows) { return sumary(ws, &rows); }});
  // Has to run before the next sheet is added, which reads the `correct` table built here.
  workspace::correction(ws, workspace::AlterationMarker::LogicalTrue);
  add(resultSheet(msg::kCorrection, msg::kNoteCorrectionTitle, workspace::kCorrect));
  book.setActiveSheet(1);
}

std::string genexcel_crdr(table::WorkingSet& ws, const std::string& path,
                          const ui::ProgressFn& progress) {
  removeBlankRows(ws);
  xlsx::WorkbookWriter book;
  buildNoteWorkbook(ws, book, progress);
  return book.save(path, progress);
}

}  // namespace hx::workbooks::note
