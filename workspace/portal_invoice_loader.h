#pragma once
// gstr_2a: the portal workbook's B2B sheet into the portal working set: raw rate lines `portal2`,
// one row per invoice in `PORTAL` with its match key, the page-1 grid table `aTemp1`, and the
// page-1 totals. The GSTR-2A and GSTR-2B windows differ in the default sheet and in `sta`.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/import/reader_route.h"
#include "common/import/row_grouper.h"
#include "common/import/sheet_import.h"
#include "common/import/sheet_loader.h"
#include "common/import/variant.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/page_totals.h"

namespace hx::workspace {

// The B2B sheet's column formats, set on the chosen sheet before it is read.
std::span<const import::ColumnFormatRange> portalInvoiceFormats();

class PortalInvoiceLoader : public import::SheetLoader {
 public:
  PortalInvoiceLoader(table::WorkingSet& ws, import::Variant variant, ui::ProgressFn progress = {});

  // The page-1 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window lays out its grids and shows `aTemp1` there.
  hx::import::LoadResult gstr_2a(ui::Prompter& prompter,
                                 const std::function<void(const PageTotals&)>& loaded = {});
  // One load of sheet `sheet` of an open workbook, all or nothing. Always finds data: a sheet of
  // which no row survives gives empty tables.
  bool loadSheet(sheet::Workbook& book, int sheet) override;

  // The page-1 totals of the last successful load.
  const PageTotals& totals() const { return totals_; }

 private:
  PageTotals totals_;
};

// `PORTAL` from the rate lines of `portal2` grouped while they were read, one row per invoice in
// the order of the grouping fields; the invoice value, repeated on each rate line, is taken once;
// `bill1` becomes the portal match key of `invno` trimmed.
void insertPortalInvoices(table::WorkingSet& ws, import::Variant variant,
                          const import::RowGrouper& invoices, const ui::ProgressFn& progress = {});
// `aTemp1` from every `PORTAL` row in its order, numbered from 1.
void makeATemp1(table::WorkingSet& ws, import::Variant variant);

}  // namespace hx::workspace
