#include "sheet_reading.h"

#include <cmath>
#include <limits>

namespace hx::test {

ReadBack::ReadBack(const std::string& path) : package_(path) {
  auto book = sheet::Workbook::open(path);
  names_ = book->sheetNames();
  active_ = book->activeSheet();
  for (int s = 1; s <= book->sheetCount(); ++s) {
    auto& cells = cells_.emplace_back();
    book->readRows(s, [&](const sheet::SheetRow& r) {
      for (std::size_t c = 0; c < r.cells.size(); ++c) {
        if (r.cells[c].kind == sheet::CellKind::Empty) continue;
        cells[sheet::columnLetters(static_cast<int>(c)) + std::to_string(r.number)] = r.cells[c];
      }
      return true;
    });
  }
}

const sheet::Cell& ReadBack::cell(int sheet, const std::string& ref) const {
  static const sheet::Cell empty;
  const auto& cells = cells_.at(static_cast<std::size_t>(sheet - 1));
  const auto it = cells.find(ref);
  return it == cells.end() ? empty : it->second;
}

std::string ReadBack::text(int sheet, const std::string& ref) const {
  const sheet::Cell& c = cell(sheet, ref);
  if (c.kind == sheet::CellKind::Text) return c.text;
  return c.kind == sheet::CellKind::Empty ? "<empty>" : "<number " + sheet::displayText(c) + ">";
}

double ReadBack::number(int sheet, const std::string& ref) const {
  const sheet::Cell& c = cell(sheet, ref);
  return c.kind == sheet::CellKind::Number ? c.number : std::numeric_limits<double>::quiet_NaN();
}

std::vector<std::string> ReadBack::row(int sheet, int row, const std::string& last) const {
  std::vector<std::string> out;
  for (int c = 0; c <= sheet::columnIndex(last); ++c) {
    out.push_back(sheet::displayText(cell(sheet, sheet::columnLetters(c) + std::to_string(row))));
  }
  return out;
}

int ReadBack::lastRow(int sheet) const {
  int last = 0;
  for (const auto& [ref, c] : cells_.at(static_cast<std::size_t>(sheet - 1))) {
    std::size_t i = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) ++i;
    last = std::max(last, std::stoi(ref.substr(i)));
  }
  return last;
}

std::string ReadBack::part(int sheet) const {
  return "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
}

std::set<std::string> ReadBack::merges(int sheet) {
  std::set<std::string> out;
  for (auto m : package_.part(part(sheet)).child("worksheet").child("mergeCells").children())
    out.insert(m.attribute("ref").value());
  return out;
}

std::string ReadBack::frozenAt(int sheet) {
  const auto pane = package_.part(part(sheet)).select_node("//pane[@state='frozen']").node();
  return pane ? pane.attribute("topLeftCell").value() : "";
}

std::string ReadBack::selected(int sheet) {
  auto view = package_.part(part(sheet)).child("worksheet").child("sheetViews").child("sheetView");
  std::string active;
  for (auto s : view.children("selection")) active = s.attribute("activeCell").value();
  return active;
}

CellLook ReadBack::look(int sheet, const std::string& ref) {
  return package_.look(part(sheet), ref);
}

double ReadBack::width(int sheet, const std::string& column) {
  const int index = sheet::columnIndex(column) + 1;
  for (auto c : package_.part(part(sheet)).child("worksheet").child("cols").children("col")) {
    if (c.attribute("min").as_int() <= index && index <= c.attribute("max").as_int())
      return c.attribute("width").as_double();
  }
  return 0;
}

double ReadBack::height(int sheet, int row) {
  const auto r =
      package_.part(part(sheet)).select_node(("//row[@r='" + std::to_string(row) + "']").c_str());
  return r ? r.node().attribute("ht").as_double() : 0;
}

}  // namespace hx::test
