/*
 * Steps month and year forward from the first day, whose day of the month plays no part.
 */
#include "merge/month_keys.h"

#include <cstdio>

namespace hx::merge {

std::vector<std::string> monthKeys(const dates::Date& firstDay) {
  std::vector<std::string> keys;
  int month = firstDay.month;
  int year = firstDay.year;
  for (int i = 0; i < kMonths; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "%02d%04d", month, year);
    keys.emplace_back(key);
    // December wraps to January of the next year: 122024 is followed by 012025.
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return keys;
}

std::vector<std::string> initialCaptions() {
  std::vector<std::string> captions;
  for (int i = 1; i <= kMonths; ++i) {
    captions.push_back((i < 10 ? "0" : "") + std::to_string(i));
  }
  return captions;
}

}  // namespace hx::merge
