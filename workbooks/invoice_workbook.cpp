#include "workbooks/invoice_workbook.h"

#include "common/xlsx/workbook_writer.h"
#include "workbooks/detail_sheets.h"
#include "workbooks/messages.h"
#include "workbooks/party_summary.h"
#include "workbooks/result_rows.h"
#include "workbooks/total_summary.h"
#include "workspace/correction.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"

namespace hx::workbooks {

bool hasInvoiceResult(const table::WorkingSet& ws) {
  for (const char* t : {workspace::kRecon, workspace::kRecon3, workspace::kCurDupli,
                        workspace::kATemp1, workspace::kATemp2}) {
    if (!ws.tableExists(t)) return false;
  }
  return ws.rowCount(workspace::kRecon) > 0;
}

std::int64_t removeBlankInvoiceRows(table::WorkingSet& ws) {
  return removeBlankResultRows(ws, "tax");
}

void buildInvoiceWorkbook(table::WorkingSet& ws, const InvoiceExport& o, xlsx::WorkbookWriter& book,
                          const ui::ProgressFn& progress) {
  // Each sheet is written out in the background while the next ones are built.
  auto add = [&](const SheetDescription& d, const ui::ProgressFn& p = {},
                 const RowFeed& feed = {}) {
    render(d, ws, book.addSheet(d.name), p, feed);
    book.finishSheets(book.sheetCount());
  };
  add(sheet(), progress);
  add(sheet02());
  add(sheet06(DetailKind::Matched, msg::kMatchedTitle, o.variant));
  add(sheet06(DetailKind::Mismatched, msg::kMismatchedTitle, o.variant));
  add(sheet06(DetailKind::Difference, msg::kDifferenceTitle, o.variant));
  add(sheet06(DetailKind::ItcNotAvailable, msg::kItcTitle, o.variant));
  workspace::correction(ws, workspace::AlterationMarker::AlterText);
  add(sheet04());
  // The party summary is listed as RESULT is written; its pass over RECON3 gathers what the
  // Total Summary reads of RECON3 too.
  TotalSummaryPass totals(ws, commentBlocks(o.variant));
  add(sheet03(), {},
      [&](const RowHandOver& rows) { return sumary(ws, o.variant, &rows, &totals.along()); });
  if (o.scopeAll) {
    totsumary1(ws, &totals);
  } else {
    totsumary(ws, &totals);
  }
  add(sheet05(ws, o.variant, &totals));
  add(sheet07(msg::kDuplicateTitle, o.scopeAll));
  book.setActiveSheet(1);
}

std::string genexcel2(table::WorkingSet& ws, const InvoiceExport& options, const std::string& path,
                      const ui::ProgressFn& progress) {
  removeBlankInvoiceRows(ws);
  xlsx::WorkbookWriter book;
  buildInvoiceWorkbook(ws, options, book, progress);
  return book.save(path, progress);
}

}  // namespace hx::workbooks
