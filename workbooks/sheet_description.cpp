#include "workbooks/sheet_description.h"

#include <string_view>

#include "common/sheet/workbook.h"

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

std::int64_t writeRows(const RowSelection& s, int firstRow, const table::WorkingSet& ws,
                       xlsx::SheetBuilder& sheet, std::vector<ColumnSum>& sums,
                       const ui::ProgressFn& progress) {
  const std::int64_t total = ws.rowCount(s.table);
  std::int64_t written = 0;
  sums.assign(s.columns.size(), {});
  ws.query(selectSql(s), s.params, [&](const table::Row& r) {
    const int row = firstRow - 1 + static_cast<int>(written);
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
      const int column = static_cast<int>(i);
      if (r.isNull(column)) continue;
      switch (s.columns[i].kind) {
        case ValueKind::Text:
          sheet.text(row, column, trimmed(r.textView(column)));
          break;
        case ValueKind::Amount: {
          const std::int64_t paise = r.integer(column);
          sums[i].total += paise;
          sums[i].any = true;
          sheet.number(row, column, table::Money::fromPaise(paise).toDouble());
          break;
        }
        case ValueKind::Count: {
          const std::int64_t count = r.integer(column);
          sums[i].total += count;
          sums[i].any = true;
          sheet.number(row, column, static_cast<double>(count));
          break;
        }
      }
    }
    ++written;
    if (progress && written % 4096 == 0) progress(written, total);
    return true;
  });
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
  const std::int64_t n = writeRows(*d.rows, d.firstDataRow, ws, sheet, sums, progress);
  const int lastRow = d.firstDataRow - 1 + static_cast<int>(n);
  for (const ColumnLook& l : d.afterData) {
    xlsx::apply(sheet, cellAt(l.column, d.firstDataRow) + ":" + cellAt(l.column, lastRow + 1),
                l.look);
  }
  if (d.totals && n > d.totals->moreThan) {
    writeTotals(*d.totals, *d.rows, sums, lastRow + d.totals->gap + 1, sheet);
  }
  return n;
}

}  // namespace hx::workbooks
