#pragma once
// The twelve month keys of a financial year: two-digit month and four-digit year, for the
// twelve calendar months that begin with the month of the year's first day.

#include <string>
#include <vector>

#include "common/dates/dates.h"

namespace hx::merge {

inline constexpr int kMonths = 12;

// "042024", "052024", ... "032025" for a year starting 1 April 2024.
std::vector<std::string> monthKeys(const dates::Date& firstDay);

// The month buttons' captions before a year is chosen: "01" to "12".
std::vector<std::string> initialCaptions();

}  // namespace hx::merge
