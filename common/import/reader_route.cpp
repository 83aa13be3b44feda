/*
 * Takes a load from the chosen file to its closing message, turning what goes wrong on the way
 * into a LoadResult instead of letting the exception out. The dialog route and the one without
 * dialogs share loadChosenSheet, which reads the sheet answer, checks it against the workbook and
 * runs the caller's load. Only the dialog route words the failure for the person and reports it.
 */
#include "common/import/reader_route.h"

#include <limits>

#include "common/import/messages.h"
#include "common/import/shape_check.h"

namespace hx::import {
int sheetNumber(std::string_view answer) {
  std::size_t pos = 0;
  while (pos < answer.size() && answer[pos] == ' ') ++pos;
  bool negative = false;
  // One sign is taken, and digits must follow it at once: "-2" gives -2, while "- 2" gives 0.
  if (pos < answer.size() && (answer[pos] == '+' || answer[pos] == '-')) {
    negative = answer[pos] == '-';
    ++pos;
  }
  long long value = 0;
  for (; pos < answer.size() && answer[pos] >= '0' && answer[pos] <= '9'; ++pos) {
    // Any number past the int range is out of every workbook's range just as well.
    if (value < std::numeric_limits<int>::max()) value = value * 10 + (answer[pos] - '0');
  }
  // The loop can pass the int range by one digit at most, so long long never overflows:
  // "99999999999" stops at 9999999999 and is clamped here, before the sign is applied.
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return static_cast<int>(negative ? -value : value);
}

std::string sheetPromptText(int sheetCount) {
  return std::string(msg::kSheetPrompt) + std::to_string(sheetCount);
}

LoadResult loadChosenSheet(sheet::Workbook& book, std::string_view answer, const SheetLoad& load) {
  const int sheet = sheetNumber(answer);
  // Text without a leading number lands here too, so "abc" cancels quietly instead of failing.
  if (sheet == 0) return {LoadStatus::Cancelled, {}};
  if (sheet < 0 || sheet > book.sheetCount()) {
    return {LoadStatus::Failed, "no sheet " + std::to_string(sheet) + " in a workbook of " +
                                    std::to_string(book.sheetCount())};
  }
  try {
    return {load(book, sheet) ? LoadStatus::Loaded : LoadStatus::NoData, {}};
  } catch (const ShapeRefused& e) {
    // Caught ahead of std::exception to keep its own status; the text gets no sheet prefix because
    // report() shows it as the whole message.
    return {LoadStatus::Refused, e.what()};
  } catch (const std::exception& e) {
    return {LoadStatus::Failed, "sheet " + std::to_string(sheet) + ": " + e.what()};
  }
}

LoadResult loadFromPath(const std::string& path, std::string_view answer, const SheetLoad& load) {
  std::unique_ptr<sheet::Workbook> book;
  try {
    book = sheet::Workbook::open(path);
  } catch (const std::exception& e) {
    return {LoadStatus::Failed, path + ": " + e.what()};
  }
  return loadChosenSheet(*book, answer, load);
}

// The prompter and the params are held by reference, so both must outlive the route.
ReaderRoute::ReaderRoute(ui::Prompter& prompter, const RouteParams& params, Variant variant)
    : prompter_(prompter), params_(params), variant_(variant) {}

LoadResult ReaderRoute::run(const SheetLoad& load, const std::function<void()>& loaded) {
  const auto path = pickFile();
  if (!path) return {LoadStatus::Cancelled, {}};
  std::unique_ptr<sheet::Workbook> book;
  LoadResult result;
  try {
    book = sheet::Workbook::open(*path);
  } catch (const std::exception& e) {
    result = {LoadStatus::Failed, e.what()};
  }
  // After a failed open there is no book: the sheet prompt is skipped and the Failed result goes
  // on to report().
  if (book) {
    const auto answer = askSheet(book->sheetCount());
    if (!answer) return {LoadStatus::Cancelled, {}};
    result = loadChosenSheet(*book, *answer, load);
  }
  // Said as the person reads it: the file chosen, then the cause.
  if (result.status == LoadStatus::Failed && !result.error.empty())
    result.error = msg::kCouldNotRead + *path + ": " + result.error;
  if (result.status == LoadStatus::Loaded && loaded) loaded();
  report(result);
  return result;
}

std::optional<std::string> ReaderRoute::pickFile() {
  std::vector<ui::FileFilter> filters;
  if (!params_.fileFilter.empty()) {
    const std::string ext(params_.fileFilter);
    const std::string_view caption = params_.fileFilterCaption;
    filters.push_back({caption.empty() ? ext : std::string(caption), {ext}});
  }
  return prompter_.openFile(filters, std::string(params_.fileDialogTitle),
                            std::string(params_.fileDialogAccept));
}

std::optional<std::string> ReaderRoute::askSheet(int sheetCount) {
  return prompter_.input(sheetPromptText(sheetCount), msg::kSheetPromptTitle,
                         std::string(params_.defaultSheet(variant_)));
}

void ReaderRoute::report(const LoadResult& result) {
  switch (result.status) {
    case LoadStatus::Loaded:
      prompter_.show(msg::kLoadSuccess);
      return;
    case LoadStatus::Failed:
      prompter_.show(msg::kLoadFailure, result.error);
      return;
    case LoadStatus::NoData:
      if (params_.noData != NoDataMessage::NoMessage) {
        // A copy, since the loader's own time-out replaces the constant's.
        ui::Box box =
            params_.noData == NoDataMessage::Question ? msg::kNoDataQuestion : msg::kNoDataStop;
        box.timeoutMs = params_.noDataTimeoutMs;
        prompter_.show(box);
      }
      return;
    case LoadStatus::Refused: {
      // Read at leisure: it names the file and what was found, so it does not close by itself.
      ui::Box box = msg::kLoadRefused;
      // The box borrows the characters of result.error, so result must stay alive until show()
      // returns.
      box.text = result.error.c_str();
      prompter_.show(box);
      return;
    }
    case LoadStatus::Cancelled:
      return;
  }
}

}  // namespace hx::import
