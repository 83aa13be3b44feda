/*
 * Merges the fields a reduction needs into a statement's select list and tells where each one
 * stands.
 */
#include "workbooks/pass_along.h"

#include <algorithm>

#include "common/text/ascii_case.h"

namespace hx::workbooks {
namespace {

// Strips one pair of quotes around a whole name: "Tax" in quotes becomes tax, while an expression
// with further quotes inside keeps them.
std::string plain(const std::string& field) {
  std::string f = text::lowerAscii(field);
  if (f.size() > 2 && f.front() == '"' && f.back() == '"' && f.find('"', 1) == f.size() - 1) {
    f = f.substr(1, f.size() - 2);
  }
  return f;
}

}  // namespace

std::vector<int> selectAlong(std::vector<std::string>& selected, const PassAlong& along) {
  std::vector<int> columns;
  for (const std::string& f : along.fields) {
    const std::string wanted = plain(f);
    const auto at = std::find_if(selected.begin(), selected.end(),
                                 [&](const std::string& s) { return plain(s) == wanted; });
    // Taken before push_back, which may invalidate `at`; for a missing field it is the old size,
    // exactly the slot the field then gets.
    columns.push_back(static_cast<int>(at - selected.begin()));
    if (at == selected.end()) selected.push_back(f);
  }
  return columns;
}

}  // namespace hx::workbooks
