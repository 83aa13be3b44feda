#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Three sheets sharing some styles and adding their own, the first large enough to take several
// pieces of the zip and, when `streamed`, declaring its rows complete in blocks as they are built
// (the second too, while the first is still open), each adding a style after its rows.
void buildThree(WorkbookWriter& book, int finishAt, bool streamed = false) {
  SheetBuilder& a = book.addSheet("Bulk Result");
  a.bold("A1:B1");
  a.fill("A2:B2", ui::rgb(0, 205, 0));
  for (int r = 0; r < 20000; ++r) {
    a.text(r, 0, "27AAACR" + std::to_string(r) + "K1Z7 & Sons");
    a.number(r, 1, r * 1.5);
    if (streamed && r % 1000 == 999) a.completeRowsBefore(r + 1);
  }
  a.wrap("C20001:C20001");
  if (finishAt >= 1) book.finishSheets(1);
  SheetBuilder& b = book.addSheet("Matched");
  b.text("C3", "Matched");
  b.fill("C3:D4", ui::rgb(0, 205, 0));
  b.numberFormat("D4:D4", "dd-mm-yyyy");
  b.freezePanes("A7");
  if (streamed) b.completeRowsBefore(5);
  b.border("A6:B6", 2);
  if (finishAt >= 2) book.finishSheets(2);
  SheetBuilder& c = book.addSheet("Total Summary");
  c.text("A1", "Total");
  c.bold("A1:A1");
  c.wrap("A1:A1");
  if (finishAt >= 3) book.finishSheets(3);
}

// Sheets written out in the background as they are finished or as their rows are complete give
// the very workbook a save of unfinished sheets gives, also when the active sheet moves after
// they were finished.
TEST_F(SaveTest, FinishedSheetsWriteTheSameWorkbook) {
  struct Case {
    int finishAt, active;
    bool streamed;
  };
  const Case cases[] = {{0, 1, false}, {1, 1, false}, {2, 1, false}, {3, 1, false},
                        {0, 2, false}, {3, 2, false}, {2, 3, false}, {0, 1, true},
                        {1, 2, true},  {3, 1, true},  {3, 3, true}};
  for (const Case& c : cases) {
    WorkbookWriter unfinished, finished;
    buildThree(unfinished, 0);
    buildThree(finished, c.finishAt, c.streamed);
    unfinished.setActiveSheet(c.active);
    finished.setActiveSheet(c.active);
    const std::string expected = bytesOf(unfinished.save(file("unfinished")));
    EXPECT_TRUE(bytesOf(finished.save(file("finished"))) == expected)
        << "finished up to " << c.finishAt << ", active " << c.active << ", streamed "
        << c.streamed;
    EXPECT_TRUE(bytesOf(finished.save(file("again"))) == expected) << "saved twice";
  }
  WorkbookWriter book;
  buildThree(book, 3, true);
  auto wb = sheet::Workbook::open(book.save(file("read")));
  EXPECT_EQ(wb->sheetNames(),
            (std::vector<std::string>{"Bulk Result", "Matched", "Total Summary"}));
  int rows = 0;
  wb->readRows(1, [&](const sheet::SheetRow&) { return ++rows, true; });
  EXPECT_EQ(rows, 20000);
}

// Complete rows of the first open sheet leave the builder at once; those of a later sheet wait
// until the sheets before it are finished. Either way they refuse changes, the rows below not.
TEST(CompleteRows, LeaveTheBuilderInSheetOrder) {
  WorkbookWriter book;
  SheetBuilder& one = book.addSheet("One");
  SheetBuilder& two = book.addSheet("Two");
  for (SheetBuilder* s : {&one, &two}) {
    for (int r = 0; r < 10; ++r) s->text(r, 0, "row");
    s->completeRowsBefore(8);
  }
  EXPECT_EQ(one.firstHeldRow(), 8);
  EXPECT_EQ(one.rows().size(), 2u);
  EXPECT_EQ(two.firstHeldRow(), 0);
  EXPECT_EQ(two.rows().size(), 10u);
  const std::vector<std::function<void(SheetBuilder&)>> refused = {
      [](SheetBuilder& s) { s.text(7, 0, "y"); }, [](SheetBuilder& s) { s.bold("A8:A9"); },
      [](SheetBuilder& s) { s.rowHeight("A1", 20); }};
  for (std::size_t i = 0; i < refused.size(); ++i) {
    EXPECT_THROW(refused[i](one), sheet::SheetError) << i;
    EXPECT_THROW(refused[i](two), sheet::SheetError) << i;
  }
  EXPECT_NO_THROW(one.bold("A9:A10"));
  EXPECT_EQ(one.rowCount(), 10);
  book.finishSheets(1);
  two.completeRowsBefore(9);
  EXPECT_EQ(two.firstHeldRow(), 9);
  EXPECT_EQ(two.rowCount(), 10);
}

// A sheet being written out refuses every change; the sheets after it take them.
TEST(FinishedSheet, RefusesChanges) {
  WorkbookWriter book;
  book.addSheet("One").text("A1", "x");
  book.addSheet("Two");
  book.finishSheets(1);
  EXPECT_TRUE(book.sheet(1).finished());
  EXPECT_FALSE(book.sheet(2).finished());
  const std::vector<std::function<void(SheetBuilder&)>> changes = {[](SheetBuilder& s) { s.text("A2", "y"); },
                                                                   [](SheetBuilder& s) { s.number(0, 0, 1); },
                                                                   [](SheetBuilder& s) { s.bold("A1:A1"); },
                                                                   [](SheetBuilder& s) { s.merge("B1:C1"); },
                                                                   [](SheetBuilder& s) { s.columnWidth("A:A", 10); },
                                                                   [](SheetBuilder& s) { s.rowHeight("A1", 20); },
                                                                   [](SheetBuilder& s) { s.freezePanes("A2"); },
                                                                   [](SheetBuilder& s) { s.select("A1"); }};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_THROW(changes[i](book.sheet(1)), sheet::SheetError) << i;
    EXPECT_NO_THROW(changes[i](book.sheet(2))) << i;
  }
  EXPECT_THROW(book.finishSheets(3), sheet::SheetError);
}

// A workbook dropped while its finished sheets are being written (a build that failed half way)
// waits for them and leaves no file behind.
TEST_F(SaveTest, DroppedWhileWritingLeavesNothing) {
  {
    WorkbookWriter book;
    buildThree(book, 3);
  }
  EXPECT_TRUE(folder().empty());
}

}  // namespace
}  // namespace hx::xlsx
