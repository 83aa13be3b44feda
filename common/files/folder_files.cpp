#include "common/files/folder_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace hx::files {
namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_regular_file(folder / name, ec)) return folder / name;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && equalNoCase(it->path().filename().string(), name))
      return it->path();
  }
  return std::nullopt;
}

}  // namespace hx::files
