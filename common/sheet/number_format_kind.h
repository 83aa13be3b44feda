#pragma once
// What a cell's number format makes of its value: general, text ("@") or date.

#include <string_view>

#include "common/sheet/workbook.h"

namespace hx::sheet {

// Excel's built-in formats: 14-22 and 45-47 are dates and times, 49 is "@".
FormatKind builtinFormatKind(int id);
// A custom format code: "@" makes text; d, y, or m outside a time makes a date. Quoted text,
// escaped characters and [..] sections (colours, locales, elapsed times) are not looked at.
FormatKind formatCodeKind(std::string_view code);

}  // namespace hx::sheet
