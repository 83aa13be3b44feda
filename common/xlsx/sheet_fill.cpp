#include "common/xlsx/sheet_fill.h"

#include <algorithm>
#include <sstream>

#include "common/sheet/small_xml.h"
#include "common/sheet/workbook.h"
#include "common/xlsx/cell_range.h"
#include "common/xlsx/cell_xml.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

constexpr const char* kRowsMark = "hx-rows";

std::string prefixOf(const pugi::xml_node& node) {
  const std::string name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

std::string cellRef(int row, int column) {
  return sheet::columnLetters(column) + std::to_string(row);
}

[[noreturn]] void broken() { throw sheet::SheetError(std::string(msg::kTemplateBroken) + "sheet"); }

void setCellValue(pugi::xml_node c, const FillValue& value, const std::string& prefix) {
  while (c.first_child()) c.remove_child(c.first_child());
  c.remove_attribute("t");
  if (value.kind == FillValue::Kind::Text) {
    c.append_attribute("t") = "inlineStr";
    auto t = c.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
    t.append_attribute("xml:space") = "preserve";
    t.text().set(cellTextForXml(value.text).c_str());
  } else if (value.kind == FillValue::Kind::Number) {
    c.append_child((prefix + "v").c_str()).text().set(cellNumberText(value.number).c_str());
  }
}

// The row's cells by column, with the references that were only implied written out.
std::map<int, pugi::xml_node> indexCells(pugi::xml_node row, int rowNumber) {
  std::map<int, pugi::xml_node> cells;
  int column = -1;
  for (auto c : row.children()) {
    if (sheet::localName(c) != "c") continue;
    const std::string ref = c.attribute("r").value();
    if (ref.empty()) {
      ++column;
      c.append_attribute("r") = cellRef(rowNumber, column).c_str();
    } else {
      column = parseRange(ref).firstColumn;
    }
    cells[column] = c;
  }
  return cells;
}

void fillTemplateRow(pugi::xml_node row, int rowNumber, const std::map<int, FillValue>& values,
                     const std::string& prefix) {
  auto cells = indexCells(row, rowNumber);
  row.remove_attribute("spans");  // an optional hint that the new cells could contradict
  for (const auto& [column, value] : values) {
    if (value.kind == FillValue::Kind::Empty) continue;
    auto it = cells.find(column);
    if (it == cells.end()) {
      const auto after = cells.upper_bound(column);
      pugi::xml_node c = after == cells.end()
                             ? row.append_child((prefix + "c").c_str())
                             : row.insert_child_before((prefix + "c").c_str(), after->second);
      c.append_attribute("r") = cellRef(rowNumber, column).c_str();
      it = cells.emplace(column, c).first;
    }
    setCellValue(it->second, value, prefix);
  }
}

std::string nodeText(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

std::string newRowXml(int rowNumber, const std::map<int, FillValue>& values,
                      const std::string& prefix) {
  std::string out = '<' + prefix + "row r=\"" + std::to_string(rowNumber) + "\">";
  for (const auto& [column, value] : values) {
    appendCellXml(out, prefix, cellRef(rowNumber, column), value);
  }
  return out + "</" + prefix + "row>";
}

// Template rows by number, the implied numbers written out.
std::map<int, pugi::xml_node> indexRows(pugi::xml_node sheetData) {
  std::map<int, pugi::xml_node> rows;
  int last = 0;
  for (auto row : sheetData.children()) {
    if (sheet::localName(row) != "row") continue;
    int number = row.attribute("r").as_int(last + 1);
    if (number <= last) broken();
    if (!row.attribute("r")) row.append_attribute("r") = number;
    rows[number] = row;
    last = number;
  }
  return rows;
}

void widenDimension(pugi::xml_node root, const SheetFills& fills) {
  pugi::xml_node dim = sheet::childByLocalName(root, "dimension");
  if (!dim || fills.empty()) return;
  CellRange r = parseRange(dim.attribute("ref").as_string("A1"));
  for (const auto& [row, cells] : fills) {
    if (cells.empty()) continue;
    r.firstRow = std::min(r.firstRow, row - 1);
    r.lastRow = std::max(r.lastRow, row - 1);
    r.firstColumn = std::min(r.firstColumn, cells.begin()->first);
    r.lastColumn = std::max(r.lastColumn, cells.rbegin()->first);
  }
  dim.attribute("ref").set_value(
      (cellRef(r.firstRow + 1, r.firstColumn) + ":" + cellRef(r.lastRow + 1, r.lastColumn))
          .c_str());
}

}  // namespace

std::string xmlText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

std::string fillSheetXml(pugi::xml_document& doc, const SheetFills& fills) {
  pugi::xml_node root = doc.document_element();
  const std::string prefix = prefixOf(root);
  pugi::xml_node sheetData = sheet::childByLocalName(root, "sheetData");
  if (!sheetData) broken();
  auto rows = indexRows(sheetData);
  std::string data;
  auto fill = fills.begin();
  auto row = rows.begin();
  while (fill != fills.end() || row != rows.end()) {
    if (row != rows.end() && (fill == fills.end() || row->first <= fill->first)) {
      if (fill != fills.end() && fill->first == row->first) {
        fillTemplateRow(row->second, row->first, (fill++)->second, prefix);
      }
      data += nodeText((row++)->second);
    } else {
      data += newRowXml(fill->first, fill->second, prefix);
      ++fill;
    }
  }
  while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
  sheetData.append_child(pugi::node_pi).set_name(kRowsMark);
  widenDimension(root, fills);
  std::string xml = xmlText(doc);
  const std::string mark = std::string("<?") + kRowsMark + "?>";
  const std::size_t at = xml.find(mark);
  if (at == std::string::npos) broken();
  return xml.replace(at, mark.size(), data);
}

bool setTabSelected(pugi::xml_document& doc, bool selected) {
  pugi::xml_node view = sheet::childByLocalName(
      sheet::childByLocalName(doc.document_element(), "sheetViews"), "sheetView");
  if (!view) return false;
  pugi::xml_attribute a = view.attribute("tabSelected");
  const bool now = a.as_bool();
  if (now == selected) return false;
  if (selected) {
    (a ? a : view.append_attribute("tabSelected")).set_value("1");
  } else {
    view.remove_attribute(a);
  }
  return true;
}

}  // namespace hx::xlsx
