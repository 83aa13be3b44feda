#pragma once
// The skeleton every loader shares: its route row, the window's working set and variant, the run
// through the reader route with its dialogs, and the same load without them. A loader adds its
// own sheet load (read, clean, group, key, grid table) and nothing else.

#include <functional>
#include <string>
#include <string_view>

#include "common/import/reader_route.h"
#include "common/import/route_params.h"
#include "common/import/variant.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"

namespace hx::import {

class SheetLoader {
 public:
  SheetLoader(const SheetLoader&) = delete;
  SheetLoader& operator=(const SheetLoader&) = delete;
  virtual ~SheetLoader() = default;

  // The load without dialogs or messages: a path and the sheet prompt's answer.
  LoadResult load(const std::string& path, std::string_view sheetAnswer);
  // One load of sheet `sheet` of an open workbook, all or nothing; false when the sheet held no
  // data (nothing changes then). Throws on failure.
  virtual bool loadSheet(sheet::Workbook& book, int sheet) = 0;

 protected:
  SheetLoader(table::WorkingSet& ws, const RouteParams& params, Variant variant,
              ui::ProgressFn progress)
      : ws_(ws), params_(params), variant_(variant), progress_(std::move(progress)) {}

  // The loader's button: file pick, sheet prompt, load, message; `loaded` runs after a successful
  // load, before the Success message.
  LoadResult run(ui::Prompter& prompter, const std::function<void()>& loaded);

  table::WorkingSet& ws_;
  const RouteParams& params_;
  Variant variant_;
  ui::ProgressFn progress_;
};

}  // namespace hx::import
