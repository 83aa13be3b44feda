/*
 * Formats a financial year's label and proposes its closing date.
 */
#include "shell/year_session.h"

#include <cstdio>

namespace hx::shell {

std::string sessionText(const dates::Date& from, const dates::Date& to) {
  char buf[16];
  // The remainder keeps a year to four digits: 12024 prints as 2024.
  std::snprintf(buf, sizeof buf, "%4d-%4d", from.year % 10000, to.year % 10000);
  return buf;
}

dates::Date proposedTo(const dates::Date& from) { return dates::Date{from.year + 1, 3, 31}; }

}  // namespace hx::shell
