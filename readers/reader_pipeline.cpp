/*
 * Loads one sheet as a descriptor directs. loadSheet works in one transaction: readCsv or
 * readExcel5 passes rows through the row steps into keep, which counts GSTINs and gives each row
 * to the grouper; the finished groups are checked, written to the grouped table with their match
 * keys, and copied from there to the grid table. `gstins_` and `gstinAt_` belong to the load in
 * progress, and `totals_` is what run passes to its callback.
 */
#include "readers/reader_pipeline.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/import/cleaning_steps.h"
#include "common/import/excel5_rows.h"
#include "common/import/table_sql.h"
#include "common/text/ascii_case.h"
#include "docno/normaliser.h"
#include "readers/excel5_stream.h"
#include "readers/row_program.h"
#include "workspace/working_tables.h"

namespace hx::readers {

using import::GroupColumn;
using import::GroupOp;
using import::GstinStartTest;
using import::LoadResult;
using import::RowGrouper;
using sheet::Workbook;
using table::Field;
using table::WorkingSet;
using workspace::PageTotals;

namespace {

using import::sqlName;
using import::sqlNames;

constexpr int kDocumentsPerStatement = 64;

// The first 15 characters after any leading blanks: a GSTIN with a note after it
// ("27AAACR5055K1Z7 BLR") still marks its column as the GSTINs'.
std::string_view leadingGstin(std::string_view value) {
  // Blanks and the two-byte UTF-8 non-breaking space may alternate, hence a loop and not one pass
  // for each. A value shorter than 15 comes back whole, an empty one empty; the result is a view
  // into the argument's text.
  for (;;) {
    if (value.starts_with(' ')) {
      value.remove_prefix(1);
    } else if (value.starts_with("\xC2\xA0")) {
      value.remove_prefix(2);
    } else {
      return value.substr(0, 15);
    }
  }
}

const Field* findRaw(const std::vector<Field>& fields, std::string_view name) {
  for (const Field& f : fields) {
    if (text::equalsNoCase(f.name, name)) return &f;
  }
  return nullptr;
}

// Order of preference: the record number's fixed type, the column's own `field`, the raw field of
// the same name, the raw field of `source`. So `bill1` takes its width from raw `bill1` although
// its value comes from `invno`, and `RE` takes its width from `GSTIN`. The throw means a wrong
// descriptor, not a bad sheet.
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

// How the grouper gives one grouped column its value; `keys` gains the raw field it groups on.
GroupColumn groupColumn(const GroupedColumn& c, std::vector<std::string>& keys) {
  switch (c.take) {
    case Take::Key:
      keys.push_back(c.name);
      return {GroupOp::Key, c.name};
    case Take::KeyTrimmedOf:
      // Groups on the raw column of this name but outputs the trimmed `source`: for `bill1` the
      // raw `bill1` separates the groups and `invno` supplies the value.
      keys.push_back(c.name);
      return {GroupOp::TrimmedKey, c.source};
    case Take::Sum:
      return {GroupOp::Sum, c.name};
    case Take::Largest:
      return {GroupOp::Max, c.name};
    case Take::Copy:
      // Read as a key column but not added to `keys`, so a copy cannot split a group further.
      return {GroupOp::Key, c.source};
    case Take::Blank:
      return {GroupOp::Blank, {}};
    case Take::Zero:
      return {GroupOp::Zero, {}};
    case Take::FirstRecord:
      return {GroupOp::FirstRow, {}};
  }
  throw std::logic_error("unknown take of " + c.name);
}

// The grouper of a load: the descriptor's grouped columns, and the page totals' amounts.
std::unique_ptr<RowGrouper> documentGrouper(const ReaderDescriptor& reader) {
  std::vector<std::string> keys;
  std::vector<GroupColumn> columns;
  for (const auto& c : reader.grouped) columns.push_back(groupColumn(c, keys));
  std::vector<std::string> totalled;
  if (const auto& t = reader.totals) totalled = {t->tax, t->igst, t->cgst, t->sgst, t->cess};
  return std::make_unique<RowGrouper>(reader.rawFields, keys, std::move(columns), totalled);
}

const ReaderDescriptor& forVariant(const ReaderDescriptor& reader, import::Variant variant) {
  // Without a `gstr2b` of its own a reader serves both variants.
  return variant == import::Variant::Gstr2b && reader.gstr2b ? *reader.gstr2b : reader;
}

}  // namespace

// Breaks are deleted, not replaced by a blank: "AB", a line break and "CD" become "ABCD". The trim
// runs even when there was no break.
void removeLineBreaks(std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) {
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
  }
  const std::string_view kept = import::trimmedBlanks(value);
  if (kept.size() != value.size()) value = std::string(kept);
}

