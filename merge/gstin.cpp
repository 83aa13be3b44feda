#include "merge/gstin.h"

#include <algorithm>
#include <string>

#include "common/import/cleaning_steps.h"

namespace hx::merge {

using import::trimNbspAndBlanks;
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapitalOrDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isGstin(std::string_view text) {
  return text.size() == 15 && std::ranges::all_of(text, isCapitalOrDigit);
}

bool hasGstinShape(std::string_view text) {
  std::string value(text);
  trimNbspAndBlanks(value);
  return isGstin(value) && isDigit(value[0]) && isDigit(value[1]);
}

}  // namespace hx::merge
