#include "readers/template_layout.h"

#include <string_view>

#include "common/xlsx/workbook_writer.h"

namespace hx::readers {
namespace {

std::string_view withoutPrefix(std::string_view text, const char* prefix) {
  if (prefix && text.starts_with(prefix)) text.remove_prefix(std::string_view(prefix).size());
  return text;
}

void applyStyle(const RangeStyle& s, xlsx::SheetBuilder& sheet) {
  if (s.fill) sheet.fill(s.range, *s.fill);
  if (s.fillIndex) sheet.fillIndex(s.range, s.fillIndex);
  if (s.fontColorIndex) sheet.fontColorIndex(s.range, s.fontColorIndex);
  if (s.fontName) sheet.fontName(s.range, s.fontName);
  if (s.fontSize > 0) sheet.fontSize(s.range, s.fontSize);
  if (s.bold) sheet.bold(s.range);
  if (s.horizontal) sheet.horizontalAlign(s.range, s.horizontal);
  if (s.vertical) sheet.verticalAlign(s.range, s.vertical);
  if (s.wrap) sheet.wrap(s.range);
  if (s.border) sheet.border(s.range, s.border);
}

}  // namespace

void buildTemplate(const TemplateLayout& layout, xlsx::SheetBuilder& sheet) {
  const auto put = [&](const char* column, int row, const char* text) {
    if (text) sheet.text(column + std::to_string(row), withoutPrefix(text, layout.droppedPrefix));
  };
  for (const TemplateColumn& c : layout.columns) {
    put(c.column, layout.upperRow, c.upper);
    if (layout.lowerRow) put(c.column, layout.lowerRow, c.lower);
    if (c.width > 0) sheet.columnWidth(std::string(c.column) + ":" + c.column, c.width);
  }
  for (const TemplateText& t : layout.texts) sheet.text(t.cell, t.text);
  for (const char* range : layout.merges) sheet.merge(range);
  for (const RowHeight& h : layout.heights) {
    const std::string row = "A" + std::to_string(h.row);
    sheet.rowHeight(row + ":" + row, h.points);
  }
  for (const RangeStyle& s : layout.styles) applyStyle(s, sheet);
  sheet.select(layout.selected);
}

std::string writeTemplate(const TemplateLayout& layout, const std::string& path) {
  xlsx::WorkbookWriter book;
  buildTemplate(layout, book.addSheet(kTemplateSheet));
  return book.save(path);
}

}  // namespace hx::readers
