#pragma once
// The search boxes of the workspace: a text found anywhere in a row's values joined.

#include <string>
#include <vector>

namespace hx::workspace {

// The LIKE pattern of a search box as SQL over one bound parameter: the text trimmed of blanks,
// in capitals, with "%" before and after; "%" and "_" typed in it stay wildcards.
inline constexpr const char* kSearchPatternSql = "'%' || upper(trim(?)) || '%'";

// The string a search looks in: the named values trimmed, in capitals, joined without separator.
inline std::string searchStringSql(const std::vector<std::string>& columns) {
  std::string out;
  for (const std::string& c : columns) {
    if (!out.empty()) out += " || ";
    out += "coalesce(upper(trim(" + c + ")), '')";
  }
  return out;
}

}  // namespace hx::workspace
