/*
 * Streams a sheet's rows into a raw table, a callback or both, and works out which column formats
 * and letter picks apply. In readCsvRoute each row first passes through prepare, which shapes and
 * cleans its texts, and then through a second callback, which counts it, inserts it and hands it
 * on. The cleaner's verdict travels between the two in the row's keep flag.
 */
#include "common/import/sheet_import.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/import/sheet_text_stream.h"
#include "common/import/table_sql.h"
#include "common/text/ascii_case.h"

namespace hx::import {
ColumnFormats formatsReaching(const RouteParams& params, const sheet::Workbook& book, int sheet,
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

std::int64_t readCsvRoute(table::WorkingSet& ws, sheet::Workbook& book, int sheet,
                          const ColumnFormats& formats, const std::string& table,
                          const std::vector<table::Field>& fields, const RawRowCleaner& clean,
                          const ui::ProgressFn& progress, const SheetValueStep& sheetStep,
                          const KeptRowFn& kept, RowPool* reuse) {
  std::optional<table::WorkingSet::Inserter> inserter;
  if (!table.empty()) {
    ws.createTable(table, fields);
    inserter.emplace(ws, table);
  }
  // On the reading thread: pad, cut to the field widths, clean.
  const auto prepare = [&](TextRow& row) {
    if (row.number <= 1) return;
    // Comes first so that sheetStep, the loop below and clean can index a text for every field,
    // even on a short row.
    row.texts.resize(fields.size());
    if (sheetStep) sheetStep(row.texts);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const table::Field& f = fields[i];
      std::string& t = row.texts[i];
      const bool text = f.type == table::FieldType::Text || f.type == table::FieldType::Date;
      // fitText is called just for texts that are too long or end in a blank; the others stay as
      // they are, and number fields are never cut.
      if (text && (t.size() > static_cast<std::size_t>(f.width) || t.ends_with(' '))) {
        t = table::WorkingSet::fitText(t, f.width);
      }
    }
    if (clean) row.keep = clean(row.texts);
  };
  std::int64_t lines = 0;
  streamTextRows(
      book, sheet, formats, fields.size(), prepare,
      [&](TextRow& row) {
        if (row.number <= 1) return;
        // Counted before the keep test: 10 data rows of which 3 are dropped return 10.
        ++lines;
        if (!row.keep) return;
        // The insert must precede kept, which is given the texts by move and may leave the row
        // without them.
        if (inserter) inserter->addTexts(row.texts);
        if (kept) kept(std::move(row.texts));
      },
      progress, reuse);
  if (inserter) inserter->finish();
  return lines;
}

std::size_t fieldIndex(const std::vector<table::Field>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (text::equalsNoCase(fields[i].name, name)) return i;
  }
  throw table::TableError("no field " + std::string(name));
}

std::vector<int> pickSources(std::span<const LetterPick> picks,
                             const std::vector<table::Field>& rawFields) {
  std::vector<int> source(rawFields.size(), -1);
  for (std::size_t f = 0; f < rawFields.size(); ++f) {
    for (std::size_t p = 0; p < picks.size(); ++p) {
      // There is no break, so a later pick overwrites an earlier one: if picks 0 and 4 both name
      // the field, source[f] ends as 4.
      if (text::equalsNoCase(picks[p].name, rawFields[f].name)) source[f] = static_cast<int>(p);
    }
  }
  return source;
}

}  // namespace hx::import
