#include "readers/reader_pipeline.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/import/cleaning_steps.h"
#include "common/import/excel5_rows.h"
#include "common/import/table_sql.h"
#include "workspace/working_tables.h"

namespace hx::readers {

using import::GstinStartTest;
using import::LoadResult;
using sheet::Workbook;
using table::Field;
using table::WorkingSet;
using workspace::PageTotals;

namespace {

using import::sqlName;
using import::sqlNames;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first `count` characters (not bytes) of `value`.
void keepCharacters(std::string& value, int count) {
  int chars = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && ++chars > count) {
      value.resize(i);
      return;
    }
  }
}

// A row step with its fields resolved to positions in the raw row.
struct ResolvedStep {
  RowStepKind kind;
  std::vector<std::size_t> fields;
  std::vector<std::size_t> amounts;
  std::size_t target = 0;
  int width = 0;
};

// The reader's row steps as one cleaner of raw rows. It keeps the GSTIN-start test's state, so
// one instance sees the rows of one load in order.
class RowProgram {
 public:
  RowProgram(const std::vector<RowStep>& steps, const std::vector<Field>& fields,
             hx::import::GstinStartMode mode)
      : gstinStart_(mode) {
    const auto at = [&](const std::string& name) { return import::fieldIndex(fields, name); };
    for (const RowStep& s : steps) {
      ResolvedStep r{s.kind, {}, {}, 0, s.width};
      for (const auto& f : s.fields) r.fields.push_back(at(f));
      for (const auto& a : s.amounts) r.amounts.push_back(at(a));
      if (s.kind == RowStepKind::CopyTrimmed) r.target = at(s.target);
      if (r.fields.empty()) throw std::logic_error("a row step names no field");
      steps_.push_back(std::move(r));
    }
  }

  bool operator()(std::vector<std::string>& v) {
    for (const ResolvedStep& s : steps_) {
      if (!apply(s, v)) return false;
    }
    return true;
  }

 private:
  bool apply(const ResolvedStep& s, std::vector<std::string>& v) {
    switch (s.kind) {
      case RowStepKind::TrimNbsp:
        for (auto f : s.fields) import::trimNbspAndBlanks(v[f]);
        return true;
      case RowStepKind::BlankRowFilter: {
        texts_.clear();
        amounts_.clear();
        for (auto f : s.fields) texts_.push_back(v[f]);
        for (auto a : s.amounts) amounts_.push_back(v[a]);
        return !import::isBlankRow(texts_, amounts_);
      }
      case RowStepKind::GstinStart:
        return gstinStart_.keep(v[s.fields.front()]);
      case RowStepKind::CopyTrimmed:
        v[s.target] = std::string(import::trimmedBlanks(v[s.fields.front()]));
        return true;
      case RowStepKind::SignRule:
        for (auto f : s.fields) import::applySignRule(v[f]);
        return true;
      case RowStepKind::Upper:
        for (auto f : s.fields) {
          for (char& c : v[f]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return true;
      case RowStepKind::KeepFirst:
        for (auto f : s.fields) keepCharacters(v[f], s.width);
        return true;
      case RowStepKind::SerialDate:
        for (auto f : s.fields) import::convertSerialDate(v[f]);
        return true;
    }
    return true;
  }

  std::vector<ResolvedStep> steps_;
  GstinStartTest gstinStart_;
  std::vector<std::string_view> texts_, amounts_;  // the blank-row filter's views, reused
};

const Field* findRaw(const std::vector<Field>& fields, std::string_view name) {
  for (const Field& f : fields) {
    if (lower(f.name) == lower(name)) return &f;
  }
  return nullptr;
}

Field resolvedField(const ReaderDescriptor& reader, const GroupedColumn& c) {
  if (c.take == Take::FirstRecord) return Field::number(c.name, 10, 0);
  if (c.field) {
    Field f = *c.field;
    f.name = c.name;
    return f;
  }
  const Field* raw = findRaw(reader.rawFields, c.name);
  if (!raw && !c.source.empty()) raw = findRaw(reader.rawFields, c.source);
  if (!raw) throw std::logic_error(reader.groupedTable + " column " + c.name + " has no source");
  Field f = *raw;
  f.name = c.name;
  return f;
}

// The SQL that gives one grouped column its value.
std::string groupedExpression(const ReaderDescriptor& reader, const GroupedColumn& c) {
  switch (c.take) {
    case Take::Key:
      return sqlName(c.name);
    case Take::KeyTrimmedOf:
      return "trim(" + sqlName(c.source) + ")";
    case Take::Sum:
      return "sum(" + sqlName(c.name) + ")";
    case Take::Largest:
      return "max(" + sqlName(c.name) + ")";
    case Take::Copy:
      return sqlName(c.source);
    case Take::Blank:
      return "''";
    case Take::Zero:
      return "0";
    case Take::FirstRecord:
      return "min(rowid)";
  }
  throw std::logic_error(reader.groupedTable + ": unknown take of " + c.name);
}

bool isKey(const GroupedColumn& c) { return c.take == Take::Key || c.take == Take::KeyTrimmedOf; }

}  // namespace

void removeLineBreaks(std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) {
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
  }
  const std::string_view kept = import::trimmedBlanks(value);
  if (kept.size() != value.size()) value = std::string(kept);
}

std::vector<Field> groupedFields(const ReaderDescriptor& reader) {
  std::vector<Field> fields;
  for (const auto& c : reader.grouped) fields.push_back(resolvedField(reader, c));
  return fields;
}

ReaderPipeline::ReaderPipeline(WorkingSet& ws, const ReaderDescriptor& reader,
                               hx::import::Variant variant, ui::ProgressFn progress)
    : SheetLoader(ws, *reader.route, variant, std::move(progress)), reader_(reader) {}

