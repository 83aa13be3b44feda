/*
 * Lays a partial cell style on a range, passing to the sheet builder only the fields the look
 * sets, so attributes it leaves open are not touched by the call.
 */
#include "workbooks/looks.h"

namespace hx::workbooks {

void apply(xlsx::SheetBuilder& sheet, std::string_view range, const Look& look) {
  // Presence is tested, not the value: bold set to false still reaches the builder.
  if (look.bold) sheet.bold(range, *look.bold);
  if (look.font) sheet.fontName(range, *look.font);
  if (look.size) sheet.fontSize(range, *look.size);
  if (look.white) sheet.fontColorIndex(range, code::kWhite);
  if (look.fill) sheet.fill(range, *look.fill);
  if (look.border) sheet.border(range, *look.border);
  if (look.horizontal) sheet.horizontalAlign(range, *look.horizontal);
  if (look.vertical) sheet.verticalAlign(range, *look.vertical);
  if (look.wrap) sheet.wrap(range);
  if (look.numberFormat) sheet.numberFormat(range, *look.numberFormat);
}

}  // namespace hx::workbooks
