#pragma once
// Choosing the financial year of a merge window from the `year` table's rows: completing what
// is typed, and resolving the box's text to one row when the box is left.

#include <optional>
#include <string_view>
#include <vector>

#include "shell/shell_tables.h"

namespace hx::merge {

// The first row, in table order, whose trimmed session begins with the trimmed text (letter
// case aside); none for an empty text.
std::optional<shell::YearRow> completeYear(const std::vector<shell::YearRow>& years,
                                           std::string_view typed);

// The row the box's text names: the first whose trimmed session equals it (letter case aside),
// else the first it begins; none when no row fits.
std::optional<shell::YearRow> resolveYear(const std::vector<shell::YearRow>& years,
                                          std::string_view typed);

// The year search list S2: every row whose trimmed session contains the trimmed text anywhere
// (letter case aside), ordered by session.
std::vector<shell::YearRow> searchYears(const std::vector<shell::YearRow>& years,
                                        std::string_view typed);

// The row whose trimmed session equals the trimmed text exactly; none otherwise.
std::optional<shell::YearRow> exactYear(const std::vector<shell::YearRow>& years,
                                        std::string_view typed);

// The session as the box and the combined workbook show it: without surrounding blanks.
std::string sessionOf(const shell::YearRow& year);

}  // namespace hx::merge