// Same order as `reader.grouped`, which is also the order of the grouper's columns;
// insertDocuments relies on that when it uses an index from here on a grouped row.
std::vector<Field> groupedFields(const ReaderDescriptor& reader) {
  std::vector<Field> fields;
  for (const auto& c : reader.grouped) fields.push_back(resolvedField(reader, c));
  return fields;
}

// The base class gets the route of the descriptor passed in, while `reader_` may be the GSTR-2B
// one, so the routes of the two descriptors need to agree.
ReaderPipeline::ReaderPipeline(WorkingSet& ws, const ReaderDescriptor& reader,
                               hx::import::Variant variant, ui::ProgressFn progress)
    : SheetLoader(ws, reader.route, variant, std::move(progress)),
      reader_(forVariant(reader, variant)) {}

LoadResult ReaderPipeline::run(ui::Prompter& prompter,
                               const std::function<void(const PageTotals&)>& loaded) {
  return SheetLoader::run(prompter, [&] {
    if (loaded) loaded(totals_);
  });
}

bool ReaderPipeline::loadSheet(Workbook& book, int sheet) {
  const bool excel5 = reader_.route.route == import::SheetRoute::Excel5;
  // Cleared for each load, or a second sheet would be judged by the first one's GSTINs too.
  gstins_ = {};
  if (!reader_.shape.gstinField.empty())
    gstinAt_ = import::fieldIndex(reader_.rawFields, reader_.shape.gstinField);
  // A false return or an exception below leaves this uncommitted.
  table::Transaction tx(ws_);
  // The documents are grouped as the rows stream in; the grouping's memory goes before the grid
  // table is made.
  const std::optional<PageTotals> totals = [&]() -> std::optional<PageTotals> {
    const auto documents = documentGrouper(reader_);
    bool found = excel5 ? readExcel5(book, sheet, *documents) : readCsv(book, sheet, *documents);
    documents->finish();
    // For the CSV route only: readExcel5 tests for itself whether rows are left.
    if (reader_.emptyWhen == EmptyWhen::NoRowLeft && !excel5) found = documents->rows() > 0;
    if (!found) return std::nullopt;
    // Comes before any document is written, as a refusal throws here.
    checkRowsRead(book, sheet, *documents);
    insertDocuments(*documents);
    return reader_.totals ? workspace::pageTotals(*documents) : PageTotals{};
  }();
  import::returnFreedMemory();
  if (!totals) return false;
  if (!reader_.dropBlankAfterGrouping.empty()) {
    // NULL, empty and all-blank values go alike. This is done before the grid is made, so the grid
    // never holds these rows, and after the totals, which keep them.
    ws_.exec("DELETE FROM " + sqlName(reader_.groupedTable) + " WHERE trim(coalesce(" +
             sqlName(reader_.dropBlankAfterGrouping) + ", '')) = ''");
  }
  makeGridTable();
  tx.commit();
  // Set after the commit, so a load that fails leaves the earlier totals in place.
  totals_ = *totals;
  return true;
}

