#pragma once
// The page-1 buttons that read another program's export into a workspace's portal side. The
// program's wiring hands a window this table, so the workspace never learns each program.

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

}  // namespace hx::workspace
