#pragma once
// our_reco: a purchase workbook in the own-record layout into the books working set: raw rows
// `our_recoT`, one row per invoice in `our_reco` with its match key, the page-2 grid table
// `aTemp2`, the page-2 totals and the layout code 'O'.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/page_totals.h"
#include "workspace/reader_route.h"
#include "workspace/sheet_import.h"
#include "workspace/variant.h"

namespace hx {

// Layout code of books in the own-record shape.
inline constexpr char kOwnRecordLayout = 'O';

// The own-record columns' formats, set on the sheet the workbook opens on.
std::span<const ColumnFormatRange> ownRecordFormats();

class OwnRecordLoader {
 public:
  OwnRecordLoader(WorkingSet& ws, Variant variant, ProgressFn progress = {});

  // The page-2 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window sets its layout code (layoutCode()), lays out
  // the books grid and shows `aTemp2` there.
  LoadResult our_reco(Prompter& prompter,
                      const std::function<void(const PageTotals&)>& loaded = {});
  // The same load without dialogs or messages: a path and the sheet prompt's answer.
  LoadResult load(const std::string& path, std::string_view sheetAnswer);
  // One load of sheet `sheet` of an open workbook, all or nothing; false when the sheet has
  // nothing below its heading row (nothing changes then).
  bool loadSheet(Workbook& book, int sheet);

  const PageTotals& totals() const { return totals_; }
  static constexpr char layoutCode() { return kOwnRecordLayout; }

 private:
  WorkingSet& ws_;
  Variant variant_;
  ProgressFn progress_;
  PageTotals totals_;
};

// Steps shared with the other own-style books readers, which fill the same working set.
// `our_recoT` grouped into `our_reco`, one row per invoice, in the order of the keys.
void groupOwnRecords(WorkingSet& ws);
// `to_bill1` := `to_invno`, then the books match key, in every `our_reco` row.
void keyOwnRecords(WorkingSet& ws);
// `aTemp2` from every `our_reco` row in its order, with its record number.
void makeATemp2(WorkingSet& ws);
// Page totals over the rows of `our_recoT`.
PageTotals ownRecordPageTotals(const WorkingSet& ws);

}  // namespace hx
