#pragma once
// Where a merge window finds its twelve monthly workbooks: the GSTIN and folder taken from one
// picked workbook, the name each month's workbook has, and the look-up that ignores letter case.

#include <filesystem>
#include <optional>
#include <string>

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
  const std::filesystem::path& folder() const { return folder_; }

 private:
  MonthNaming naming_;
  std::filesystem::path folder_;
  std::string gstin_;
  std::string picked_;
};

}  // namespace hx::merge
