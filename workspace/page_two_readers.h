#pragma once
// The page-2 buttons of the invoice workspace that read an accounting package's purchase export,
// and its "Export" of the books rows. The program's wiring hands the window these, so the
// workspace never learns each package or the export layouts.

#include <functional>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/page_one_readers.h"

namespace hx::workspace {

// A page-2 button of a package's export: the same button as on page 1 (its loaded step sets the
// layout code, lays out the grids and shows `aTemp2` and the page totals), and the books shape
// it loads: 'T' Tally, 'O' own-record.
struct PageTwoReader {
  PageOneReader button;
  char layoutCode;
};

// The books export of the layout code's shape, with its save dialog and messages; `wait` shows
// (true) and hides (false) the page-2 wait label.
using BooksExport =
    std::function<void(table::WorkingSet& ws, ui::Prompter& prompter, char layoutCode,
                       const std::function<void(bool)>& wait, const ui::ProgressFn& progress)>;

struct PageTwoActions {
  std::vector<PageTwoReader> readers;  // in button order
  BooksExport exportBooks;             // none: the button waits for it, disabled
};

}  // namespace hx::workspace
