#pragma once
// A workbook held open as a spreadsheet program holds it: an fcntl lock over the whole file,
// taken through an open file description of its own, so the test's process sees it as another
// program's lock.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace hx::test {

class HeldLock {
 public:
  // Creates `file` when missing; `type` is F_WRLCK (open for editing) or F_RDLCK (read only).
  explicit HeldLock(const std::filesystem::path& file, short type = F_WRLCK)
      : fd_(open(file.c_str(), (type == F_WRLCK ? O_RDWR : O_RDONLY) | O_CREAT | O_CLOEXEC, 0666)) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fd_ < 0 || fcntl(fd_, F_OFD_SETLK, &lock) != 0) throw std::runtime_error("no lock");
  }
  ~HeldLock() { close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

}  // namespace hx::test
