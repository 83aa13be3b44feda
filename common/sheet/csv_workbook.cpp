/*
 * Presents a CSV text as a workbook with one sheet, number 1. The constructor rejects data with
 * NUL bytes and settles the text as UTF-8; readRows then goes over it with a single position that
 * readField and skipLineEnd move on in turn, and passes rows with content to the callback. The row
 * object is reused, so a callback must copy what it wants to keep.
 */
#include "common/sheet/csv_workbook.h"

#include <cstring>
#include <filesystem>

#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/utf8_text.h"

namespace hx::sheet {
namespace {

// Reads one field starting at `pos`; leaves `pos` on the ',' or line end that follows it.
void readField(std::string_view text, std::size_t& pos, std::string& field) {
  field.clear();
  if (pos < text.size() && text[pos] == '"') {
    ++pos;
    while (pos < text.size()) {
      const std::size_t quote = text.find('"', pos);
      if (quote == std::string_view::npos) {  // unterminated: the rest of the file
        field.append(text.substr(pos));
        pos = text.size();
        return;
      }
      field.append(text.substr(pos, quote - pos));
      pos = quote + 1;
      // A doubled quote stands for one: "a""b" reads as a"b.
      if (pos < text.size() && text[pos] == '"') {
        field += '"';
        ++pos;
      } else {
        break;
      }
    }
  }
  // Unquoted text, or what stands after a closing quote, runs to the next separator.
  const std::size_t stop = text.find_first_of(",\r\n", pos);
  const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
  field.append(text.substr(pos, end - pos));
  pos = end;
}

// Steps over a line end (CRLF, LF or CR); false when `pos` is at a ','.
bool skipLineEnd(std::string_view text, std::size_t& pos) {
  // The end of the text ends a row too, so a last line without a line break still counts.
  if (pos >= text.size()) return true;
  if (text[pos] == ',') {
    ++pos;
    return false;
  }
  if (text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

}  // namespace

CsvWorkbook::CsvWorkbook(const std::string& path, std::string text)
    : path_(path), name_(std::filesystem::path(path).stem().string()) {
  if (std::memchr(text.data(), '\0', text.size())) throw SheetError(msg::kUnknownFormat + path);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // A single invalid sequence has the whole text read as Windows-1252; the two encodings are not
  // mixed.
  text_ = isValidUtf8(text) ? std::move(text) : windows1252ToUtf8(text);
  std::string safeName;
  appendSanitizedUtf8(name_, safeName);
  name_ = safeName;
}

void CsvWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                           const ui::ProgressFn& progress) {
  if (sheet != 1) throw SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  const std::string_view text = text_;
  SheetRow row;
  std::string field;
  std::size_t pos = 0;
  std::int64_t cells = 0;
  while (pos < text.size()) {
    // Blank lines raise the number as well, so later rows keep their place although blank ones are
    // not passed on.
    if (++row.number > limits::kMaxRows) throw SheetError(msg::kTooLarge + path_);
    row.cells.clear();
    for (std::size_t column = 0;; ++column) {
      readField(text, pos, field);
      if (!field.empty()) {
        if (column >= limits::kMaxColumns || ++cells > limits::kMaxCells) {
          throw SheetError(msg::kTooLarge + path_);
        }
        // Growing only for a non-empty field leaves out trailing blanks: a,,b gives three cells,
        // a,, gives one.
        row.cells.resize(column + 1);
        row.cells[column].kind = CellKind::Text;
        row.cells[column].text = field;
      }
      if (skipLineEnd(text, pos)) break;
    }
    if (progress && row.number % 4096 == 0) progress(static_cast<std::int64_t>(pos), text.size());
    // A false from the callback ends the reading here, without the closing progress call.
    if (!row.cells.empty() && !onRow(row)) return;
  }
  if (progress) progress(text.size(), text.size());
}

}  // namespace hx::sheet