bool ReaderPipeline::readCsv(Workbook& book, int sheet, RowGrouper& documents) {
  const auto formats = import::formatsReaching(reader_.route, book, sheet, reader_.formats);
  RowProgram program(reader_.rowSteps, reader_.rawFields, reader_.route.gstinStart);
  std::vector<std::size_t> lineBreaks;
  // With the Before timing, line breaks are removed only if the sheet read is the workbook's
  // active one.
  if (reader_.route.formats != import::FormatTiming::Before || book.activeSheet() == sheet) {
    for (const auto& f : reader_.lineBreakFields)
      lineBreaks.push_back(import::fieldIndex(reader_.rawFields, f));
  }
  import::SheetValueStep sheetStep;
  if (!lineBreaks.empty()) {
    sheetStep = [&lineBreaks](std::vector<std::string>& v) {
      for (auto f : lineBreaks) removeLineBreaks(v[f]);
    };
  }
  // The lines go to the grouper only: nothing reads them again, so they are kept in no table,
  // and an earlier load's raw table goes.
  ws_.dropTable(reader_.rawTable);
  const std::int64_t lines = import::readCsvRoute(
      ws_, book, sheet, formats, {}, reader_.rawFields,
      [&program](std::vector<std::string>& v) { return program(v); }, progress_, sheetStep,
      [&](RowGrouper::Row&& row) { keep(documents, std::move(row)); }, &documents.spentRows());
  return lines > 0 || reader_.emptyWhen == EmptyWhen::Never;
}

bool ReaderPipeline::readExcel5(Workbook& book, int sheet, RowGrouper& documents) {
  std::vector<std::string_view> letters;
  for (const auto& p : reader_.picks) letters.push_back(p.letter);
  for (const auto& s : reader_.importSteps) letters.push_back(s.letter);
  // With column A in use, the rows go through the steps and into the tables as they are read, and
  // the letters are checked after the read, in the order the steps and the pick check them.
  std::optional<Excel5Stream> streamed;
  // Two ways through the same steps: when streaming is possible they run while the rows are read;
  // otherwise the code further down keeps the rows in `rows` and applies the import steps one
  // after the other.
  if (Excel5Stream::possible(reader_, letters)) {
    streamed.emplace(ws_, reader_, letters, documents,
                     [&](RowGrouper::Row&& row) { keep(documents, std::move(row)); });
  }
  // std::ref keeps `streamed` itself the object that does the work, so its count of rows left can
  // be asked after the read.
  hx::import::Excel5Rows rows(ws_, book, sheet, letters, progress_,
                              streamed ? hx::import::Excel5Rows::RowStream(std::ref(*streamed))
                                       : hx::import::Excel5Rows::RowStream());
  if (rows.streamed()) {
    for (const ImportStep& s : reader_.importSteps) rows.checkLetter(s.letter);
    if (streamed->rowsLeft() == 0) return false;
    rows.pickSlots(reader_.picks);
    streamed->finish();
    return true;
  }
  GstinStartTest gstinStart(reader_.route.gstinStart);
  for (const ImportStep& s : reader_.importSteps) {
    switch (s.kind) {
      case ImportStepKind::TrimNbsp:
        rows.rewrite(s.letter, import::trimNbspAndBlanks);
        break;
      case ImportStepKind::GstinStart:
        rows.keepRows(s.letter, [&](std::string_view v) { return gstinStart.keep(v); });
        break;
      case ImportStepKind::DropValue:
        rows.keepRows(s.letter, [&s](std::string_view v) { return v != s.text; });
        break;
    }
  }
  if (rows.rowCount() == 0) return false;
  RowProgram program(reader_.rowSteps, reader_.rawFields, reader_.route.gstinStart);
  rows.pickAndAppend(
      ws_, reader_.picks, reader_.rawTable, reader_.rawFields,
      [&program](std::vector<std::string>& v) { return program(v); },
      [&](RowGrouper::Row&& row) { keep(documents, std::move(row)); }, &documents.spentRows());
  return true;
}

void ReaderPipeline::keep(RowGrouper& documents, RowGrouper::Row&& row) {
  // Must precede the move in the next statement, after which the row's values can no longer be
  // relied on.
  if (!reader_.shape.gstinField.empty()) gstins_.add(leadingGstin(row[gstinAt_]));
  documents.add(std::move(row));
}

