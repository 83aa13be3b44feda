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
                 const RowSources& sources = {}) {
    render(d, ws, book.addSheet(d.name), p, sources);
    book.finishSheets(book.sheetCount());
  };
  // The Bulk Result reads every row of RECON3: the party summary's groups, and what the Total
  // Summary reads of RECON3, are gathered on its pass (the sheets between leave RECON3 as it is).
  TotalSummaryPass totals(ws, commentBlocks(o.variant));
  GstinSummaryPass party(partySource(o.variant), &totals.along());
  add(sheet(), progress, {.along = &party.along()});
  add(sheet02());
  add(sheet06(DetailKind::Matched, msg::kMatchedTitle, o.variant));
  add(sheet06(DetailKind::Mismatched, msg::kMismatchedTitle, o.variant));
  add(sheet06(DetailKind::Difference, msg::kDifferenceTitle, o.variant));
  add(sheet06(DetailKind::ItcNotAvailable, msg::kItcTitle, o.variant));
  workspace::correction(ws, workspace::AlterationMarker::AlterText);
  add(sheet04());
  // The party summary is listed as RESULT is written, from the groups gathered or else by a pass
  // of its own (the Total Summary then runs its queries).
  add(sheet03(), {}, {.feed = [&](const RowHandOver& rows) {
        if (const std::optional<bool> handed = party.write(ws, &rows)) return *handed;
        return sumary(ws, o.variant, &rows);
      }});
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
