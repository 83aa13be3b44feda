/*
 * Finds files by name in one folder, first by a direct probe and then by a scan; file system
 * errors there count as nothing found instead of being thrown.
 */
#include "common/files/folder_files.h"

#include <algorithm>
#include <system_error>

#include "common/text/ascii_case.h"

namespace hx::files {

std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(folder / name, ec)) return folder / name;
  auto all = findAllNoCase(folder, name);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

std::vector<std::filesystem::path> findAllNoCase(const std::filesystem::path& folder,
                                                 std::string_view name) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  // A missing folder sets ec and the loop never starts; a failure midway ends it with the files
  // found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && text::equalsNoCase(it->path().filename().string(), name))
      found.push_back(it->path());
  }
  std::ranges::sort(found, [&](const fs::path& a, const fs::path& b) {
    const bool exactA = a.filename() == name;
    const bool exactB = b.filename() == name;
    // For "year.dbf" the order is "year.dbf", "YEAR.DBF", "Year.dbf": exact first, then capitals
    // before small letters.
    return exactA != exactB ? exactA : a.filename() < b.filename();
  });
  return found;
}

}  // namespace hx::files
