/*
 * Matches typed text against the sessions of the year rows, comparing views without outer spaces
 * and returning copies of the rows that fit. completeYear takes a prefix, resolveYear tries a
 * whole match first and falls back on completeYear, searchYears gathers several rows, and
 * exactYear alone minds letter case.
 */
#include "merge/year_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/text/ascii_case.h"

namespace hx::merge {
namespace {

// The view points into the argument, so it is good only while that string lives.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool beginsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text::equalsNoCase(text.substr(0, start.size()), start);
}

}  // namespace

std::string sessionOf(const shell::YearRow& year) { return std::string(trimmed(year.session)); }

std::optional<shell::YearRow> completeYear(const std::vector<shell::YearRow>& years,
                                           std::string_view typed) {
  const std::string_view t = trimmed(typed);
  if (t.empty()) return std::nullopt;
  for (const shell::YearRow& y : years)
    if (beginsWith(trimmed(y.session), t)) return y;
  return std::nullopt;
}

std::optional<shell::YearRow> resolveYear(const std::vector<shell::YearRow>& years,
                                          std::string_view typed) {
  const std::string_view t = trimmed(typed);
  for (const shell::YearRow& y : years) {
    const std::string_view s = trimmed(y.session);
    // Equal length plus a matching start means equality. With rows "2023-24 A" and "2023-24", the
    // text "2023-24" picks the second, where completeYear alone would take the first.
    if (s.size() == t.size() && beginsWith(s, t) && !t.empty()) return y;
  }
  return completeYear(years, typed);
}

std::vector<shell::YearRow> searchYears(const std::vector<shell::YearRow>& years,
                                        std::string_view typed) {
  const std::string_view t = trimmed(typed);
  std::vector<shell::YearRow> found;
  for (const shell::YearRow& y : years) {
    const std::string_view s = trimmed(y.session);
    const auto same = [](char a, char b) { return text::lowerAscii(a) == text::lowerAscii(b); };
    // An empty text matches at begin(), which equals end() for a blank session, so t.empty() is
    // what keeps such rows.
    if (std::ranges::search(s, t, same).begin() != s.end() || t.empty()) found.push_back(y);
  }
  std::ranges::stable_sort(found, {}, &shell::YearRow::session);
  return found;
}

std::optional<shell::YearRow> exactYear(const std::vector<shell::YearRow>& years,
                                        std::string_view typed) {
  const std::string_view t = trimmed(typed);
  for (const shell::YearRow& y : years)
    if (trimmed(y.session) == t) return y;
  return std::nullopt;
}

}  // namespace hx::merge
