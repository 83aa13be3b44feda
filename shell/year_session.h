#pragma once
// The label of a financial year, such as "2024-2025", made from its first and last day.

#include <string>

#include "common/dates/dates.h"

namespace hx::shell {

// Each year right-aligned in four characters (a blank date counts as year 0: "   0"), joined by
// '-'.
std::string sessionText(const dates::Date& from, const dates::Date& to);

// 31 March of the year after `from`'s year: the To date proposed for a typed From date.
dates::Date proposedTo(const dates::Date& from);

}  // namespace hx::shell
