#include "common/xlsx/atomic_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

// A new file beside the target, created with mode 0666 so the user's umask decides its
// permissions, as for any program's save (mkstemp would leave 0600 behind after the rename).
std::string temporaryFileBeside(const std::string& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::filesystem::path t(target);
  const std::filesystem::path folder = t.has_parent_path() ? t.parent_path() : ".";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    const std::string name = (folder / ("." + t.filename().string() + "." + suffix)).string();
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  throw sheet::SheetError(msg::kCannotWrite + target + ": " + std::strerror(errno));
}

}  // namespace

std::string withXlsxExtension(const std::string& path) {
  return text::endsWithNoCase(path, ".xlsx") ? path : path + ".xlsx";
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
