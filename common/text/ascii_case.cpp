/*
 * Applies the header's single-character mappings to whole strings; the comparisons fold both sides
 * byte by byte and build no copies.
 */
#include "common/text/ascii_case.h"

namespace hx::text {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  upperAsciiInPlace(out);
  return out;
}

void upperAsciiInPlace(std::string& s) {
  for (char& c : s) c = upperAscii(c);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

bool endsWithNoCase(std::string_view s, std::string_view end) {
  // The size test must come first: with a longer `end` the subtraction would wrap round and substr
  // would throw.
  return s.size() >= end.size() && equalsNoCase(s.substr(s.size() - end.size()), end);
}

}  // namespace hx::text
