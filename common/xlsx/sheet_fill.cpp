/*
 * Merges values into a worksheet's XML tree and returns the finished sheet as text. The template's
 * rows and the filled rows are walked together in row order and rendered to a string, while rows
 * of a source that lie below both are rendered as they arrive and never enter the tree. The tree's
 * own rows are then replaced by a mark, the rest is serialized, and the row text is put in the
 * mark's place. Row numbers here are 1-based and columns 0-based, but a CellRange counts both from
 * 0.
 */
#include "common/xlsx/sheet_fill.h"

#include <algorithm>
#include <sstream>

#include "common/sheet/sheet_limits.h"
#include "common/sheet/small_xml.h"
#include "common/sheet/workbook.h"
#include "common/xlsx/cell_range.h"
#include "common/xlsx/cell_xml.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

constexpr const char* kRowsMark = "hx-rows";

// The namespace prefix with its colon: "x:worksheet" gives "x:", a plain "worksheet" gives "". New
// elements must carry it to land in the template's namespace.
std::string prefixOf(const pugi::xml_node& node) {
  const std::string name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

std::string cellRef(int row, int column) {
  return sheet::columnLetters(column) + std::to_string(row);
}

[[noreturn]] void broken() { throw sheet::SheetError(std::string(msg::kTemplateBroken) + "sheet"); }

// The cell's style attribute is left alone; old children, such as a formula with its cached
// result, go.
void setCellValue(pugi::xml_node c, const FillValue& value, const std::string& prefix) {
  while (c.first_child()) c.remove_child(c.first_child());
  // A leftover t="s" would make a reader take the new number for a shared string index.
  c.remove_attribute("t");
  if (value.kind == FillValue::Kind::Text) {
    c.append_attribute("t") = "inlineStr";
    auto t = c.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
    t.append_attribute("xml:space") = "preserve";
    // pugixml escapes the markup characters itself when it writes the tree, so no XML escaping is
    // done here.
    t.text().set(cellTextForXml(value.text).c_str());
  } else if (value.kind == FillValue::Kind::Number) {
    c.append_child((prefix + "v").c_str()).text().set(cellNumberText(value.number).c_str());
  }
}

// The row's cells by column, with the references that were only implied written out.
std::map<int, pugi::xml_node> indexCells(pugi::xml_node row, int rowNumber) {
  std::map<int, pugi::xml_node> cells;
  // Starts before column A, so a first cell without a reference becomes column 0; one after "B2"
  // becomes C2.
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

// Puts the values into an existing row. An Empty value leaves the template's cell as it is.
void fillTemplateRow(pugi::xml_node row, int rowNumber, const std::map<int, FillValue>& values,
                     const std::string& prefix) {
  auto cells = indexCells(row, rowNumber);
  row.remove_attribute("spans");  // an optional hint that the new cells could contradict
  for (const auto& [column, value] : values) {
    if (value.kind == FillValue::Kind::Empty) continue;
    auto it = cells.find(column);
    if (it == cells.end()) {
      // New cells must keep column order: with cells A and D present, a value for column 2 finds D
      // here and goes in before it.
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
    // A row without a number follows the one before: after r="3" it is row 4.
    int number = row.attribute("r").as_int(last + 1);
    // Numbers must rise strictly from 1, since the merge in fillSheetXml relies on document order
    // and map order being the same.
    if (number <= last) broken();
    if (!row.attribute("r")) row.append_attribute("r") = number;
    rows[number] = row;
    last = number;
  }
  return rows;
}

// Only ever grows the range: "B2:C3" with a value in row 5, column 0 becomes "A2:C5". A sheet
// without a dimension element gets none.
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

namespace {

// A source row, written compactly: a cell right after the previous one carries no reference,
// and a text keeps xml:space only when it begins or ends with white space.
void appendDenseRow(std::string& out, int rowNumber, const std::vector<FillValue>& values,
                    const std::string& prefix) {
  out += '<';
  out += prefix;
  out += "row r=\"";
  out += std::to_string(rowNumber);
  out += "\">";
  bool follows = true;  // the cell before was written (column A needs no reference either)
  for (std::size_t c = 0; c < values.size(); ++c) {
    const FillValue& v = values[c];
    if (v.kind == FillValue::Kind::Empty) {
      // The gap breaks the implied position: with A and C filled in row 5, A goes out bare and C
      // carries r="C5".
      follows = false;
      continue;
    }
    out += '<';
    out += prefix;
    out += 'c';
    if (!follows) {
      out += " r=\"";
      out += cellRef(rowNumber, static_cast<int>(c));
      out += '"';
    }
    follows = true;
    appendCellValueXml(out, prefix, v, SpaceMark::WhereNeeded);
  }
  out += "</";
  out += prefix;
  out += "row>";
}

// Text gathered in pieces of about a megabyte, so a long text never moves as it grows.
class ChunkedText {
 public:
  // The piece to write the next row into. A new one starts only once the last has passed kPiece,
  // so a row is never split, and the spare 4096 bytes let an ordinary last row fit without a
  // reallocation. Ask again for each row, as adding a piece may move the strings.
  std::string& piece() {
    if (pieces_.empty() || pieces_.back().size() > kPiece) {
      pieces_.emplace_back();
      pieces_.back().reserve(kPiece + 4096);
    }
    return pieces_.back();
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& p : pieces_) n += p.size();
    return n;
  }
  void appendTo(std::string& out) const {
    for (const auto& p : pieces_) out += p;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::vector<std::string> pieces_;
};

// The source's rows: those among the template's or the filled rows join `fills`, the others
// (below them all) are written out into `tail`; returns the widest row's column count.
int takeSource(const RowSource& source, int lastExisting, SheetFills& fills, ChunkedText& tail,
               int& lastRow, const std::string& prefix) {
  int row = source.firstRow;
  int widest = 0;
  source.rows([&](const std::vector<FillValue>& cells) {
    // Checked before the row is used, so row kMaxRows itself is still accepted.
    if (row > sheet::limits::kMaxRows) throw sheet::SheetError("More rows than a sheet holds");
    if (row <= lastExisting) {
      auto& target = fills[row];
      // emplace does not overwrite, so a value already set for the same cell wins over the
      // source's.
      for (std::size_t c = 0; c < cells.size(); ++c)
        if (cells[c].kind != FillValue::Kind::Empty) target.emplace(static_cast<int>(c), cells[c]);
    } else {
      appendDenseRow(tail.piece(), row, cells, prefix);
    }
    widest = std::max(widest, static_cast<int>(cells.size()));
    lastRow = row++;
  });
  return widest;
}

}  // namespace

// Uses up the document: afterwards its sheetData holds the mark instead of the rows.
std::string fillSheetXml(pugi::xml_document& doc, const SheetFills& pointFills,
                         const RowSource* source) {
  pugi::xml_node root = doc.document_element();
  const std::string prefix = prefixOf(root);
  pugi::xml_node sheetData = sheet::childByLocalName(root, "sheetData");
  if (!sheetData) broken();
  auto rows = indexRows(sheetData);
  SheetFills sourced;
  ChunkedText tail;
  int lastSourced = 0;
  int widest = 0;
  if (source) {
    // Copied because source rows are merged into it; without a source the caller's map is read
    // directly.
    sourced = pointFills;
    // With template rows to 10 and a point fill in row 12, source rows up to 12 join the merge and
    // those from 13 on go to the tail, so the tail always follows everything else.
    const int lastExisting = std::max(rows.empty() ? 0 : rows.rbegin()->first,
                                      pointFills.empty() ? 0 : pointFills.rbegin()->first);
    widest = takeSource(*source, lastExisting, sourced, tail, lastSourced, prefix);
  }
  const SheetFills& fills = source ? sourced : pointFills;
  std::string data;
  auto fill = fills.begin();
  auto row = rows.begin();
  while (fill != fills.end() || row != rows.end()) {
    // The lower row number goes first, and an equal one is filled in place. Template rows 1 and 3
    // with fills for 2 and 3 give row 1 unchanged, a new row 2, then the filled row 3.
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
  // The row nodes are gone by now, so this must come after their text was taken. The row text is
  // spliced in later rather than parsed back into the tree.
  sheetData.append_child(pugi::node_pi).set_name(kRowsMark);
  widenDimension(root, fills);
  // A width above 0 also means that at least one row arrived, so lastSourced is set and widest - 1
  // is a valid column.
  if (source && widest > 0) {
    // The dimension covers the source's rows too: its first and last cell stand for them.
    SheetFills corners;
    corners[source->firstRow][0] = FillValue::ofNumber(0);
    corners[lastSourced][widest - 1] = FillValue::ofNumber(0);
    widenDimension(root, corners);
  }
  std::string xml = xmlText(doc);
  const std::string mark = std::string("<?") + kRowsMark + "?>";
  const std::size_t at = xml.find(mark);
  if (at == std::string::npos) broken();
  std::string out;  // one copy of the (possibly very long) rows, not one per step
  out.reserve(xml.size() - mark.size() + data.size() + tail.size());
  out.append(xml, 0, at);
  out += data;
  tail.appendTo(out);
  out.append(xml, at + mark.size());
  return out;
}

bool setTabSelected(pugi::xml_document& doc, bool selected) {
  pugi::xml_node view = sheet::childByLocalName(
      sheet::childByLocalName(doc.document_element(), "sheetViews"), "sheetView");
  if (!view) return false;
  pugi::xml_attribute a = view.attribute("tabSelected");
  // A missing attribute reads as false, so it counts the same as an explicit "0".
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
