/*
 * Names a workbook's file and saves it by way of a temporary beside the target. saveAtomically
 * checks for a lock first, then sweeps the folder, lets the caller's writer fill the new temporary
 * and only then replaces the target, so a writer that fails never touches the old workbook.
 */
#include "common/xlsx/atomic_save.h"

#include <cstdio>
#include <filesystem>

#include "common/files/held_open.h"
#include "common/files/save_temporary.h"
#include "common/text/ascii_case.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

std::filesystem::path folderOf(const std::filesystem::path& target) {
  // A bare name such as "Book.xlsx" has no parent path, so the current folder stands in for it.
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::string withXlsxExtension(const std::string& path) {
  return text::endsWithNoCase(path, ".xlsx") ? path : path + ".xlsx";
}

std::string withXlsxInPlaceOfXls(const std::string& path) {
  return withXlsxExtension(text::endsWithNoCase(path, ".xls") ? path.substr(0, path.size() - 4)
                                                              : path);
}

void refuseWhenHeldOpen(const std::string& target) {
  if (files::isHeldOpen(target)) throw HeldOpenError(msg::kHeldOpen + target);
}

void saveAtomically(const std::string& target, const std::function<void(const std::string&)>& write,
                    files::DiskCalls& calls) {
  refuseWhenHeldOpen(target);
  // The sweep runs before this save's own temporary exists, so it cannot meet that one.
  files::removeLeftoverTemporaries(folderOf(target));
  std::string temporary;
  try {
    temporary = files::createTemporaryBeside(target).string();
  } catch (const std::exception& e) {
    throw sheet::SheetError(msg::kCannotWrite + target + ": " + e.what());
  }
  try {
    write(temporary);
  } catch (const std::exception& e) {
    std::remove(temporary.c_str());
    throw sheet::SheetError(msg::kCannotWrite + target + ": " + e.what());
  } catch (...) {
    // What is not a std::exception carries no text to report, so it goes on unchanged once the
    // temporary is gone.
    std::remove(temporary.c_str());
    throw;
  }
  try {
    files::replaceDurably(temporary, target, calls);
  } catch (const std::exception& e) {
    std::remove(temporary.c_str());
    throw sheet::SheetError(msg::kCannotReplace + target + ": " + e.what());
  }
}

}  // namespace hx::xlsx
