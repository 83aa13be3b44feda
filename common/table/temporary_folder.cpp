/*
 * Picks the first usable folder from two environment variables and three fixed paths, asking the
 * file system about each in turn.
 */
#include "common/table/temporary_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace hx::table {
namespace {

bool isWritableFolder(const char* path) {
  struct stat st {};
  // Creating a file in a folder takes search permission (X_OK) besides write permission.
  return path != nullptr && *path != '\0' && stat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
         access(path, W_OK | X_OK) == 0;
}

}  // namespace

std::string temporaryFolder() {
  const char* const candidates[] = {std::getenv("SQLITE_TMPDIR"), std::getenv("TMPDIR"), "/var/tmp",
                                    "/usr/tmp", "/tmp"};
  for (const char* candidate : candidates) {
    if (isWritableFolder(candidate)) return candidate;
  }
  return ".";
}

}  // namespace hx::table
