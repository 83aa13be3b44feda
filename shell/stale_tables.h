#pragma once
// Import work tables that the note readers' Excel-5 route leaves in the working folder.

#include <filesystem>
#include <string_view>

namespace hx::shell {

// True for "1???????.DBF" .. "8???????.DBF": eight characters, the first a digit 1-8, extension
// DBF; letter case is ignored.
bool isStaleImportTable(std::string_view fileName);

// Deletes every regular file of `folder` that isStaleImportTable names; returns how many.
int removeStaleImportTables(const std::filesystem::path& folder);

}  // namespace hx::shell
