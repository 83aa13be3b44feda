/*
 * Swaps a finished temporary into its target's place through the virtual calls of DiskCalls, which
 * turn failures into std::system_error, so a failed step keeps the later ones from running.
 */
#include "common/files/durable_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hx::files {

void DiskCalls::sync(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  const int rc = fsync(fd);
  // close() may overwrite errno, so the fsync error is kept first.
  const int error = errno;
  close(fd);
  if (rc != 0) throw std::system_error(error, std::generic_category());
}

void DiskCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw std::system_error(ec);
}

DiskCalls& systemDiskCalls() {
  static DiskCalls calls;
  return calls;
}

void replaceDurably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    DiskCalls& calls) {
  calls.sync(temporary);
  calls.rename(temporary, target);
  // A bare file name has an empty parent path, which open() would refuse.
  calls.sync(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

}  // namespace hx::files
