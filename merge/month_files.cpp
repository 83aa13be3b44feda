#include "merge/month_files.h"

#include <algorithm>

#include "common/files/folder_files.h"
#include "common/text/ascii_case.h"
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

bool allDigits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

// A generation date DDMMYYYY as YYYYMMDD, so that later dates sort after earlier ones.
std::string sortableDate(std::string_view ddmmyyyy) {
  return std::string(ddmmyyyy.substr(4)) + std::string(ddmmyyyy.substr(2, 2)) +
         std::string(ddmmyyyy.substr(0, 2));
}

// The portal stamps each statement with the date it was made, which differs from month to
// month: the month's statements of the same kind ("_GSTR2B_" or "_GSTR2BQ_") under any date,
// the latest first. `name` is the name built from the picked statement.
std::vector<fs::path> gstr2bUnderAnyDate(const fs::path& folder, const std::string& name) {
  const fs::path built(name);
  const std::string stem = built.stem().string();
  const std::size_t cut = stem.rfind('_');
  if (cut == std::string::npos || !allDigits(std::string_view(stem).substr(cut + 1))) return {};
  const std::string head = stem.substr(0, cut + 1);  // MMYYYY_GSTIN_GSTR2B_
  std::vector<std::pair<std::string, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string s = p.stem().string();
    if (s.size() != head.size() + 8 || !text::equalsNoCase(s.substr(0, head.size()), head) ||
        !allDigits(std::string_view(s).substr(head.size())) ||
        !text::equalsNoCase(p.extension().string(), built.extension().string())) {
      continue;
    }
    std::error_code fileEc;
    if (it->is_regular_file(fileEc)) found.emplace_back(sortableDate(s.substr(head.size())), p);
  }
  std::ranges::sort(found, [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<fs::path> paths;
  for (auto& [date, p] : found) paths.push_back(std::move(p));
  return paths;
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
  if (all.empty() && naming_ == MonthNaming::Gstr2b) all = gstr2bUnderAnyDate(folder_, name);
  if (all.empty()) return {};
  MonthFile file{.read = all.front(), .left = {}};
  file.left.assign(all.begin() + 1, all.end());
  return file;
}

}  // namespace hx::merge