void ReaderPipeline::checkRowsRead(Workbook& book, int sheet, const RowGrouper& documents) {
  const ShapeChecks& shape = reader_.shape;
  // A sheet of headings only is the no-data case, so the headings are looked at after the read.
  if (reader_.route.route == import::SheetRoute::Csv) checkHeadings(book, sheet, shape);
  if (shape.refuseNoRow && documents.rows() == 0)
    throw import::ShapeRefused(import::noRowMessage(sheetPlace(book, sheet, shape)));
  // Without a GSTIN field keep has counted nothing, so there is nothing to judge the column by.
  if (shape.gstinField.empty()) return;
  const auto refusal =
      import::gstinColumnRefusal(gstins_, sheetPlace(book, sheet, shape), gstinColumn());
  if (refusal) throw import::ShapeRefused(*refusal);
}

// The sheet column the counted GSTIN field is read from: its letter.
std::string ReaderPipeline::gstinColumn() const {
  // The CSV route reads columns by position, so index 1 means "B"; on the Excel-5 route the letter
  // comes from the picks, and the field's name stands in when no pick matches.
  if (reader_.route.route == import::SheetRoute::Csv)
    return sheet::columnLetters(static_cast<int>(gstinAt_));
  for (const auto& p : reader_.picks) {
    if (text::equalsNoCase(p.name, reader_.shape.gstinField)) return std::string(p.letter);
  }
  return reader_.shape.gstinField;
}

// The grouped table from the documents in key order, each with its match key.
void ReaderPipeline::insertDocuments(const RowGrouper& documents) {
  const auto fields = groupedFields(reader_);
  ws_.createTable(reader_.groupedTable, fields);
  std::size_t source = 0, key = 0;
  int keyWidth = 0;
  if (const auto& m = reader_.matchKey) {
    source = import::fieldIndex(fields, m->source);
    key = import::fieldIndex(fields, m->key);
    keyWidth = fields[key].width;
  }
  // Many documents to a statement: one statement per document costs more than its row.
  std::vector<std::string> columns;
  for (const Field& f : fields) columns.push_back(f.name);
  table::WorkingSet::Inserter inserter(ws_, reader_.groupedTable, std::move(columns),
                                       kDocumentsPerStatement);
  documents.forEachGroup(
      [&](std::vector<table::SqlValue>& row) {
        if (const auto& m = reader_.matchKey) {
          // std::get throws if the value is not a string, so the source has to be a text column.
          // Source and key may be the same column: the old value is read before the new one is
          // assigned.
          row[key] = docno::keyFieldValue(std::get<std::string>(row[source]), m->list, keyWidth);
        }
      },
      [&](std::vector<table::SqlValue>& row) { inserter.addValues(row); }, progress_);
  inserter.finish();
}

void ReaderPipeline::makeGridTable() {
  // The record number is the grouped table's rowid, so it links a grid row to its document.
  // Dropped rows leave gaps: with the second of three documents gone, the grid has 1 and 3.
  std::vector<Field> fields{Field::number(workspace::kRecno, 10, 0)};
  const auto grouped = groupedFields(reader_);
  // A list of grid columns sets their order and the spelling of their names; it replaces
  // `notInGrid`, which has an effect only if the list is empty.
  for (const std::string& name : reader_.gridColumns) {
    const auto it = std::find_if(grouped.begin(), grouped.end(),
                                 [&](const Field& f) { return text::equalsNoCase(f.name, name); });
    if (it == grouped.end()) throw std::logic_error(reader_.gridTable + " column " + name);
    fields.push_back(*it);
    fields.back().name = name;
  }
  for (const Field& f : reader_.gridColumns.empty() ? grouped : std::vector<Field>{}) {
    const bool left =
        std::any_of(reader_.notInGrid.begin(), reader_.notInGrid.end(),
                    [&](const std::string& n) { return text::equalsNoCase(n, f.name); });
    if (!left) fields.push_back(f);
  }
  ws_.createTable(reader_.gridTable, fields);
  // The record number is filled from `rowid`, so it is left out of the columns selected by name.
  const std::vector<Field> copied(fields.begin() + 1, fields.end());
  ws_.exec("INSERT INTO " + sqlName(reader_.gridTable) + " (" + sqlNames(fields) +
           ") SELECT rowid, " + sqlNames(copied) + " FROM " + sqlName(reader_.groupedTable) +
           " ORDER BY rowid");
}

}  // namespace hx::readers
