#include "common/xlsx/workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/format_cache.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

constexpr std::size_t kMaxCellChars = 32767;

// Excel holds at most 32767 characters in a cell; a longer text is cut there, by characters.
// Invalid UTF-8 is repaired. Returns `text` itself when it needs neither.
const std::string& cellText(const std::string& text, std::string& repaired) {
  if (text.size() <= kMaxCellChars && sheet::isValidUtf8(text)) return text;
  repaired.clear();
  sheet::appendSanitizedUtf8(text, repaired);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < repaired.size(); ++i) {
    if ((static_cast<unsigned char>(repaired[i]) & 0xC0) != 0x80 && ++chars > kMaxCellChars) {
      repaired.resize(i);
      break;
    }
  }
  return repaired;
}

void check(lxw_error error, const std::string& file) {
  if (error != LXW_NO_ERROR)
    throw sheet::SheetError(msg::kCannotWrite + file + ": " + lxw_strerror(error));
}

class SheetEmitter {
 public:
  SheetEmitter(lxw_worksheet* ws, const SheetBuilder& sheet, FormatCache& formats,
               const std::string& file)
      : ws_(ws), sheet_(sheet), formats_(formats), file_(file) {}

  void emitLayout() {
    for (const auto& [column, width] : sheet_.columnWidths()) {
      check(worksheet_set_column(ws_, column, column, width, nullptr), file_);
    }
    if (const CellRange* f = sheet_.frozenAt())
      worksheet_freeze_panes(ws_, f->firstRow, f->firstColumn);
    if (const CellRange* s = sheet_.selected()) {
      worksheet_set_selection(ws_, s->firstRow, s->firstColumn, s->lastRow, s->lastColumn);
    }
  }

  // Rows go out in order, as constant-memory mode needs: each row's height, then its cells.
  void emitRows(const std::function<void()>& rowDone) {
    const auto& heights = sheet_.rowHeights();
    int lastRow = static_cast<int>(sheet_.rows().size()) - 1;
    if (!heights.empty()) lastRow = std::max(lastRow, heights.rbegin()->first);
    for (int row = 0; row <= lastRow; ++row) {
      if (const auto h = heights.find(row); h != heights.end()) {
        check(worksheet_set_row(ws_, row, h->second, nullptr), file_);
      }
      emitRow(row);
      rowDone();
    }
  }

  // Merges are only recorded: the builder has written every cell of the merged area itself,
  // which worksheet_merge_range() would overwrite (and cannot do behind the current row).
  void emitMerges() {
    for (const auto& m : sheet_.merges()) {
      if (ws_->merged_range_count == UINT16_MAX) throw sheet::SheetError(msg::kCannotWrite + file_);
      auto* range = static_cast<lxw_merged_range*>(calloc(1, sizeof(lxw_merged_range)));
      if (!range) throw std::bad_alloc();
      range->first_row = static_cast<lxw_row_t>(m.firstRow);
      range->last_row = static_cast<lxw_row_t>(m.lastRow);
      range->first_col = static_cast<lxw_col_t>(m.firstColumn);
      range->last_col = static_cast<lxw_col_t>(m.lastColumn);
      STAILQ_INSERT_TAIL(ws_->merged_ranges, range, list_pointers);  // freed by libxlsxwriter
      ++ws_->merged_range_count;
    }
  }

 private:
  void emitRow(int row) {
    if (static_cast<std::size_t>(row) >= sheet_.rows().size()) return;
    const auto& cells = sheet_.rows()[static_cast<std::size_t>(row)];
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const BuiltCell& c = cells[column];
      if (!c.present()) continue;
      lxw_format* f = formatOf(c.style);
      const auto col = static_cast<lxw_col_t>(column);
      if (c.kind == BuiltCell::Kind::Text) {
        check(worksheet_write_string(ws_, row, col, cellText(c.text, repaired_).c_str(), f), file_);
      } else if (c.kind == BuiltCell::Kind::Number && std::isfinite(c.number)) {
        check(worksheet_write_number(ws_, row, col, c.number, f), file_);
      } else if (f) {
        check(worksheet_write_blank(ws_, row, col, f), file_);
      }
    }
  }

  lxw_format* formatOf(std::uint32_t style) {
    if (byStyle_.empty()) {
      for (const auto& st : sheet_.styles()) byStyle_.push_back(formats_.format(st));
    }
    return byStyle_[style];
  }

  lxw_worksheet* ws_;
  const SheetBuilder& sheet_;
  std::vector<lxw_format*> byStyle_;  // the sheet's style ids to the workbook's formats
  std::string repaired_;
  FormatCache& formats_;
  const std::string& file_;
};

}  // namespace

SheetBuilder& WorkbookWriter::addSheet(const std::string& name) {
  return sheets_.emplace_back(name);
}

SheetBuilder& WorkbookWriter::sheet(int position) {
  if (position < 1 || position > sheetCount()) {
    throw sheet::SheetError("The workbook has no sheet " + std::to_string(position));
  }
  return sheets_[static_cast<std::size_t>(position - 1)];
}

void WorkbookWriter::setActiveSheet(int position) {
  sheet(position);
  active_ = position;
}

std::string WorkbookWriter::save(const std::string& path, const ui::ProgressFn& progress) const {
  if (sheets_.empty()) throw sheet::SheetError(msg::kCannotWrite + path);
  const std::string target = withXlsxExtension(path);
  saveAtomically(target, [&](const std::string& file) { write(file, progress); });
  return target;
}

void WorkbookWriter::write(const std::string& file, const ui::ProgressFn& progress) const {
  // Constant-memory mode streams each row to disk as it is written.
  lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(file.c_str(), &options);
  if (!wb) throw sheet::SheetError(msg::kCannotWrite + file);
  try {
    FormatCache formats(wb);
    std::int64_t total = 0, done = 0;
    for (const auto& s : sheets_) total += static_cast<std::int64_t>(s.rows().size());
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
      lxw_worksheet* ws = workbook_add_worksheet(wb, sheets_[i].name().c_str());
      if (!ws) throw sheet::SheetError(msg::kCannotWrite + file + ": " + sheets_[i].name());
      if (static_cast<int>(i) + 1 == active_) worksheet_activate(ws);
      SheetEmitter emitter(ws, sheets_[i], formats, file);
      emitter.emitLayout();
      emitter.emitMerges();
      emitter.emitRows([&] {
        if (progress && ++done % 8192 == 0) progress(done, total);
      });
    }
  } catch (...) {
    workbook_close(wb);
    throw;
  }
  check(workbook_close(wb), file);
  if (progress) progress(1, 1);
}

}  // namespace hx::xlsx
