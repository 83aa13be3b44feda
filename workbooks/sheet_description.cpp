/*
 * Lays a SheetDescription onto a sheet: the fixed frame first, then the data rows, then the totals
 * under them. The rows come from a feed when one is given and delivers, otherwise from a query on
 * the described table. Both ways go through ListedRows, which also gathers the column sums the
 * totals are written from. A reduction riding along is served only by the query.
 */
#include "workbooks/sheet_description.h"

#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"

namespace hx::workbooks {
namespace {

// Turns column letters into a zero-based index, and throws on unknown letters so that a negative
// index never reaches the sheet.
int columnOf(const std::string& letters) {
  const int index = sheet::columnIndex(letters);
  if (index < 0) throw sheet::SheetError("No such column: " + letters);
  return index;
}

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

// Gives the first name that matches apart from ASCII letter case; a missing one throws rather than
// letting a wrong column be laid.
std::size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
  const std::string wanted = text::lowerAscii(name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text::lowerAscii(names[i]) == wanted) return i;
  }
  throw table::TableError("No such column: " + name);
}

// The data columns, then `more` fields.
std::string selectSql(const RowSelection& s, const std::vector<std::string>& more = {}) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < s.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += table::WorkingSet::quote(s.columns[i].field);
  }
  // These go in unquoted because they may be SQL expressions, such as upper(trim(...)), which
  // quoting would turn into a column name.
  for (const std::string& f : more) sql += ", " + f;
  sql += " FROM " + table::WorkingSet::quote(s.table);
  if (!s.where.empty()) sql += " WHERE " + s.where;
  // Rows are listed in rowid order, so the sheet follows the order in which the table was filled.
  return sql + " ORDER BY rowid";
}

// The data rows as the statement reads them. The row after the last gets the after-data looks
// too and stays open for the totals.
std::int64_t writeRows(const SheetDescription& d, const table::WorkingSet& ws, ListedRows& rows,
                       const PassAlong* along) {
  const RowSelection& s = *d.rows;
  // A filtered statement does not read every row, which a PassAlong is promised. With a WHERE the
  // reduction is therefore left out altogether: neither its row nor its complete is called, and
  // whoever passed it must be ready for that.
  if (!along || !s.where.empty()) {
    ws.query(selectSql(s), s.params, [&](const table::Row& r) { return rows.add(r); });
    return rows.finish();
  }
  std::vector<std::string> fields;
  for (const DataColumn& c : s.columns) fields.push_back(table::WorkingSet::quote(c.field));
  const std::vector<int> columns = selectAlong(fields, *along);
  // selectAlong only appends, so the data columns keep positions 0 to size - 1 and whatever lies
  // beyond them is what the reduction added.
  const std::vector<std::string> more(
      fields.begin() + static_cast<std::ptrdiff_t>(s.columns.size()), fields.end());
  bool read = true;
  ws.query(selectSql(s, more), s.params, [&](const table::Row& r) {
    along->row(r, columns);  // first: it reads the values before the listing converts any
    // A false from add stops the query and is remembered, so a pass cut short is not reported as
    // complete. An empty table leaves `read` true and does count as complete.
    return read = rows.add(r);
  });
  if (read) along->complete();
  return rows.finish();
}

// The data rows as the feed hands them over, when it does; the data columns are found among the
// handed columns by name, as SQL finds them (letter case aside).
std::optional<std::int64_t> writeFedRows(const SheetDescription& d, const RowFeed& feed,
                                         ListedRows& rows) {
  // Filled when the feed announces its columns, which has to happen before its first row.
  std::vector<std::size_t> at;
  const RowHandOver handOver{.columns =
                                 [&](const std::vector<std::string>& names) {
                                   for (const DataColumn& c : d.rows->columns)
                                     at.push_back(indexOf(names, c.field));
                                 },
                             .row =
                                 [&](const std::vector<table::SqlValue>& values) {
                                   if (!rows.add(values, at))
                                     rows.finish();  // throws why the laying failed
                                 }};
  // A feed that declines leaves the listing unfinished, and render then starts a new one from the
  // table.
  if (!feed(handOver)) return std::nullopt;
  return rows.finish();
}

// `row` is counted from 1 while the sheet calls take it from 0. Data column i stands in sheet
// column i, so one index serves the sums, the column kinds and the cells.
void writeTotals(const TotalsRow& t, const RowSelection& s, const std::vector<ColumnSum>& sums,
                 int row, xlsx::SheetBuilder& sheet) {
  sheet.text(row - 1, columnOf(t.labelColumn), t.label);
  for (int c = columnOf(t.firstSum); c <= columnOf(t.lastSum); ++c) {
    const auto i = static_cast<std::size_t>(c);
    // A column without any value stays blank instead of showing 0.
    if (i >= sums.size() || !sums[i].any) continue;
    // Amounts are summed as whole paise and converted once at the end, so 12345 is written as
    // 123.45; other sums, such as counts, go out unchanged.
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

// Returns the number of data rows laid, not counting the totals row; 0 for a sheet that is frame
// only.
std::int64_t render(const SheetDescription& d, const table::WorkingSet& ws,
                    xlsx::SheetBuilder& sheet, const ui::ProgressFn& progress,
                    const RowSources& sources) {
  writeFrame(d, sheet);
  const RowFeed& feed = sources.feed;
  if (!d.rows) {
    // The feed runs even with no rows to list, its output dropped, so that whatever else it does
    // still takes place.
    if (feed) feed({.columns = [](const auto&) {}, .row = [](const auto&) {}});
    return 0;
  }
  std::optional<std::int64_t> listed;
  std::vector<ColumnSum> sums;
  if (feed) {
    ListedRows rows(d, sheet, progress, 0);
    listed = writeFedRows(d, feed, rows);
    if (listed) sums = rows.sums();
  }
  if (!listed) {
    // The rows are counted only when there is a progress callback to use the figure, which spares
    // a query otherwise.
    ListedRows rows(d, sheet, progress, progress ? ws.rowCount(d.rows->table) : 0);
    listed = writeRows(d, ws, rows, sources.along);
    sums = rows.sums();
  }
  const std::int64_t n = *listed;
  // With data from row 7 and 3 rows, the last is 7 - 1 + 3 = 9; a gap of 0 puts the totals in row
  // 10, a gap of 1 in row 11.
  const int lastRow = d.firstDataRow - 1 + static_cast<int>(n);
  if (d.totals && n > d.totals->moreThan) {
    writeTotals(*d.totals, *d.rows, sums, lastRow + d.totals->gap + 1, sheet);
  }
  return n;
}

}  // namespace hx::workbooks
