#pragma once
// Writes values into the XML of one template worksheet: cells the template already has keep
// their style, new rows are added in order, everything outside <sheetData> stays as it was.

#include <map>
#include <pugixml.hpp>
#include <string>

#include "common/xlsx/fill_value.h"

namespace hx::xlsx {

// Row number (1-based) -> column (0-based) -> value.
using SheetFills = std::map<int, std::map<int, FillValue>>;

// The filled sheet XML.
std::string fillSheetXml(pugi::xml_document& doc, const SheetFills& fills);
// Marks the sheet's view as the selected tab or not; false when nothing changed.
bool setTabSelected(pugi::xml_document& doc, bool selected);
// The document as text, without indentation.
std::string xmlText(const pugi::xml_document& doc);

}  // namespace hx::xlsx
