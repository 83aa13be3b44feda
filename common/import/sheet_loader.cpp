/*
 * Both entry points reach the virtual loadSheet through a callback: load takes the path and the
 * answer as given, while run goes through a ReaderRoute and its prompter.
 */
#include "common/import/sheet_loader.h"

namespace hx::import {

LoadResult SheetLoader::load(const std::string& path, std::string_view sheetAnswer) {
  return loadFromPath(path, sheetAnswer,
                      [this](sheet::Workbook& book, int sheet) { return loadSheet(book, sheet); });
}

LoadResult SheetLoader::run(ui::Prompter& prompter, const std::function<void()>& loaded) {
  ReaderRoute route(prompter, params_, variant_);
  return route.run([this](sheet::Workbook& book, int sheet) { return loadSheet(book, sheet); },
                   loaded);
}

}  // namespace hx::import
