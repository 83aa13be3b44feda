#include "workbooks/sheet_description.h"

#include <future>
#include <string_view>

#include "common/sheet/workbook.h"
#include "common/threads/batch_queue.h"

namespace hx::workbooks {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

int columnOf(const std::string& letters) {
  const int index = sheet::columnIndex(letters);
  if (index < 0) throw sheet::SheetError("No such column: " + letters);
  return index;
}

constexpr int kRowsPerBlock = 4096;  // data rows handed to the workbook's writer at a time

// A running sum per data column: paise or counts, and whether any value was not null.
struct ColumnSum {
  std::int64_t total = 0;
  bool any = false;
};

void writeFrame(const SheetDescription& d, xlsx::SheetBuilder& sheet) {
  for (const std::string& m : d.merges) sheet.merge(m);
  for (const TextAt& t : d.texts) sheet.text(t.cell, t.text);
  for (const NumberAt& n : d.numbers) sheet.number(n.cell, n.value);
  xlsx::applyStyles(sheet, d.looks);
  for (const SizeAt& w : d.widths) sheet.columnWidth(w.range, w.size);
  for (const SizeAt& h : d.heights) sheet.rowHeight(h.range, h.size);
  if (!d.freezeAt.empty()) sheet.freezePanes(d.freezeAt);
  if (!d.selected.empty()) sheet.select(d.selected);
}

std::string selectSql(const RowSelection& s) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < s.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += table::WorkingSet::quote(s.columns[i].field);
  }
  sql += " FROM " + table::WorkingSet::quote(s.table);
  if (!s.where.empty()) sql += " WHERE " + s.where;
  return sql + " ORDER BY rowid";
}

// Lays the after-data looks on the rows from `from` to `to` (0-based, `to` excluded).
void layAfterData(const SheetDescription& d, int from, int to, xlsx::SheetBuilder& sheet) {
  if (from >= to) return;
  for (const ColumnLook& l : d.afterData) {
    xlsx::apply(sheet, cellAt(l.column, from + 1) + ":" + cellAt(l.column, to), l.look);
  }
}

// The values of a block of selected rows, copied out of the statement: `rowEnds[i]` is where the
// values of the block's i-th row end; the texts stand in `texts` one after the other.
struct RowValues {
  struct Value {
    std::uint16_t column = 0;
    bool isText = false;
    std::uint32_t size = 0;  // a text's bytes
    double number = 0;
  };
  int firstRow = 0;  // 0-based
  std::vector<std::size_t> rowEnds{};
  std::vector<Value> values{};
  std::string texts{};

  // Empties the block for reuse, keeping what it has allocated.
  void clear(int first) {
    firstRow = first;
    rowEnds.clear();
    values.clear();
    texts.clear();
  }
};

// Lays blocks of rows into the sheet on a thread of its own while the statement reads the next
// ones; each block is given the after-data looks and declared complete, so the workbook writes
// it out, and handed back emptied for the statement to fill again. Nothing else touches the sheet
// until finish().
class RowLayer {
 public:
  RowLayer(const SheetDescription& d, xlsx::SheetBuilder& sheet) : queue_(2), spare_(kSpareBlocks) {
    done_ = std::async(std::launch::async, [this, &d, &sheet] { lay(d, sheet); });
  }
  ~RowLayer() {
    queue_.stop();
    if (done_.valid()) done_.wait();
  }
  RowLayer(const RowLayer&) = delete;
  RowLayer& operator=(const RowLayer&) = delete;

  // False once the laying failed: finish() then throws why.
  bool add(RowValues&& block) { return queue_.put(std::move(block)); }
  // An emptied block to fill from row `first` (0-based), one handed back when there is one.
  RowValues next(int first) {
    RowValues block;
    spare_.tryTake(block);
    block.clear(first);
    return block;
  }
  void finish() {
    queue_.finish();
    done_.get();
  }

 private:
  static constexpr std::size_t kSpareBlocks = 4;  // more than can be in flight at once

  void lay(const SheetDescription& d, xlsx::SheetBuilder& sheet) {
    try {
      RowValues block;
      while (queue_.take(block)) {
        layBlock(block, sheet);
        const int end = block.firstRow + static_cast<int>(block.rowEnds.size());
        layAfterData(d, block.firstRow, end, sheet);
        sheet.completeRowsBefore(end);
        spare_.put(std::move(block));
      }
    } catch (...) {
      queue_.stop();  // the statement's next hand-over ends
      throw;
    }
  }

