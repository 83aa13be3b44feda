#pragma once
// our_reco: a purchase workbook in the own-record layout into the books working set: raw rows
// `our_recoT`, one row per invoice in `our_reco` with its match key, the page-2 grid table
// `aTemp2`, the page-2 totals and the layout code 'O'.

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
#include "workspace/books_shapes.h"
#include "workspace/page_totals.h"

namespace hx::workspace {

// Layout code of books in the own-record shape.
inline constexpr char kOwnRecordLayout = kOwnRecordCode;

// The own-record columns' formats, set on the sheet the workbook opens on.
std::span<const import::ColumnFormatRange> ownRecordFormats();

class OwnRecordLoader : public import::SheetLoader {
 public:
  OwnRecordLoader(table::WorkingSet& ws, import::Variant variant, ui::ProgressFn progress = {});

  // The page-2 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window sets its layout code (layoutCode()), lays out
  // the books grid and shows `aTemp2` there.
  hx::import::LoadResult our_reco(ui::Prompter& prompter,
                                  const std::function<void(const PageTotals&)>& loaded = {});
  // One load of sheet `sheet` of an open workbook, all or nothing; false when the sheet has
  // nothing below its heading row (nothing changes then).
  bool loadSheet(sheet::Workbook& book, int sheet) override;

  const PageTotals& totals() const { return totals_; }
  static constexpr char layoutCode() { return kOwnRecordLayout; }

 private:
  PageTotals totals_;
};

// `our_reco` from the rows of `our_recoT` grouped while they were read, one row per invoice in
// the order of the keys; `to_bill1` takes the books match key of `to_invno`.
void insertOwnRecords(table::WorkingSet& ws, const import::RowGrouper& records,
                      const ui::ProgressFn& progress = {});
// `aTemp2` from every `our_reco` row in its order, with its record number.
void makeATemp2(table::WorkingSet& ws);

}  // namespace hx::workspace
