#pragma once
// The buttons that read another program's export into a workspace: page 1 (portal side) and page
// 2 (books side, with the "Export" of the books rows). The program's wiring hands a window these
// tables, so the workspace never learns each program, package or export layout.

#include <functional>
#include <string>
#include <vector>

#include "common/import/reader_route.h"
#include "common/import/variant.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/page_totals.h"

namespace hx::workspace {

// What a window does once a load succeeded, before the Success message: lay out its grids, show
// the grid table and the page totals.
using PortalLoaded = std::function<void(const PageTotals&)>;

struct PageOneReader {
  const char* caption;  // with its "\<" hot-key marker
  const char* name;     // the control's object name: the reader's method name
  // The whole load on the window's working set: file pick, sheet prompt, load, message.
  std::function<import::LoadResult(table::WorkingSet& ws, ui::Prompter& prompter,
                                   hx::import::Variant variant, const ui::ProgressFn& progress,
                                   const PortalLoaded& loaded)>
      run;
};

using PageOneReaders = std::vector<PageOneReader>;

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
