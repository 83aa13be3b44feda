#pragma once
// Where a merge window finds its twelve monthly workbooks: the GSTIN and folder taken from one
// picked workbook, the name each month's workbook has, and the look-up that ignores letter case.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "merge/layout.h"

namespace hx::merge {

// What a pick through the GSTIN box fills in.
struct Pick {
  std::string gstin;
  std::string folder;    // the picked workbook's folder
  std::string fullName;  // the picked workbook's full name; its end is reused for every month
};

// The boxes after picking `fullName` (empty when the dialog was cancelled).
Pick pickWorkbook(MonthNaming naming, const std::string& fullName);

// The workbook a month reads, and those whose names differ from it only in letter case.
struct MonthFile {
  std::optional<std::filesystem::path> read;
  std::vector<std::filesystem::path> left;
};

// "read A, left B": which of a month's workbooks present twice is read and which are left.
std::string readAndLeft(const MonthFile& file);

class MonthFiles {
 public:
  MonthFiles(MonthNaming naming, std::filesystem::path folder, std::string gstin,
             std::string picked)
      : naming_(naming),
        folder_(std::move(folder)),
        gstin_(std::move(gstin)),
        picked_(std::move(picked)) {}

  // The workbook name of the month `key`, without folder.
  std::string fileName(const std::string& key) const;
  // The month's workbook in the folder, letter case aside; none when it is missing (or the name
  // could leave the folder).
  std::optional<std::filesystem::path> find(const std::string& key) const;
  // As find, and the other workbooks of the name in other letter case: the exact name is read,
  // else the first in name order. A GSTR-2B statement not found under the picked one's
  // generation date is taken under its own: the latest, the others left.
  MonthFile locate(const std::string& key) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  MonthNaming naming_;
  std::filesystem::path folder_;
  std::string gstin_;
  std::string picked_;
};

}  // namespace hx::merge
