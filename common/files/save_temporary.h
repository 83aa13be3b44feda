#pragma once
// The hidden temporary a workbook is written to before it takes the target's place:
// ".NAME.xlsx.hx.XXXXXX" beside the target. A save that a crash cut short leaves one behind; the
// next save to that folder removes those older than the running program.

#include <filesystem>
#include <string_view>

namespace hx::files {

// Creates an empty temporary beside `target` (mode 0666, so the umask decides the saved file's
// permissions); returns its path. Throws std::system_error when the folder refuses it.
std::filesystem::path createTemporaryBeside(const std::filesystem::path& target);

// True for the name of a save temporary of a workbook, or of the file the zip library writes
// beside one (".NAME.xlsx.hx.XXXXXX.XXXXXX").
bool isSaveTemporaryName(std::string_view name);

// When this program started.
std::filesystem::file_time_type programStart();

// Removes from `folder` the save temporaries of this user last written before `before`.
// Returns how many went; a file that cannot be removed is left.
int removeLeftoverTemporaries(const std::filesystem::path& folder,
                              std::filesystem::file_time_type before = programStart());

}  // namespace hx::files
