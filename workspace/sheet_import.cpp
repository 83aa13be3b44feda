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
  if (first < 0 || last < first) throw SheetError("bad column range: " + std::string(columns));
  return {first, last};
}

}  // namespace

ColumnFormats::ColumnFormats(std::span<const ColumnFormatRange> ranges) {
  for (const auto& r : ranges) {
    const auto [first, last] = columnSpan(r.columns);
    if (columns_.size() <= static_cast<std::size_t>(last)) columns_.resize(last + 1);
    for (int c = first; c <= last; ++c) columns_[c] = {r.format, r.lastRow};
  }
}

ColumnFormat ColumnFormats::at(int column, int row) const {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return ColumnFormat::Keep;
  const Resolved& r = columns_[column];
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
                          const RawRowCleaner& clean, const ProgressFn& progress) {
  ws.createTable(table, fields);
  WorkingSet::Inserter inserter(ws, table);
  // On the reading thread: pad, cut to the field widths, clean.
  const auto prepare = [&](TextRow& row) {
    if (row.number <= 1) return;
    row.texts.resize(fields.size());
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
        ++lines;
        if (!row.keep) return;
        for (std::size_t i = 0; i < fields.size(); ++i) values[i] = std::move(row.texts[i]);
        inserter.add(values);
      },
      progress);
  inserter.finish();
  return lines;
}

std::size_t fieldIndex(const std::vector<Field>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (lower(fields[i].name) == lower(name)) return i;
  }
  throw TableError("no field " + std::string(name));
}

void readExcel5Route(WorkingSet& ws, Workbook& book, int sheet, const ProgressFn& progress) {
  const bool date1904 = book.date1904();
  std::vector<std::vector<std::string>> rows;
  int first = -1;
  int last = -1;
  book.readRows(
      sheet,
      [&](const SheetRow& row) {
        std::vector<std::string> texts;
        texts.reserve(row.cells.size());
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
          texts.push_back(displayText(row.cells[c], ColumnFormat::Keep, date1904));
          if (texts.back().empty()) continue;
          const int column = static_cast<int>(c);
          if (first < 0 || column < first) first = column;
          last = std::max(last, column);
        }
        rows.push_back(std::move(texts));
        return true;
      },
      progress);
  if (first < 0) first = last = 0;  // an empty sheet still gives a table with field A

  std::vector<Field> fields;
  for (int c = first; c <= last; ++c) fields.push_back(Field::text(columnLetters(c), kImportWidth));
  // The import names its first field B when column A held nothing; the route renames it A.
  if (fields.front().name == "B") fields.front().name = "A";
  ws.createTable(kImportTable, fields);

  WorkingSet::Inserter inserter(ws, kImportTable);
  std::vector<CellValue> values(fields.size());
  for (const auto& texts : rows) {
    for (int c = first; c <= last; ++c) {
      const auto index = static_cast<std::size_t>(c);
      values[c - first] = index < texts.size() ? texts[index] : std::string();
    }
    inserter.add(values);
  }
  inserter.finish();
}

std::vector<int> pickSources(std::span<const LetterPick> picks,
                             const std::vector<Field>& rawFields) {
  std::vector<int> source(rawFields.size(), -1);
  for (std::size_t f = 0; f < rawFields.size(); ++f) {
    for (std::size_t p = 0; p < picks.size(); ++p) {
      if (lower(picks[p].name) == lower(rawFields[f].name)) source[f] = static_cast<int>(p);
    }
  }
  return source;
}

void pickAndAppend(WorkingSet& ws, const std::string& pickTable, std::span<const LetterPick> picks,
                   const std::string& raw, const std::vector<Field>& rawFields) {
  // SQLite would read a quoted name that is no column as a text literal: check the letters first.
  std::vector<std::string> letters;
  ws.query("SELECT name FROM pragma_table_info(?)", {std::string(kImportTable)},
           [&](const Row& row) {
             letters.push_back(row.text(0));
             return true;
           });
  std::string select;
  std::vector<Field> pickFields;
  for (const auto& p : picks) {
    if (std::find(letters.begin(), letters.end(), p.letter) == letters.end()) {
      throw TableError("the sheet has no column " + std::string(p.letter) + " to read " +
                       std::string(p.name) + " from");
    }
    if (!select.empty()) select += ", ";
    select += sqlName(p.letter) + " AS " + sqlName(p.name);
    pickFields.push_back(Field::text(std::string(p.name), kImportWidth));
  }
  ws.exec("DROP TABLE IF EXISTS " + sqlName(pickTable));
  ws.exec("CREATE TABLE " + sqlName(pickTable) + " AS SELECT " + select + " FROM " +
          sqlName(kImportTable) + " ORDER BY rowid");
  ws.describe(pickTable, pickFields);

  const std::vector<int> source = pickSources(picks, rawFields);
  ws.createTable(raw, rawFields);
  WorkingSet::Inserter inserter(ws, raw);
  std::vector<CellValue> values(rawFields.size());
  ws.query("SELECT * FROM " + sqlName(pickTable) + " ORDER BY rowid", {}, [&](const Row& row) {
    for (std::size_t f = 0; f < rawFields.size(); ++f) {
      values[f] = source[f] < 0 ? std::string() : row.text(source[f]);
    }
    inserter.add(values);
    return true;
  });
  inserter.finish();
}

}  // namespace hx