  static void layBlock(const RowValues& block, xlsx::SheetBuilder& sheet) {
    const std::string_view texts(block.texts);
    std::size_t v = 0, at = 0;
    for (std::size_t r = 0; r < block.rowEnds.size(); ++r) {
      const int row = block.firstRow + static_cast<int>(r);
      for (; v < block.rowEnds[r]; ++v) {
        const RowValues::Value& value = block.values[v];
        if (value.isText) {
          sheet.text(row, value.column, texts.substr(at, value.size));
          at += value.size;
        } else {
          sheet.number(row, value.column, value.number);
        }
      }
    }
  }

  threads::BatchQueue<RowValues> queue_;
  threads::BatchQueue<RowValues> spare_;  // laid blocks, emptied for reuse
  std::future<void> done_;
};

// The data rows, read by the statement here and laid into the sheet by a RowLayer a few thousand
// at a time. The row after the last gets the after-data looks too and stays open for the totals.
std::int64_t writeRows(const SheetDescription& d, const table::WorkingSet& ws,
                       xlsx::SheetBuilder& sheet, std::vector<ColumnSum>& sums,
                       const ui::ProgressFn& progress) {
  const RowSelection& s = *d.rows;
  const std::int64_t total = progress ? ws.rowCount(s.table) : 0;
  const int firstRow = d.firstDataRow - 1;
  std::int64_t written = 0;
  sums.assign(s.columns.size(), {});
  RowLayer layer(d, sheet);
  RowValues block = layer.next(firstRow);
  bool laying = true;
  ws.query(selectSql(s), s.params, [&](const table::Row& r) {
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
      const int column = static_cast<int>(i);
      if (r.isNull(column)) continue;
      RowValues::Value value{.column = static_cast<std::uint16_t>(column)};
      switch (s.columns[i].kind) {
        case ValueKind::Text: {
          const std::string_view text = trimmed(r.textView(column));
          value.isText = true;
          value.size = static_cast<std::uint32_t>(text.size());
          block.texts += text;
          break;
        }
        case ValueKind::Amount: {
          const std::int64_t paise = r.integer(column);
          sums[i].total += paise;
          sums[i].any = true;
          value.number = table::Money::fromPaise(paise).toDouble();
          break;
        }
        case ValueKind::Count: {
          const std::int64_t count = r.integer(column);
          sums[i].total += count;
          sums[i].any = true;
          value.number = static_cast<double>(count);
          break;
        }
      }
      block.values.push_back(value);
    }
    block.rowEnds.push_back(block.values.size());
    ++written;
    if (written % kRowsPerBlock == 0) {
      laying = layer.add(std::move(block));
      block = layer.next(firstRow + static_cast<int>(written));
    }
    if (progress && written % 4096 == 0) progress(written, total);
    return laying;
  });
  if (laying && !block.rowEnds.empty()) layer.add(std::move(block));
  layer.finish();
  const int end = firstRow + static_cast<int>(written);
  layAfterData(d, end, end + 1, sheet);
  return written;
}

void writeTotals(const TotalsRow& t, const RowSelection& s, const std::vector<ColumnSum>& sums,
                 int row, xlsx::SheetBuilder& sheet) {
  sheet.text(row - 1, columnOf(t.labelColumn), t.label);
  for (int c = columnOf(t.firstSum); c <= columnOf(t.lastSum); ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (i >= sums.size() || !sums[i].any) continue;
    const double value = s.columns[i].kind == ValueKind::Amount
                             ? table::Money::fromPaise(sums[i].total).toDouble()
                             : static_cast<double>(sums[i].total);
    sheet.number(row - 1, c, value);
  }
  const auto colon = t.bordered.find(':');
  xlsx::apply(sheet, rangeAt(t.bordered.substr(0, colon), t.bordered.substr(colon + 1), row),
              look::kBorder2);
}

}  // namespace

std::string cellAt(const std::string& column, int row) { return column + std::to_string(row); }

std::string rangeAt(const std::string& first, const std::string& last, int row) {
  return cellAt(first, row) + ":" + cellAt(last, row);
}

std::int64_t render(const SheetDescription& d, const table::WorkingSet& ws,
                    xlsx::SheetBuilder& sheet, const ui::ProgressFn& progress) {
  writeFrame(d, sheet);
  if (!d.rows) return 0;
  std::vector<ColumnSum> sums;
  const std::int64_t n = writeRows(d, ws, sheet, sums, progress);
  const int lastRow = d.firstDataRow - 1 + static_cast<int>(n);
  if (d.totals && n > d.totals->moreThan) {
    writeTotals(*d.totals, *d.rows, sums, lastRow + d.totals->gap + 1, sheet);
  }
  return n;
}

}  // namespace hx::workbooks
