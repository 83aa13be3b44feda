/*
 * Fills a sheet from the tables of a TemplateLayout and saves it as a workbook. Headings go in
 * first, then single texts, merges, styles, row heights and the selection.
 */
#include "readers/template_layout.h"

#include <string_view>

#include "common/xlsx/workbook_writer.h"

namespace hx::readers {
namespace {

std::string_view withoutPrefix(std::string_view text, const char* prefix) {
  // The null test must come first, as starts_with reads through the pointer.
  if (prefix && text.starts_with(prefix)) text.remove_prefix(std::string_view(prefix).size());
  return text;
}

}  // namespace

void buildTemplate(const TemplateLayout& layout, xlsx::SheetBuilder& sheet) {
  const auto put = [&](const char* column, int row, const char* text) {
    // A null text leaves its cell unwritten.
    if (text) sheet.text(column + std::to_string(row), withoutPrefix(text, layout.droppedPrefix));
  };
  for (const TemplateColumn& c : layout.columns) {
    put(c.column, layout.upperRow, c.upper);
    // A lowerRow of 0 means one heading row only.
    if (layout.lowerRow) put(c.column, layout.lowerRow, c.lower);
    // Column "B" becomes the range "B:B"; a width of 0 sets nothing.
    if (c.width > 0) sheet.columnWidth(std::string(c.column) + ":" + c.column, c.width);
  }
  for (const TemplateText& t : layout.texts) sheet.text(t.cell, t.text);
  for (const char* range : layout.merges) sheet.merge(range);
  xlsx::applyStyles(sheet, layout.styles);
  for (const TemplateHeight& h : layout.heights) sheet.rowHeight(h.rows, h.points);
  if (layout.selected) sheet.select(layout.selected);
}

std::string writeTemplate(const TemplateLayout& layout, const std::string& path) {
  xlsx::WorkbookWriter book;
  buildTemplate(layout, book.addSheet(kTemplateSheet));
  return book.save(path);
}

}  // namespace hx::readers
