#include "docno/match_key.h"

#include <array>
#include <cstring>

#include "docno/pattern_scanner.h"

namespace hx::docno {
namespace {

constexpr std::size_t kListCount = 5;

const PatternScanner& scanner(List list) {
  static const std::array<PatternScanner, kListCount> scanners = {
      PatternScanner(removalList(List::InvoiceBooks)),
      PatternScanner(removalList(List::InvoicePortal)),
      PatternScanner(removalList(List::InvoiceChange)), PatternScanner(removalList(List::Note)),
      PatternScanner(removalList(List::Merge))};
  return scanners[static_cast<std::size_t>(list)];
}

// Cuts every occurrence of `pattern` out of `value`, found left to right without overlap in one
// scan: text that closes up where a piece went is not searched again.
void removeAll(std::string& value, std::string_view pattern) {
  std::size_t in = 0;
  std::size_t out = 0;
  for (std::size_t at = value.find(pattern); at != std::string::npos;
       at = value.find(pattern, in)) {
    std::memmove(value.data() + out, value.data() + in, at - in);
    out += at - in;
    in = at + pattern.size();
  }
  if (in == 0) return;
  std::memmove(value.data() + out, value.data() + in, value.size() - in);
  value.resize(out + value.size() - in);
}

void trimBlanks(std::string& value) {
  std::size_t end = value.find_last_not_of(' ');
  if (end == std::string::npos) {
    value.clear();
    return;
  }
  value.erase(end + 1);
  value.erase(0, value.find_first_not_of(' '));
}

// The key of a value the removals have finished with: strip, then the leading number.
std::string leadingNumberKey(std::string_view value, List list) {
  std::string digits;
  bool first = true;
  for (unsigned char c : value) {
    if (isStripped(c, list)) continue;
    bool wasFirst = first;
    first = false;
    if (wasFirst && c == '+') continue;  // one leading plus sign is skipped
    if (c < '0' || c > '9') break;
    if (digits.empty() && c == '0') continue;
    if (digits.size() < static_cast<std::size_t>(kKeyWidth)) digits.push_back(static_cast<char>(c));
  }
  return digits.empty() ? std::string("0") : digits;
}

}  // namespace

std::string key(std::string_view number, List list) {
  const PatternScanner& patterns = scanner(list);
  std::size_t place = patterns.firstOccurring(number, 0);
  if (place == PatternScanner::npos) return leadingNumberKey(number, list);
  // Only the places whose pattern occurs in the value as it stands can change it; the rest of the
  // list is skipped, which leaves the result of the list-order pass unchanged.
  const std::vector<std::string>& listPatterns = removalList(list);
  std::string value(number);
  while (place != PatternScanner::npos) {
    removeAll(value, listPatterns[place]);
    place = patterns.firstOccurring(value, place + 1);
  }
  return leadingNumberKey(value, list);
}

std::string plainKey(std::string_view number, List list) {
  std::string value(number);
  for (const std::string& pattern : removalList(list)) {
    trimBlanks(value);
    removeAll(value, pattern);
  }
  return leadingNumberKey(value, list);
}

}  // namespace hx::docno
