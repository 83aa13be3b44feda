#include "shell/year_session.h"

#include <cstdio>

namespace hx::shell {

std::string sessionText(const Date& from, const Date& to) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d-%4d", from.year % 10000, to.year % 10000);
  return buf;
}

Date proposedTo(const Date& from) { return Date{from.year + 1, 3, 31}; }

}  // namespace hx::shell
