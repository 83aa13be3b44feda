#pragma once
// UTF-8 checks and repairs for text taken from files.

#include <string>
#include <string_view>

namespace hx::sheet {

bool isValidUtf8(std::string_view text);
// Appends `text` to `out` with every invalid UTF-8 sequence replaced by U+FFFD.
void appendSanitizedUtf8(std::string_view text, std::string& out);
// Appends the UTF-8 form of a code point; invalid ones become U+FFFD.
void appendCodePoint(char32_t cp, std::string& out);
// Windows-1252 text as UTF-8 (the five unassigned bytes become U+FFFD).
std::string windows1252ToUtf8(std::string_view text);

}  // namespace hx::sheet
