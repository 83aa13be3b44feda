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
// Whether a text cell carries xml:space="preserve" always, or only when it begins or ends with
// white space (the compact form of copied rows).
enum class SpaceMark { Always, WhereNeeded };
// The rest of a non-empty <c> element after its reference: type, value and the closing tag.
void appendCellValueXml(std::string& out, const std::string& prefix, const FillValue& value,
                        SpaceMark mark);
// A whole <c> element (`prefix` is the namespace prefix of the sheet, such as "x:", or "").
void appendCellXml(std::string& out, const std::string& prefix, const std::string& ref,
                   const FillValue& value);

}  // namespace hx::xlsx
