#include "common/files/held_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hx::files {
namespace {

// Whether a write lock on the whole file would conflict with a lock held elsewhere; -1 when the
// kernel does not know the command.
int lockConflicts(int fd, int command) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(fd, command, &probe) != 0) return errno == EINVAL ? -1 : 0;
  return probe.l_type != F_UNLCK ? 1 : 0;
}

}  // namespace

bool isHeldOpen(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  // The open-file-description probe also sees a lock this process holds through another open of
  // the file; older kernels without it get the classic probe.
  int held = lockConflicts(fd, F_OFD_GETLK);
  if (held < 0) held = lockConflicts(fd, F_GETLK);
  close(fd);
  return held > 0;
}

}  // namespace hx::files
