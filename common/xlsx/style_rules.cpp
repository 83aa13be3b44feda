/*
 * Lays a table of looks onto a sheet, handing the builder one call for each attribute a look
 * names.
 */
#include "common/xlsx/style_rules.h"

namespace hx::xlsx {

void apply(SheetBuilder& sheet, std::string_view range, const Look& look) {
  if (look.fillIndex) sheet.fillIndex(range, *look.fillIndex);
  // The test is for presence, so a bold of false still goes to the sheet.
  if (look.bold) sheet.bold(range, *look.bold);
  if (look.font) sheet.fontName(range, *look.font);
  if (look.size) sheet.fontSize(range, *look.size);
  if (look.fontColour) sheet.fontColorIndex(range, *look.fontColour);
  if (look.fill) sheet.fill(range, *look.fill);
  if (look.border) sheet.border(range, *look.border);
  if (look.horizontal) sheet.horizontalAlign(range, *look.horizontal);
  if (look.vertical) sheet.verticalAlign(range, *look.vertical);
  // Wrap can only be turned on; false means not named.
  if (look.wrap) sheet.wrap(range);
  if (look.numberFormat) sheet.numberFormat(range, *look.numberFormat);
}

void applyStyles(SheetBuilder& sheet, std::span<const StyleRule> rules) {
  for (const StyleRule& r : rules) apply(sheet, r.range, r.look);
}

}  // namespace hx::xlsx
