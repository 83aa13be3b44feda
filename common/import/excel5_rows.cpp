#include "common/import/excel5_rows.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <thread>

#include "common/import/sheet_text_stream.h"
#include "common/threads/batch_queue.h"

namespace hx::import {
namespace {

constexpr std::size_t kBatchRows = 1024;
constexpr std::size_t kQueuedBatches = 16;  // bounds the rows held between the two threads
constexpr int kRowsPerStatement = 64;

// Whether a cell's display text is empty: an empty cell, or a text or error of no characters.
bool hasNoText(const sheet::Cell& cell) {
  switch (cell.kind) {
    case sheet::CellKind::Empty:
      return true;
    case sheet::CellKind::Text:
    case sheet::CellKind::Error:
      return cell.text.empty();
    case sheet::CellKind::Number:
    case sheet::CellKind::Boolean:
      return false;
  }
  return true;
}

// The sheet columns the letters name, 0-based, ascending, each once.
std::vector<int> keptColumns(std::span<const std::string_view> letters) {
  std::vector<int> columns;
  for (auto letter : letters) {
    const int column = sheet::columnIndex(letter);
    if (column < 0) continue;
    columns.push_back(column);
    if (column == 0) columns.push_back(1);  // A may turn out to be the sheet's column B
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

}  // namespace

std::optional<std::size_t> Excel5Rows::slotWhenAUsed(std::span<const std::string_view> letters,
                                                     std::string_view letter) {
  const std::vector<int> columns = keptColumns(letters);
  const auto kept = std::find(columns.begin(), columns.end(), sheet::columnIndex(letter));
  if (kept == columns.end()) return std::nullopt;
  return static_cast<std::size_t>(kept - columns.begin());
}

Excel5Rows::Excel5Rows(const table::WorkingSet& ws, sheet::Workbook& book, int sheet,
                       std::span<const std::string_view> letters, const ui::ProgressFn& progress,
                       const RowStream& stream)
    : columns_(keptColumns(letters)) {
  int first = -1;
  int last = -1;
  // The number of the first row that holds a value in column A, from the reading thread.
  std::atomic<int> firstUsingA{std::numeric_limits<int>::max()};
  const bool date1904 = book.date1904();
  // On the reading thread, from the sheet's cells: the used columns (a blank text counts, as the
  // import sees it before trimming), then only the kept columns' texts, cut to the Import width.
  const auto prepare = [&](TextRow& row) {
    const std::vector<sheet::Cell>& cells = row.sheetRow->cells;
    if (!cells.empty() && !hasNoText(cells[0]) && row.number < firstUsingA.load()) {
      firstUsingA.store(row.number);
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (hasNoText(cells[c])) continue;
      const int column = static_cast<int>(c);
      if (first < 0 || column < first) first = column;
      last = std::max(last, column);
    }
    row.texts.assign(columns_.size(), std::string());
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const auto c = static_cast<std::size_t>(columns_[k]);
      if (c >= cells.size()) continue;
      std::string text = sheet::displayText(cells[c], sheet::ColumnFormat::Keep, date1904);
      const std::string_view fitted = table::WorkingSet::fitView(text, kImportWidth);
      row.texts[k] = fitted.size() == text.size() ? std::move(text) : std::string(fitted);
    }
  };
  const auto take = [&](TextRow& row) {
    if (stream && row.number >= firstUsingA.load()) {
      if (!streamed_) {
        for (auto& held : rows_) stream(std::move(held));
        rows_ = {};
        streamed_ = true;
      }
      stream(std::move(row.texts));
      return;
    }
    rows_.push_back(std::move(row.texts));
  };
  // No cell is turned into text before the preparing step: it reads the kept columns only.
  streamTextRows(book, sheet, {}, 0, prepare, take, progress);
  if (first < 0) first = last = 0;  // an empty sheet still gives a table with field A
  first_ = first;
  last_ = last;
  // The Import work table would have one field per column from the first to the last.
  if (last_ - first_ + 1 > sqlite3_limit(ws.handle(), SQLITE_LIMIT_COLUMN, -1)) {
    throw table::TableError("too many columns on " + std::string(kImportTable));
  }
}

std::size_t Excel5Rows::slot(std::string_view letter) const {
  // The import names its first field B when column A held nothing; the route renames it A.
  int column = sheet::columnIndex(letter);
  if (column == 0 && first_ == 1)
    column = 1;
  else if (column == 1 && first_ == 1)
    column = -1;
  const auto kept = std::find(columns_.begin(), columns_.end(), column);
  if (column < first_ || column > last_ || kept == columns_.end()) {
    throw table::TableError("no such column: " + std::string(letter) + " in " + kImportTable);
  }
  return static_cast<std::size_t>(kept - columns_.begin());
}

void Excel5Rows::rewrite(std::string_view letter, const std::function<void(std::string&)>& step) {
  const std::size_t s = slot(letter);
  for (auto& row : rows_) step(row[s]);
}

void Excel5Rows::keepRows(std::string_view letter,
                          const std::function<bool(std::string_view)>& keep) {
  const std::size_t s = slot(letter);
  std::vector<std::vector<std::string>> kept;
  kept.reserve(rows_.size());
  for (auto& row : rows_) {
    if (keep(row[s])) kept.push_back(std::move(row));
  }
  rows_ = std::move(kept);
}

std::vector<std::size_t> Excel5Rows::pickSlots(std::span<const LetterPick> picks) const {
  std::vector<std::size_t> slots;
  for (const auto& p : picks) {
    try {
      slots.push_back(slot(p.letter));
    } catch (const table::TableError&) {
      throw table::TableError("the sheet has no column " + std::string(p.letter) + " to read " +
                              std::string(p.name) + " from");
    }
  }
  return slots;
}

void Excel5Rows::pickRow(const std::vector<std::string>& row, const std::vector<std::size_t>& slots,
                         const std::vector<int>& source, const std::vector<table::Field>& rawFields,
                         std::vector<std::string>& texts) {
  texts.resize(rawFields.size());
  for (std::size_t f = 0; f < rawFields.size(); ++f) {
    if (source[f] < 0) {
      texts[f].clear();
      continue;
    }
    const table::Field& field = rawFields[f];
    const std::string& text = row[slots[static_cast<std::size_t>(source[f])]];
    const bool isText =
        field.type == table::FieldType::Text || field.type == table::FieldType::Date;
    texts[f].assign(isText ? table::WorkingSet::fitView(text, field.width)
                           : std::string_view(text));
  }
}

void Excel5Rows::pickAndAppend(table::WorkingSet& ws, std::span<const LetterPick> picks,
                               const std::string& raw, const std::vector<table::Field>& rawFields,
                               const RawRowCleaner& clean, const KeptRowFn& kept,
                               RowPool* reuse) const {
  const std::vector<std::size_t> slots = pickSlots(picks);
  const std::vector<int> source = pickSources(picks, rawFields);
  ws.createTable(raw, rawFields);
  // Many rows to a statement: one statement per row costs more than its row.
  table::WorkingSet::Inserter inserter(ws, raw, kRowsPerStatement);
  // The rows are picked, cleaned and given the values the raw table stores on a thread of their
  // own while this one writes them; each batch then goes back to be filled again.
  const std::size_t width = rawFields.size();
  struct Batch {
    std::vector<std::vector<std::string>> texts;  // the cleaned rows, for `kept`
    std::vector<table::SqlValue> values;          // their stored values, row after row
  };
  threads::BatchQueue<Batch> picked(kQueuedBatches);
  threads::BatchQueue<Batch> spare(kQueuedBatches + 2);
  std::thread picker([&] {
    std::exception_ptr error;
    try {
      Batch batch;
      for (const auto& row : rows_) {
        std::vector<std::string> texts = reuse ? reuse->take() : std::vector<std::string>();
        pickRow(row, slots, source, rawFields, texts);
        if (clean && !clean(texts)) continue;
        const std::size_t at = batch.texts.size() * width;
        if (batch.values.size() < at + width) batch.values.resize(at + width);
        for (std::size_t f = 0; f < width; ++f) {
          table::WorkingSet::storedValue(rawFields[f], texts[f], batch.values[at + f]);
        }
        batch.texts.push_back(std::move(texts));
        if (batch.texts.size() < kBatchRows) continue;
        if (!picked.put(std::move(batch))) return;
        if (!spare.tryTake(batch)) batch = {};
        batch.texts.clear();
      }
      if (!batch.texts.empty()) picked.put(std::move(batch));
    } catch (...) {
      error = std::current_exception();
    }
    picked.finish(error);
  });
  try {
    Batch batch;
    while (picked.take(batch)) {
      const std::span<const table::SqlValue> values(batch.values);
      for (std::size_t r = 0; r < batch.texts.size(); ++r) {
        inserter.addValues(values.subspan(r * width, width));
        if (kept) kept(std::move(batch.texts[r]));
      }
      spare.put(std::move(batch));
    }
  } catch (...) {
    picked.stop();
    spare.stop();
    picker.join();
    throw;
  }
  spare.stop();
  picker.join();
  inserter.finish();
}

}  // namespace hx::import
