#pragma once
// File look-ups in a folder that ignore letter case ("YEAR.DBF" is found as "year.dbf").

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace hx::files {

// The path of the file in `folder` whose name equals `name` ignoring letter case; an exact match
// wins over others.
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name);
// Every file in `folder` whose name equals `name` ignoring letter case: the exact match first,
// the others in name order.
std::vector<std::filesystem::path> findAllNoCase(const std::filesystem::path& folder,
                                                 std::string_view name);

}  // namespace hx::files
