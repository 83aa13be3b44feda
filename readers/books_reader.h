#pragma once
// The one pipeline behind the five accounting-package readers of page 2: the reader route, the
// layout's raw columns into `our_recoT` with its filters and cleaning, the page-2 totals, the
// grouping into `our_reco` (Tally or own-record shape), the match keys and the grid table
// `aTemp2`. What differs per package is data (books_layouts.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "readers/books_layouts.h"
#include "workspace/page_totals.h"
#include "workspace/reader_route.h"
#include "workspace/variant.h"

namespace hx::readers {

class BooksReader {
 public:
  BooksReader(WorkingSet& ws, const BooksLayout& layout, Variant variant, ProgressFn progress = {});

  // The page-2 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window sets the layout code, lays out its grids and
  // shows `aTemp2`.
  LoadResult run(Prompter& prompter, const std::function<void(const PageTotals&)>& loaded = {});
  // The same load without dialogs or messages: a path and the sheet prompt's answer.
  LoadResult load(const std::string& path, std::string_view sheetAnswer);
  // One load of sheet `sheet`, all or nothing; false when the sheet has nothing below row 1.
  bool loadSheet(Workbook& book, int sheet);

  const PageTotals& totals() const { return totals_; }
  char layoutCode() const { return layout_.layoutCode(); }

 private:
  WorkingSet& ws_;
  const BooksLayout& layout_;
  Variant variant_;
  ProgressFn progress_;
  PageTotals totals_;
};

// A sheet value of columns A and B as the Tally ERP 9 reader takes it: every line break (a
// carriage-return + line-feed pair, or either alone) removed, then the blanks at both ends.
void removeLineBreaks(std::string& value);

// The Tally shape from `our_recoT` (the raw fields of the reader that filled it): `our_reco`, one
// row per distinct combination of the grouping fields with the amounts, value and rate summed,
// the numbers and GSTINs without leading blanks; then `aTemp2` in the Tally column order.
void groupTallyRecords(WorkingSet& ws, const std::vector<Field>& rawFields);
void makeTallyATemp2(WorkingSet& ws);

}  // namespace hx::readers
