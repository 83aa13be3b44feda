/*
 * Loads a sheet as text rows into a freshly created table and resolves the column formats and
 * letter picks such a load needs. formatsReaching decides from the route whether formats apply;
 * readCsvRoute then streams the rows, preparing each one before the inserter takes it. Field names
 * are compared without regard to case.
 */
#include "workspace/sheet_import.h"

#include <algorithm>
#include <cctype>

#include "workspace/sheet_text_stream.h"
#include "workspace/table_sql.h"

namespace hx {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "A:D" -> {0, 3}; "E" -> {4, 4}.
std::pair<int, int> columnSpan(std::string_view columns) {
  const auto colon = columns.find(':');
  const int first = columnIndex(columns.substr(0, colon));
  const int last = colon == std::string_view::npos ? first : columnIndex(columns.substr(colon + 1));
  // "D:A" gives first 3 and last 0 and is refused; a negative last fails the same test.
  if (first < 0 || last < first) throw SheetError("bad column range: " + std::string(columns));
  return {first, last};
}

}  // namespace

ColumnFormats::ColumnFormats(std::span<const ColumnFormatRange> ranges) {
  for (const auto& r : ranges) {
    const auto [first, last] = columnSpan(r.columns);
    if (columns_.size() <= static_cast<std::size_t>(last)) columns_.resize(last + 1);
    // Where ranges overlap, the later one replaces both format and last row.
    for (int c = first; c <= last; ++c) columns_[c] = {r.format, r.lastRow};
  }
}

ColumnFormat ColumnFormats::at(int column, int row) const {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return ColumnFormat::Keep;
  const Resolved& r = columns_[column];
  // Row `lastRow` itself still gets the format; zero or less means no limit.
  if (r.lastRow > 0 && row > r.lastRow) return ColumnFormat::Keep;
  return r.format;
}

ColumnFormats formatsReaching(const RouteParams& params, const Workbook& book, int sheet,
                              std::span<const ColumnFormatRange> formats) {
  switch (params.formats) {
    case FormatTiming::NoFormats:
      return {};
    case FormatTiming::Before:
      return book.activeSheet() == sheet ? ColumnFormats(formats) : ColumnFormats();
    case FormatTiming::After:
      return ColumnFormats(formats);
  }
  return {};
}

std::int64_t readCsvRoute(WorkingSet& ws, Workbook& book, int sheet, const ColumnFormats& formats,
                          const std::string& table, const std::vector<Field>& fields,
                          const RawRowCleaner& clean, const ProgressFn& progress,
                          const SheetValueStep& sheetStep) {
  ws.createTable(table, fields);
  WorkingSet::Inserter inserter(ws, table);
  // On the reading thread: pad, cut to the field widths, clean.
  const auto prepare = [&](TextRow& row) {
    if (row.number <= 1) return;
    // Short rows gain empty texts and longer ones are cut, so every field index below is valid.
    row.texts.resize(fields.size());
    // Sees the texts before they are cut to width, while `clean` sees them after. Both run on the
    // reading thread, so neither may use the working set.
    if (sheetStep) sheetStep(row.texts);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field& f = fields[i];
      std::string& t = row.texts[i];
      const bool text = f.type == FieldType::Text || f.type == FieldType::Date;
      if (text && (t.size() > static_cast<std::size_t>(f.width) || t.ends_with(' '))) {
        t = WorkingSet::fitText(t, f.width);
      }
    }
    if (clean) row.keep = clean(row.texts);
  };
  std::vector<CellValue> values(fields.size());
  std::int64_t lines = 0;
  streamTextRows(
      book, sheet, formats, fields.size(), prepare,
      [&](TextRow& row) {
        if (row.number <= 1) return;
        // Counted before the keep test: ten data rows with three rejected return 10, not 7.
        ++lines;
        if (!row.keep) return;
        for (std::size_t i = 0; i < fields.size(); ++i) values[i] = std::move(row.texts[i]);
        inserter.add(values);
      },
      progress);
  inserter.finish();
  return lines;
}

// The first match wins; an unknown name throws, so the result is always a valid index.
std::size_t fieldIndex(const std::vector<Field>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (lower(fields[i].name) == lower(name)) return i;
  }
  throw TableError("no field " + std::string(name));
}

std::vector<int> pickSources(std::span<const LetterPick> picks,
                             const std::vector<Field>& rawFields) {
  std::vector<int> source(rawFields.size(), -1);
  for (std::size_t f = 0; f < rawFields.size(); ++f) {
    for (std::size_t p = 0; p < picks.size(); ++p) {
      // There is no break, so the last of several picks with one name wins; a field without a pick
      // stays -1.
      if (lower(picks[p].name) == lower(rawFields[f].name)) source[f] = static_cast<int>(p);
    }
  }
  return source;
}

}  // namespace hx
