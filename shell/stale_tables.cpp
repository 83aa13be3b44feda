#include "shell/stale_tables.h"

#include <cctype>
#include <system_error>

#include "common/text/ascii_case.h"

namespace hx::shell {

bool isStaleImportTable(std::string_view name) {
  if (name.size() != 12 || name[0] < '1' || name[0] > '8' || name[8] != '.') return false;
  const std::string ext = text::upperAscii(name.substr(9));
  // '?' stands for any one character, but a dot inside the name would make it another file name.
  return ext == "DBF" && name.substr(0, 8).find('.') == std::string_view::npos;
}

int removeStaleImportTables(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    if (!isStaleImportTable(it->path().filename().string())) continue;
    if (fs::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

}  // namespace hx::shell
