/*
 * Turns one cell into the text shown for it. The cell's kind decides the route, and only number
 * cells depend on the column format and the date system.
 */
#include "common/dates/dates.h"
#include "common/sheet/number_text.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {
namespace {

std::string numberText(const Cell& cell, ColumnFormat format, bool date1904) {
  const bool asDate = format == ColumnFormat::Dmy ||
                      (format == ColumnFormat::Keep && cell.format == FormatKind::Date);
  if (asDate) {
    // A serial that gives no date falls through to the plain number, so the value still shows.
    if (auto d = dates::fromExcelSerial(cell.number, date1904)) return formatDmy(*d);
  }
  return plainNumberText(cell.number);
}

}  // namespace

std::string displayText(const Cell& cell, ColumnFormat format, bool date1904) {
  switch (cell.kind) {
    case CellKind::Empty:
      return {};
    case CellKind::Number:
      return numberText(cell, format, date1904);
    case CellKind::Boolean:
      return cell.number != 0 ? "TRUE" : "FALSE";
    case CellKind::Text:
    case CellKind::Error:
      return cell.text;
  }
  return {};
}

}  // namespace hx::sheet
