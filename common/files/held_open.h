#pragma once
// Whether a spreadsheet program holds a workbook open. LibreOffice takes an fcntl lock on the
// document it has open; a ".~lock.NAME#" file beside it outlives a program that crashed, so it
// proves nothing by itself and is not consulted.

#include <filesystem>

namespace hx::files {

// True when a live process holds a lock on `file` (a missing or unreadable file is held by none).
bool isHeldOpen(const std::filesystem::path& file);

}  // namespace hx::files
