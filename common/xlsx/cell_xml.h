#pragma once
// Cell elements of sheet XML as the template filler writes them: text as inline strings,
// numbers as values.

#include <string>
#include <string_view>

#include "common/xlsx/fill_value.h"

namespace hx::xlsx {

// The text with invalid UTF-8 repaired and the control characters XML cannot hold written the
// way Excel writes them (_x0001_); not yet escaped for XML.
std::string cellTextForXml(std::string_view text);
// Escapes &, < and > for XML content.
std::string escapeXml(std::string_view text);
// The number as the shortest text that reads back as the same double; throws SheetError for
// NaN or infinity.
std::string cellNumberText(double value);
// A whole <c> element (`prefix` is the namespace prefix of the sheet, such as "x:", or "").
void appendCellXml(std::string& out, const std::string& prefix, const std::string& ref,
                   const FillValue& value);

}  // namespace hx::xlsx
