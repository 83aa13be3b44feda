#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/sheet/workbook.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/template_filler.h"
#include "common/xlsx/workbook_writer.h"

namespace hx::xlsx {
namespace {

namespace fs = std::filesystem;

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("hx_save_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~SaveTest() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

WorkbookWriter oneCellBook(const std::string& text) {
  WorkbookWriter book;
  book.addSheet("Sheet1").text("A1", text);
  return book;
}

std::string firstCell(const std::string& path) {
  auto wb = sheet::Workbook::open(path);
  std::string text;
  wb->readRows(1, [&](const sheet::SheetRow& r) {
    text = r.cells.at(0).text;
    return false;
  });
  return text;
}

TEST(XlsxExtension, AddedOnlyWhenMissing) {
  EXPECT_EQ(withXlsxExtension("/a/report"), "/a/report.xlsx");
  EXPECT_EQ(withXlsxExtension("/a/report.xlsx"), "/a/report.xlsx");
  EXPECT_EQ(withXlsxExtension("/a/REPORT.XLSX"), "/a/REPORT.XLSX");
  EXPECT_EQ(withXlsxExtension("/a/report.xls"), "/a/report.xls.xlsx");
}

TEST_F(SaveTest, ReplacesAnExistingWorkbookAndLeavesNoTemporaryFile) {
  oneCellBook("old").save(file("result"));
  std::int64_t done = 0, total = 0;
  oneCellBook("new").save(file("result"), [&](std::int64_t d, std::int64_t t) {
    done = d;
    total = t;
  });
  EXPECT_TRUE(total > 0 && done == total) << "progress ends complete";
  EXPECT_EQ(firstCell(file("result.xlsx")), "new");
  EXPECT_EQ(folder(), std::vector<std::string>{"result.xlsx"});
  // Readable as any new file of the folder, not private to the writer.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(file("result.xlsx")).permissions(),
            static_cast<fs::perms>(0666 & ~mask) & fs::perms::all);
}

TEST_F(SaveTest, FailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  oneCellBook("old").save(file("result.xlsx"));
  WorkbookWriter bad;
  bad.addSheet("a/b:c*");  // a sheet name Excel refuses
  EXPECT_THROW(bad.save(file("result.xlsx")), sheet::SheetError);
  EXPECT_EQ(firstCell(file("result.xlsx")), "old");
  EXPECT_EQ(folder(), std::vector<std::string>{"result.xlsx"});
  EXPECT_THROW(WorkbookWriter().save(file("empty")), sheet::SheetError);
}

// The process's umask for the lifetime of the scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(umask(mask)) {}
  ~Umask() { umask(saved_); }

 private:
  mode_t saved_;
};

// Permission bits, as a number that prints readably (0644 is 420).
unsigned modeOf(const std::string& path) {
  return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

// Saved files get the permissions any program's save gets under the user's umask, not the
// owner-only mode of a private temporary file; also when they replace an older file.
TEST_F(SaveTest, SavedWorkbooksTakeTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    const Umask scope(mask);
    const unsigned expected = 0666u & ~static_cast<unsigned>(mask);
    const std::string made = oneCellBook("new").save(file("made"));
    EXPECT_EQ(modeOf(made), expected);
    const std::string again = oneCellBook("again").save(file("made"));
    EXPECT_EQ(modeOf(again), expected);
    TemplateFiller filler(made);
    filler.setCell(1, "B2", FillValue::ofText("filled"));
    EXPECT_EQ(modeOf(filler.save(file("filled"))), expected);
    fs::remove(made);
    fs::remove(file("filled.xlsx"));
  }
}

TEST_F(SaveTest, UnwritableFolderIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_THROW(oneCellBook("x").save(file("result")), sheet::SheetError);
}

TEST_F(SaveTest, TargetThatCannotBeReplacedIsAnError) {
  fs::create_directories(dir_ / "taken.xlsx" / "inside");
  EXPECT_THROW(oneCellBook("x").save(file("taken")), sheet::SheetError);
  EXPECT_EQ(folder(), std::vector<std::string>{"taken.xlsx"});
}

TEST_F(SaveTest, MissingFolderIsAnError) {
  EXPECT_THROW(oneCellBook("x").save(file("no/such/folder/result")), sheet::SheetError);
}

// A sheet far larger than one piece of the zip stream reads back whole, every value in place.
TEST_F(SaveTest, LargeSheetStreamsThroughWhole) {
  WorkbookWriter book;
  SheetBuilder& s = book.addSheet("Bulk Result");
  constexpr int kRows = 40000;
  for (int r = 0; r < kRows; ++r) {
    s.text(r, 0, "INV/" + std::to_string(r) + " & <Co>");
    s.number(r, 1, r + 0.25);
  }
  const std::string path = book.save(file("large"));
  auto wb = sheet::Workbook::open(path);
  int rows = 0;
  bool inPlace = true;
  wb->readRows(1, [&](const sheet::SheetRow& row) {
    const int r = row.number - 1;
    inPlace = inPlace && row.cells.at(0).text == "INV/" + std::to_string(r) + " & <Co>" &&
              row.cells.at(1).number == r + 0.25;
    ++rows;
    return true;
  });
  EXPECT_EQ(rows, kRows);
  EXPECT_TRUE(inPlace);
}

}  // namespace
}  // namespace hx::xlsx