LoadResult ReaderPipeline::run(ui::Prompter& prompter,
                               const std::function<void(const PageTotals&)>& loaded) {
  return SheetLoader::run(prompter, [&] {
    if (loaded) loaded(totals_);
  });
}

bool ReaderPipeline::loadSheet(Workbook& book, int sheet) {
  table::Transaction tx(ws_);
  const bool found = reader_.route->route == import::SheetRoute::Excel5 ? readExcel5(book, sheet)
                                                                        : readCsv(book, sheet);
  if (!found) return false;
  PageTotals totals;
  if (reader_.totals) totals = workspace::pageTotals(ws_, reader_.rawTable, *reader_.totals);
  group();
  if (!reader_.dropBlankAfterGrouping.empty()) {
    ws_.exec("DELETE FROM " + sqlName(reader_.groupedTable) + " WHERE trim(coalesce(" +
             sqlName(reader_.dropBlankAfterGrouping) + ", '')) = ''");
  }
  if (reader_.matchKey) reader_.matchKey(ws_, reader_.groupedTable);
  makeGridTable();
  tx.commit();
  totals_ = totals;
  return true;
}

bool ReaderPipeline::readCsv(Workbook& book, int sheet) {
  const auto formats = import::formatsReaching(*reader_.route, book, sheet, reader_.formats);
  RowProgram program(reader_.rowSteps, reader_.rawFields, reader_.route->gstinStart);
  std::vector<std::size_t> lineBreaks;
  if (reader_.route->formats != import::FormatTiming::Before || book.activeSheet() == sheet) {
    for (const auto& f : reader_.lineBreakFields)
      lineBreaks.push_back(import::fieldIndex(reader_.rawFields, f));
  }
  import::SheetValueStep sheetStep;
  if (!lineBreaks.empty()) {
    sheetStep = [&lineBreaks](std::vector<std::string>& v) {
      for (auto f : lineBreaks) removeLineBreaks(v[f]);
    };
  }
  const std::int64_t lines = import::readCsvRoute(
      ws_, book, sheet, formats, reader_.rawTable, reader_.rawFields,
      [&program](std::vector<std::string>& v) { return program(v); }, progress_, sheetStep);
  if (reader_.emptyWhen == EmptyWhen::NoRowLeft) return ws_.rowCount(reader_.rawTable) > 0;
  return lines > 0;
}

bool ReaderPipeline::readExcel5(Workbook& book, int sheet) {
  std::vector<std::string_view> letters;
  for (const auto& p : reader_.picks) letters.push_back(p.letter);
  for (const auto& s : reader_.importSteps) letters.push_back(s.letter);
  hx::import::Excel5Rows rows(ws_, book, sheet, letters, progress_);
  GstinStartTest gstinStart(reader_.route->gstinStart);
  for (const ImportStep& s : reader_.importSteps) {
    switch (s.kind) {
      case ImportStepKind::TrimNbsp:
        rows.rewrite(s.letter, import::trimNbspAndBlanks);
        break;
      case ImportStepKind::GstinStart:
        rows.keepRows(s.letter, [&](std::string_view v) { return gstinStart.keep(v); });
        break;
    }
  }
  if (rows.rowCount() == 0) return false;
  RowProgram program(reader_.rowSteps, reader_.rawFields, reader_.route->gstinStart);
  rows.pickAndAppend(ws_, reader_.picks, reader_.rawTable, reader_.rawFields,
                     [&program](std::vector<std::string>& v) { return program(v); });
  return true;
}

void ReaderPipeline::group() {
  const auto fields = groupedFields(reader_);
  ws_.createTable(reader_.groupedTable, fields);
  std::string select;
  std::vector<std::string> keys;
  for (const auto& c : reader_.grouped) {
    select += (select.empty() ? "" : ", ") + groupedExpression(reader_, c);
    if (isKey(c)) keys.push_back(c.name);  // a key column groups on the raw field of its name
  }
  std::string sql = "INSERT INTO " + sqlName(reader_.groupedTable) + " (" + sqlNames(fields) +
                    ") SELECT " + select + " FROM " + sqlName(reader_.rawTable);
  if (!keys.empty()) sql += " GROUP BY " + sqlNames(keys) + " ORDER BY " + sqlNames(keys);
  ws_.exec(sql);
}

void ReaderPipeline::makeGridTable() {
  std::vector<Field> fields{Field::number(workspace::kRecno, 10, 0)};
  const auto grouped = groupedFields(reader_);
  for (const std::string& name : reader_.gridColumns) {
    const auto it = std::find_if(grouped.begin(), grouped.end(),
                                 [&](const Field& f) { return lower(f.name) == lower(name); });
    if (it == grouped.end()) throw std::logic_error(reader_.gridTable + " column " + name);
    fields.push_back(*it);
    fields.back().name = name;
  }
  for (const Field& f : reader_.gridColumns.empty() ? grouped : std::vector<Field>{}) {
    const bool left = std::any_of(reader_.notInGrid.begin(), reader_.notInGrid.end(),
                                  [&](const std::string& n) { return lower(n) == lower(f.name); });
    if (!left) fields.push_back(f);
  }
  ws_.createTable(reader_.gridTable, fields);
  const std::vector<Field> copied(fields.begin() + 1, fields.end());
  ws_.exec("INSERT INTO " + sqlName(reader_.gridTable) + " (" + sqlNames(fields) +
           ") SELECT rowid, " + sqlNames(copied) + " FROM " + sqlName(reader_.groupedTable) +
           " ORDER BY rowid");
}

}  // namespace hx::readers
