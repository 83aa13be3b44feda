#include "common/xlsx/atomic_save.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/sheet/workbook.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

std::string temporaryFileBeside(const std::string& target) {
  const std::filesystem::path t(target);
  const std::filesystem::path folder = t.has_parent_path() ? t.parent_path() : ".";
  std::string pattern = (folder / ("." + t.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw sheet::SheetError(msg::kCannotWrite + target + ": " + std::strerror(errno));
  // mkstemp makes the file private; the saved workbook gets what a new file gets here.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, static_cast<mode_t>(0666) & ~mask);
  close(fd);
  return pattern;
}

}  // namespace

std::string withXlsxExtension(const std::string& path) {
  const std::string ext = ".xlsx";
  if (path.size() >= ext.size() &&
      strcasecmp(path.c_str() + path.size() - ext.size(), ext.c_str()) == 0) {
    return path;
  }
  return path + ext;
}

void saveAtomically(const std::string& target,
                    const std::function<void(const std::string&)>& write) {
  const std::string temporary = temporaryFileBeside(target);
  try {
    write(temporary);
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) throw sheet::SheetError(msg::kCannotReplace + target + ": " + ec.message());
  } catch (...) {
    std::remove(temporary.c_str());
    throw;
  }
}

}  // namespace hx::xlsx
