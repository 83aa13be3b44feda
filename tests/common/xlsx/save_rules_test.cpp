// The rules every save keeps: a workbook held open is not written, a crash's temporary goes at
// the next save, the saved file and its folder reach the disk, a failure names the file and why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/files/save_temporary.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/workbook_writer.h"
#include "tests/support/held_lock.h"
#include "tests/support/temp_folder.h"

namespace hx::xlsx {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeText(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class SaveRulesTest : public ::testing::Test {
 protected:
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_.path()))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  void save(const std::string& text) {
    saveAtomically(target_, [&](const std::string& file) { writeText(file, text); });
  }

  test::TempFolder folder_;
  std::string target_ = (folder_ / "result.xlsx").string();
};

TEST(XlsxExtension, TypedXlsGivesWayToXlsx) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/a/TallyPrimeFormat.xls", "/a/TallyPrimeFormat.xlsx"},
      {"/a/Book", "/a/Book.xlsx"},
      {"/a/Book.XLS", "/a/Book.xlsx"},
      {"/a/Book.xlsx", "/a/Book.xlsx"},
      {"/a/Book.xlsx.xls", "/a/Book.xlsx"},  // typed with .xlsx, a dialog added its type
      {"/a/Book.XLSX", "/a/Book.XLSX"},
      {"/a/my.xls.copy", "/a/my.xls.copy.xlsx"},
  };
  for (const auto& [chosen, saved] : cases)
    EXPECT_EQ(withXlsxInPlaceOfXls(chosen), saved) << chosen;
}

TEST_F(SaveRulesTest, HeldOpenIsRefusedAStaleLockFileIsNot) {
  writeText(target_, "old");
  {
    const test::HeldLock held(target_);
    EXPECT_THROW(save("new"), HeldOpenError);
    EXPECT_EQ(contentOf(target_), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"result.xlsx"}) << "no temporary is made";
  }
  writeText((folder_ / ".~lock.result.xlsx#").string(), ",user,host,01.01.2027 10:00,user;");
  save("new");
  EXPECT_EQ(contentOf(target_), "new");
}

// Each call the replace makes, with the temporary's content at the time of its sync.
class RecordingDiskCalls : public files::DiskCalls {
 public:
  std::vector<std::string> calls;
  void sync(const fs::path& path) override {
    calls.push_back("sync " + path.filename().string() +
                    (fs::is_directory(path) ? "/" : " holding " + contentOf(path)));
    DiskCalls::sync(path);
  }
  void rename(const fs::path& from, const fs::path& to) override {
    calls.push_back("rename to " + to.filename().string());
    DiskCalls::rename(from, to);
  }
};

TEST_F(SaveRulesTest, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
  RecordingDiskCalls disk;
  std::string temporary;
  saveAtomically(
      target_,
      [&](const std::string& file) {
        temporary = fs::path(file).filename().string();
        writeText(file, "whole");
      },
      disk);
  EXPECT_EQ(disk.calls, (std::vector<std::string>{
                            "sync " + temporary + " holding whole", "rename to result.xlsx",
                            "sync " + folder_.path().filename().string() + "/"}));
  EXPECT_EQ(names(), std::vector<std::string>{"result.xlsx"});
}

// A save killed while it writes leaves its temporary; the next save to that folder, in a later
// run of the program, removes it.
TEST_F(SaveRulesTest, AKilledSavesTemporaryGoesAtTheNextSave) {
  writeText(target_, "old");
  const pid_t child = fork();
  if (child == 0) {
    saveAtomically(target_, [](const std::string& file) {
      writeText(file, "half a workbook");
      raise(SIGKILL);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> left = names();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(contentOf(target_), "old");
  const fs::path temporary = folder_ / left[0];
  EXPECT_TRUE(files::isSaveTemporaryName(left[0])) << left[0];
  // As it stands at the next run: written before that run started.
  fs::last_write_time(temporary, files::programStart() - std::chrono::minutes(5));
  saveAtomically((folder_ / "other.xlsx").string(),
                 [](const std::string& file) { writeText(file, "other"); });
  EXPECT_EQ(names(), (std::vector<std::string>{"other.xlsx", "result.xlsx"}));
}

// The file size limit for the scope, with its signal ignored so a write past it fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveRulesTest, AFailedWriteNamesTheChosenFileAndTheCause) {
  WorkbookWriter book;
  SheetBuilder& sheet = book.addSheet("Sheet1");
  for (int r = 0; r < 20000; ++r) sheet.text(r, 0, "INV/" + std::to_string(r * 7919));
  std::string message;
  {
    const FileSizeLimit limit(4096);
    try {
      book.save(target_);
    } catch (const sheet::SheetError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, "The workbook cannot be written: " + target_ + ": File too large");
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace hx::xlsx
