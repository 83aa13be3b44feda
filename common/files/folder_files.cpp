#include "common/files/folder_files.h"

#include <system_error>

#include "common/text/ascii_case.h"

namespace hx::files {

std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_regular_file(folder / name, ec)) return folder / name;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && text::equalsNoCase(it->path().filename().string(), name))
      return it->path();
  }
  return std::nullopt;
}

}  // namespace hx::files
