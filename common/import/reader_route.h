#pragma once
// The reader route every loader follows: file pick, sheet prompt, one load of the chosen sheet,
// then the Success, no-data or Failure message. Loaders supply the load itself.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/import/route_params.h"
#include "common/import/variant.h"
#include "common/sheet/workbook.h"
#include "common/ui/prompter.h"

namespace hx::import {

enum class LoadStatus {
  Loaded,     // the working set holds the new load
  Cancelled,  // file dialog or sheet prompt cancelled, or sheet answer 0: nothing changed
  NoData,     // the sheet held no data: nothing changed
  Failed,     // a step failed: nothing changed
  Refused,    // the sheet is not of the layout the window expects: nothing changed
};

struct LoadResult {
  LoadStatus status = LoadStatus::Cancelled;
  // What failed, for Failed (the loader, the file or sheet, the cause); for Refused, the message
  // that names what was found.
  std::string error;
};

// A load of the chosen sheet: fills the working set in one transaction and returns false when the
// sheet held no data (the working set then stays as it was). Throws on failure.
using SheetLoad = std::function<bool(sheet::Workbook& book, int sheet)>;

// The sheet prompt's answer as a sheet number: the whole number the text begins with (leading
// blanks skipped, "2.9" is 2), 0 when it begins with no number.
int sheetNumber(std::string_view answer);
// "Please select the Target Sheet: 1-" followed by the number of sheets.
std::string sheetPromptText(int sheetCount);

// Runs `load` on sheet `answer` of an open workbook: answer 0 is Cancelled, a sheet number outside
// 1..count is Failed, a ShapeRefused is Refused, any other exception is Failed.
LoadResult loadChosenSheet(sheet::Workbook& book, std::string_view answer, const SheetLoad& load);
// The route without dialogs or messages: opens `path` and answers the sheet prompt with `answer`.
LoadResult loadFromPath(const std::string& path, std::string_view answer, const SheetLoad& load);

class ReaderRoute {
 public:
  ReaderRoute(ui::Prompter& prompter, const RouteParams& params, Variant variant);

  // The whole route with its dialogs. `loaded` runs after a successful load, before the Success
  // message (the window shows the new grid there).
  LoadResult run(const SheetLoad& load, const std::function<void()>& loaded = {});

  // The open-file dialog with the loader's filter; nullopt when cancelled.
  std::optional<std::string> pickFile();
  // The sheet prompt with the loader's default; nullopt when cancelled.
  std::optional<std::string> askSheet(int sheetCount);
  // The message that ends a load: Success, the loader's no-data message, Failure (with what
  // failed as its detail); none when cancelled (or when the loader has no no-data message).
  void report(const LoadResult& result);

 private:
  ui::Prompter& prompter_;
  const RouteParams& params_;
  Variant variant_;
};

}  // namespace hx::import
