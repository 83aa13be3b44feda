#include "common/sheet/xls_workbook.h"

#include <freexl.h>

#include "common/dates/dates.h"
#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/utf8_text.h"

namespace hx::sheet {
namespace {

std::string sanitized(const char* text) {
  std::string out;
  if (text) appendSanitizedUtf8(text, out);
  return out;
}

}  // namespace

XlsWorkbook::XlsWorkbook(const std::string& path) : path_(path) {
  if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
    throw SheetError(msg::kBroken + path);
  }
  if (info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) {
    freexl_close(handle_);
    handle_ = nullptr;
    throw SheetError(msg::kEncrypted + path);
  }
  date1904_ = info(FREEXL_BIFF_DATEMODE) == FREEXL_BIFF_DATEMODE_1904;
  const unsigned int count = info(FREEXL_BIFF_SHEET_COUNT);
  for (unsigned int i = 0; i < count && i < 65536; ++i) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
    names_.push_back(sanitized(name));
  }
  if (names_.empty()) {
    freexl_close(handle_);
    handle_ = nullptr;
    throw SheetError(msg::kBroken + path);
  }
}

XlsWorkbook::~XlsWorkbook() {
  if (handle_) freexl_close(handle_);
}

unsigned int XlsWorkbook::info(unsigned short what) const {
  unsigned int value = 0;
  if (freexl_get_info(handle_, what, &value) != FREEXL_OK) return 0;
  return value;
}

void XlsWorkbook::readCell(unsigned int row, unsigned short column, Cell& cell) const {
  FreeXL_CellValue v;
  cell = Cell{};
  if (freexl_get_cell_value(handle_, row, column, &v) != FREEXL_OK) {
    throw SheetError(msg::kBroken + path_);
  }
  switch (v.type) {
    case FREEXL_CELL_INT:
      cell.kind = CellKind::Number;
      cell.number = v.value.int_value;
      break;
    case FREEXL_CELL_DOUBLE:
      cell.kind = CellKind::Number;
      cell.number = v.value.double_value;
      break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      // libfreexl hands dates over as "YYYY-MM-DD[ HH:MM:SS]": back to the serial day.
      if (auto d = dates::parseYmd(v.value.text_value ? v.value.text_value : "")) {
        const long base = date1904_ ? daysFromCivil(dates::Date{1904, 1, 1})
                                    : daysFromCivil(dates::Date{1900, 1, 1}) - 2;
        cell.kind = CellKind::Number;
        cell.format = FormatKind::Date;
        cell.number = static_cast<double>(daysFromCivil(*d) - base);
        break;
      }
      [[fallthrough]];
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      cell.text = sanitized(v.value.text_value);
      if (!cell.text.empty()) cell.kind = CellKind::Text;
      break;
    default:
      break;
  }
}

void XlsWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                           const ui::ProgressFn& progress) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet - 1)) !=
      FREEXL_OK) {
    throw SheetError(msg::kBroken + path_);
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
    throw SheetError(msg::kBroken + path_);
  }
  if (static_cast<std::int64_t>(rows) * columns > limits::kMaxCells) {
    throw SheetError(msg::kTooLarge + path_);
  }
  SheetRow out;
  Cell cell;
  for (unsigned int r = 0; r < rows; ++r) {
    out.number = static_cast<int>(r) + 1;
    out.cells.clear();
    for (unsigned short c = 0; c < columns; ++c) {
      readCell(r, c, cell);
      if (cell.kind == CellKind::Empty) continue;
      out.cells.resize(static_cast<std::size_t>(c) + 1);
      out.cells[c] = std::move(cell);
    }
    if (progress && r % 4096 == 0) progress(r, rows);
    if (!out.cells.empty() && !onRow(out)) return;
  }
  if (progress) progress(rows, rows);
}

}  // namespace hx::sheet
