#include "common/xlsx/style_rules.h"

namespace hx::xlsx {

void applyStyles(SheetBuilder& sheet, std::span<const StyleRule> rules) {
  for (const StyleRule& r : rules) {
    if (r.fill) sheet.fillIndex(r.range, *r.fill);
    if (r.fontColour) sheet.fontColorIndex(r.range, *r.fontColour);
    if (r.horizontal) sheet.horizontalAlign(r.range, *r.horizontal);
    if (r.vertical) sheet.verticalAlign(r.range, *r.vertical);
    if (r.bold) sheet.bold(r.range);
    if (!r.fontName.empty()) sheet.fontName(r.range, r.fontName);
    if (r.fontSize > 0) sheet.fontSize(r.range, r.fontSize);
    if (r.wrap) sheet.wrap(r.range);
    if (r.rowHeight > 0) sheet.rowHeight(r.range, r.rowHeight);
  }
}

}  // namespace hx::xlsx
