#include "common/files/held_open.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/support/held_lock.h"
#include "tests/support/temp_folder.h"

namespace hx::files {
namespace {

// A child process that takes a classic fcntl lock on `file`, as LibreOffice does on the
// document it opens, and holds it until release(). A pipe says when the lock is taken.
class LockingChild {
 public:
  explicit LockingChild(const std::filesystem::path& file) {
    int ready[2], stop[2];
    if (pipe(ready) != 0 || pipe(stop) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(stop[1]);
      const int fd = open(file.c_str(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      const char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      char c;
      while (read(stop[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(stop[0]);
    stop_ = stop[1];
    char ok = '0';
    locked_ = read(ready[0], &ok, 1) == 1 && ok == '1';
    close(ready[0]);
  }
  ~LockingChild() { release(); }
  bool locked() const { return locked_; }
  // Ends the child: the system drops its lock as it exits.
  void release() {
    if (pid_ <= 0) return;
    close(stop_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  bool locked_ = false;
};

class HeldOpenTest : public ::testing::Test {
 protected:
  HeldOpenTest() { std::ofstream(book_) << "workbook"; }
  test::TempFolder folder_;
  std::filesystem::path book_ = folder_ / "result.xlsx";
};

TEST_F(HeldOpenTest, LockFilesAloneDoNotCount) {
  EXPECT_FALSE(isHeldOpen(book_));
  EXPECT_FALSE(isHeldOpen(folder_ / "missing.xlsx"));
  // Left behind by a spreadsheet program that crashed or failed to start.
  std::ofstream(folder_ / ".~lock.result.xlsx#") << ",user,host,01.01.2027 10:00,user;";
  std::ofstream(folder_ / "~$result.xlsx") << "user";
  EXPECT_FALSE(isHeldOpen(book_));
}

TEST_F(HeldOpenTest, ALockOfALiveProgramCounts) {
  for (const short type : {F_WRLCK, F_RDLCK}) {
    SCOPED_TRACE(type == F_WRLCK ? "open for editing" : "open read-only");
    {
      const test::HeldLock held(book_, type);
      EXPECT_TRUE(isHeldOpen(book_));
    }
    EXPECT_FALSE(isHeldOpen(book_)) << "the lock goes with the program";
  }
}

TEST_F(HeldOpenTest, AnotherProcessesClassicLockCounts) {
  LockingChild child(book_);
  ASSERT_TRUE(child.locked());
  EXPECT_TRUE(isHeldOpen(book_));
  child.release();
  EXPECT_FALSE(isHeldOpen(book_));
}

}  // namespace
}  // namespace hx::files
