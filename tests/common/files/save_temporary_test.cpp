#include "common/files/save_temporary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace hx::files {
namespace {

namespace fs = std::filesystem;

TEST(SaveTemporary, RecognisedByName) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {".result.xlsx.hx.4Xh32o", true},
      {".27AAACR5055K1Z7_2019-2020_COMBINE.XLSX.hx.aB3dE9", true},
      {".Tallyformat.xlsx.hx.Qw12Er.x9Z0aa", true},  // the zip library's file beside ours
      {"result.xlsx.hx.4Xh32o", false},              // not hidden
      {".result.xlsx", false},
      {".result.xlsx.hx.4Xh32", false},   // five letters
      {".result.xlsx.hx.4Xh-2o", false},  // not a letter or digit
      {".result.xls.hx.4Xh32o", false},   // no workbook saved here
      {".xlsx.hx.4Xh32o", false},
      {".bashrc", false},
      {".result.xlsx.hx.4Xh32o.tmp", false},
      {".report.xlsx.backup", false},  // a user's own hidden file
      {".report.xlsx.4Xh32o", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSaveTemporaryName(c.name), c.temporary) << c.name;
}

TEST(SaveTemporary, MadeBesideTheTargetUnderARecognisedName) {
  test::TempFolder folder;
  const fs::path made = createTemporaryBeside(folder / "result.xlsx");
  EXPECT_EQ(made.parent_path(), folder.path());
  EXPECT_TRUE(isSaveTemporaryName(made.filename().string())) << made;
  EXPECT_EQ(fs::file_size(made), 0u);
  EXPECT_THROW(createTemporaryBeside(folder / "no" / "such.xlsx"), std::system_error);
}

// Only temporaries written before the program started go: a save of this program (or of another
// one running) still writes the newer ones.
TEST(SaveTemporary, LeftoversOlderThanTheProgramAreRemoved) {
  test::TempFolder folder;
  const auto makeFile = [&](const std::string& name, bool old) {
    std::ofstream(folder / name) << "PK";
    if (old) fs::last_write_time(folder / name, programStart() - std::chrono::hours(1));
  };
  makeFile(".result.xlsx.hx.4Xh32o", true);
  makeFile(".Tallyformat.xlsx.hx.Qw12Er.x9Z0aa", true);
  makeFile(".other.xlsx.hx.Zz9Zz9", false);  // being written now
  makeFile(".result.xlsx.backup", true);     // not ours
  makeFile("result.xlsx", true);
  fs::create_directory(folder / ".folder.xlsx.hx.AAAAAA");
  EXPECT_EQ(removeLeftoverTemporaries(folder.path()), 2);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder.path()))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".folder.xlsx.hx.AAAAAA", ".other.xlsx.hx.Zz9Zz9",
                                            ".result.xlsx.backup", "result.xlsx"}));
  EXPECT_EQ(removeLeftoverTemporaries(folder / "missing"), 0);
}

}  // namespace
}  // namespace hx::files
