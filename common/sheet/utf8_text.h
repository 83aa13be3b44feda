#pragma once
// UTF-8 checks, repairs and encoding for text taken from files, and the Windows-1252 code page
// (the one table of it: CSV files and DBF tables both read it through here).

#include <optional>
#include <string>
#include <string_view>

namespace hx::sheet {

bool isValidUtf8(std::string_view text);
// Appends `text` to `out` with every invalid UTF-8 sequence replaced by U+FFFD.
void appendSanitizedUtf8(std::string_view text, std::string& out);
// Appends the UTF-8 form of a code point; invalid ones become U+FFFD.
void appendCodePoint(char32_t cp, std::string& out);
// The code point of a Windows-1252 byte. The five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value, as Windows reads them, so
// every byte survives a round trip through UTF-8.
char32_t windows1252CodePoint(unsigned char byte);
// The Windows-1252 byte of a code point; nullopt when the code page has none.
std::optional<char> windows1252Byte(char32_t cp);
// Windows-1252 text as UTF-8.
std::string windows1252ToUtf8(std::string_view text);

}  // namespace hx::sheet
