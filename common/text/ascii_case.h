#pragma once
// Letter case of ASCII text, as file names, field names and table names compare: only A-Z and
// a-z change; every other byte (UTF-8 included) stays as it is.

#include <string>
#include <string_view>

namespace hx::text {

inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
inline char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string lowerAscii(std::string_view s);
std::string upperAscii(std::string_view s);
void upperAsciiInPlace(std::string& s);

bool equalsNoCase(std::string_view a, std::string_view b);
bool endsWithNoCase(std::string_view s, std::string_view end);

}  // namespace hx::text
