#pragma once
// Writes values into the XML of one template worksheet: cells the template already has keep
// their style, new rows are added in order, everything outside <sheetData> stays as it was.

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "common/xlsx/fill_value.h"

namespace hx::xlsx {

// Row number (1-based) -> column (0-based) -> value.
using SheetFills = std::map<int, std::map<int, FillValue>>;

// Rows handed over one by one while the sheet is written, for sheets too large to hold cell by
// cell: the source calls the sink once per row, in order, values from column A on.
using RowSink = std::function<void(const std::vector<FillValue>& cells)>;
struct RowSource {
  int firstRow = 1;  // 1-based row of the first row the source gives
  std::function<void(const RowSink& sink)> rows;
};

// The filled sheet XML; `source` (optional) adds its rows from its first row down.
std::string fillSheetXml(pugi::xml_document& doc, const SheetFills& fills,
                         const RowSource* source = nullptr);
// Marks the sheet's view as the selected tab or not; false when nothing changed.
bool setTabSelected(pugi::xml_document& doc, bool selected);
// The document as text, without indentation.
std::string xmlText(const pugi::xml_document& doc);

}  // namespace hx::xlsx
