#pragma once
// Putting a fully written temporary in place of its target so that a power cut leaves the old
// file or the new one, never an empty one: the temporary's data reaches the disk before the
// rename, and the folder's new entry after it.

#include <filesystem>

namespace hx::files {

// The system calls of a durable replace, behind a seam so a test can watch their order.
class DiskCalls {
 public:
  virtual ~DiskCalls() = default;
  // fsync of a file or of a folder; throws std::system_error on failure.
  virtual void sync(const std::filesystem::path& path);
  // Throws std::system_error on failure.
  virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The calls as the system makes them.
DiskCalls& systemDiskCalls();

// Syncs `temporary`, renames it over `target`, then syncs the target's folder. Throws what the
// calls throw; the temporary is left to the caller then.
void replaceDurably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    DiskCalls& calls = systemDiskCalls());

}  // namespace hx::files
