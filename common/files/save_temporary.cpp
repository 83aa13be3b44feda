#include "common/files/save_temporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "common/text/ascii_case.h"

namespace hx::files {
namespace {

namespace fs = std::filesystem;

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffix = 6;
// Our temporaries' suffix begins with this mark, so that a user's own hidden file of a like
// name (".report.xlsx.backup") is never taken for one.
constexpr std::string_view kMark = "hx";

// Static initialisation runs as the program starts, before any save.
const fs::file_time_type kProgramStart = fs::file_time_type::clock::now();

bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Removes a trailing "." and six letters or digits; false when `name` has none.
bool dropSuffix(std::string_view& name) {
  if (name.size() < kSuffix + 1 || name[name.size() - kSuffix - 1] != '.') return false;
  for (char c : name.substr(name.size() - kSuffix))
    if (!isLetterOrDigit(c)) return false;
  name.remove_suffix(kSuffix + 1);
  return true;
}

// Removes a trailing ".hx" and six letters or digits, our own temporary's suffix.
bool dropMarkedSuffix(std::string_view& name) {
  std::string_view rest = name;
  if (!dropSuffix(rest) || !rest.ends_with(std::string(".") + std::string(kMark))) return false;
  name = rest.substr(0, rest.size() - kMark.size() - 1);
  return true;
}

bool endsWithXlsx(std::string_view name) {
  return name.size() > 5 && text::endsWithNoCase(name, ".xlsx");
}

bool ownedByThisUser(const fs::path& file) {
  struct stat st {};
  return lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace

fs::path createTemporaryBeside(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(kSuffix, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    const fs::path name =
        folder / ("." + target.filename().string() + "." + std::string(kMark) + "." + suffix);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  throw std::system_error(errno, std::generic_category());
}

bool isSaveTemporaryName(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return false;
  name.remove_prefix(1);
  if (dropMarkedSuffix(name)) return endsWithXlsx(name);
  return dropSuffix(name) && dropMarkedSuffix(name) && endsWithXlsx(name);
}

fs::file_time_type programStart() { return kProgramStart; }

int removeLeftoverTemporaries(const fs::path& folder, fs::file_time_type before) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (!isSaveTemporaryName(file.filename().string()) || !ownedByThisUser(file)) continue;
    std::error_code fileEc;
    const auto written = fs::last_write_time(file, fileEc);
    if (fileEc || written >= before) continue;
    if (fs::remove(file, fileEc)) ++removed;
  }
  return removed;
}

}  // namespace hx::files
