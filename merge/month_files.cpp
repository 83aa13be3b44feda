#include "merge/month_files.h"

#include "common/files/folder_files.h"
#include "merge/messages.h"

namespace hx::merge {
namespace {

namespace fs = std::filesystem;

std::string lastChars(const std::string& s, std::size_t n) {
  return s.size() <= n ? s : s.substr(s.size() - n);
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The GSTIN within a picked name: the first 15 characters, or for a GSTR-2B statement
// (month key and "_" first) characters 8 to 22 of the name without extension.
std::string gstinOf(MonthNaming naming, const fs::path& picked) {
  if (naming == MonthNaming::Gstr2b) {
    const std::string stem = picked.stem().string();
    return stem.size() > 7 ? stem.substr(7, 15) : std::string();
  }
  return picked.filename().string().substr(0, 15);
}

// A GSTR-2B statement's stem is the month key, "_", the GSTIN and a tail that every statement
// of the year shares ("_GSTR2B_DDMMYYYY", or "_GSTR2BQ_DDMMYYYY" for a quarterly filer).
constexpr std::size_t kGstr2bTailFrom = 7 + 15;

std::string gstr2bTail(const std::string& stem) {
  return stem.size() > kGstr2bTailFrom ? stem.substr(kGstr2bTailFrom) : std::string();
}

}  // namespace

std::string readAndLeft(const MonthFile& file) {
  std::string text = msg::kRead + file.read.value_or(fs::path()).filename().string();
  for (const fs::path& p : file.left) text += msg::kLeft + p.filename().string();
  return text;
}

Pick pickWorkbook(MonthNaming naming, const std::string& fullName) {
  if (fullName.empty()) return {};
  const fs::path picked(fullName);
  return {.gstin = gstinOf(naming, picked),
          .folder = picked.parent_path().string(),
          .fullName = fullName};
}

std::string MonthFiles::fileName(const std::string& key) const {
  switch (naming_) {
    case MonthNaming::Gstr2a:
      return gstin_ + "_" + key + "_R2A.XLSX";
    case MonthNaming::Gstr2b: {
      const fs::path picked(picked_);
      std::string extension = picked.extension().string();
      if (!extension.empty()) extension.erase(0, 1);
      return key + "_" + gstin_ + gstr2bTail(picked.stem().string()) + "." + extension;
    }
    case MonthNaming::LaterGstr2a:
      return gstin_ + "_R2A_" + key + lastChars(trimmed(picked_), 14);
  }
  return {};
}

std::optional<fs::path> MonthFiles::find(const std::string& key) const { return locate(key).read; }

MonthFile MonthFiles::locate(const std::string& key) const {
  const std::string name = fileName(key);
  if (name.find('/') != std::string::npos || name == "." || name == "..") return {};
  std::vector<fs::path> all = files::findAllNoCase(folder_, name);
  if (all.empty()) return {};
  MonthFile file{.read = all.front(), .left = {}};
  file.left.assign(all.begin() + 1, all.end());
  return file;
}

}  // namespace hx::merge
