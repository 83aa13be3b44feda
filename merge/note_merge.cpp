#include "merge/note_merge.h"

#include <algorithm>
#include <future>
#include <optional>

#include "common/dbf/dbf_table.h"
#include "common/files/folder_files.h"
#include "common/import/row_grouper.h"
#include "common/import/sheet_import.h"
#include "common/text/ascii_case.h"
#include "merge/month_view.h"

namespace hx::merge {

using dbf::DbfField;
using dbf::dbfFieldIndex;
using dbf::DbfRow;
using dbf::DbfTable;
using dbf::DbfValue;
using dbf::DbfValues;
namespace {

namespace fs = std::filesystem;

// Sums of a month may outgrow the note row's widths; the files keep them whole.
constexpr int kAmountWidth = 15;
constexpr int kRateWidth = 8;

// The working table of one month's notes, one row per note.
constexpr const char* kMonthNotes = "PORTAL";

// One note per distinct line of these, in GSTIN order, then as the notes first appear.
const std::vector<std::string> kNoteKeys{"GSTIN", "SUPP", "invno",  "TYPE",    "date", "rev",
                                         "state", "sta",  "filedt", "FPERIOD", "sta3b"};

// A column of the month's note table and how it comes from the note's rate lines.
struct MonthColumn {
  const char* name;
  import::GroupOp op;
  const char* source;
};

// A value repeated on each rate line counts once: the line of the largest size, sign kept.
constexpr MonthColumn kMonthColumns[] = {
    {"RE", import::GroupOp::Key, "GSTIN"},          {"GSTIN", import::GroupOp::Key, "GSTIN"},
    {"SUPP", import::GroupOp::Key, "SUPP"},         {"INVNO", import::GroupOp::Key, "invno"},
    {"TYPE", import::GroupOp::Key, "TYPE"},         {"DATE", import::GroupOp::Key, "date"},
    {"VALUE", import::GroupOp::Widest, "value"},    {"REV", import::GroupOp::Key, "rev"},
    {"STATE", import::GroupOp::Key, "state"},       {"GST", import::GroupOp::Sum, "gst"},
    {"TAX", import::GroupOp::Sum, "tax"},           {"IGST", import::GroupOp::Sum, "igst"},
    {"SGST", import::GroupOp::Sum, "sgst"},         {"CGST", import::GroupOp::Sum, "cgst"},
    {"CESS", import::GroupOp::Sum, "cess"},         {"STA", import::GroupOp::Key, "sta"},
    {"FILEDT", import::GroupOp::Key, "filedt"},     {"FPERIOD", import::GroupOp::Key, "FPERIOD"},
    {"STA3B", import::GroupOp::Key, "sta3b"},       {"COM", import::GroupOp::Null, ""},
    {"BILL1", import::GroupOp::TrimmedKey, "invno"}};

table::Field monthField(const std::vector<table::Field>& raw, const MonthColumn& c) {
  if (c.op == import::GroupOp::Null) return table::Field::nullableText(c.name, 150);
  table::Field f = raw[import::fieldIndex(raw, c.source)];
  f.name = c.name;
  return f;
}

// The PORTAL fields, as the rate lines' fields give them.
std::vector<table::Field> monthNoteFields(const std::vector<table::Field>& raw) {
  std::vector<table::Field> fields;
  for (const MonthColumn& c : kMonthColumns) fields.push_back(monthField(raw, c));
  return fields;
}

std::vector<std::string> monthNoteColumns() {
  std::vector<std::string> names;
  for (const MonthColumn& c : kMonthColumns) names.emplace_back(c.name);
  return names;
}

// The month's notes, one row each, from the rate lines read off its sheet.
StoredRows foldNotes(const Section& section, const std::vector<std::string>& lines) {
  std::vector<import::GroupColumn> columns;
  for (const MonthColumn& c : kMonthColumns) columns.push_back({c.op, c.source});
  import::RowGrouper notes(sectionFields(section), kNoteKeys, columns);
  notes.orderByLeadingKeys(1);
  for (const std::string& line : lines) notes.add(packedTexts(section, line));
  notes.finish();
  StoredRows rows;
  rows.reserve(notes.groups());
  notes.forEachGroup({},
                     [&](std::vector<table::SqlValue>& row) { rows.push_back(std::move(row)); });
  return rows;
}

constexpr const char* kMonthGridSql =
    "CREATE TABLE aTemp1 AS SELECT rowid AS recno, GSTIN, SUPP, INVNO, TYPE, DATE, VALUE, REV,"
    " GST, TAX, IGST, SGST, CGST, CESS, STA, FILEDT, FPERIOD, STA3B, COM, BILL1, STATE"
    " FROM PORTAL ORDER BY rowid";

constexpr const char* kJoinGridSql =
    "CREATE TABLE aTemp1 AS SELECT rowid AS recno, GSTIN, SUPP, INVNO, TYPE, DATE, VALUE, REV,"
    " GST, TAX, IGST, SGST, CGST, CESS, STA, FILEDT, FPERIOD, STA3B, DTYPE, COM, BILL1, STATE"
    " FROM CRDR ORDER BY rowid";

bool isAmount(const std::string& name) {
  for (const char* a : {"VALUE", "GST", "TAX", "IGST", "SGST", "CGST", "CESS"})
    if (text::equalsNoCase(name, a)) return true;
  return false;
}

// The fields of a table made by SQL, typed by name, so the grid reads amounts as amounts.
void describeByName(table::WorkingSet& ws, const std::string& table) {
  std::vector<table::Field> fields;
  for (const std::string& c : ws.columns(table)) {
    if (c == "recno") {
      fields.push_back(table::Field::number(c, 10, 0));
    } else {
      fields.push_back(isAmount(c) ? table::Field::number(c, kAmountWidth, 2)
                                   : table::Field::text(c, 150));
    }
  }
  ws.describe(table, fields);
}

void replaceGrid(table::WorkingSet& ws, const char* sql) {
  ws.exec(std::string("DROP TABLE IF EXISTS ") + kGridTable);
  ws.exec(sql);
  describeByName(ws, kGridTable);
}

DbfField dbfFieldOf(const table::Field& f) {
  if (f.type != table::FieldType::Number) return DbfField::text(f.name, f.width);
  return DbfField::number(f.name, f.name == "gst" ? kRateWidth : kAmountWidth, 2);
}

// The file a table of this name is written to: the one already there, letter case aside.
fs::path tableFile(const fs::path& folder, const std::string& fileName) {
  return files::findNoCase(folder, fileName).value_or(folder / fileName);
}

// A Month table's value as the note row field stores it.
table::SqlValue storedOf(const DbfValue& v, const table::Field& f) {
  if (f.type == table::FieldType::Number) {
    if (const auto* d = std::get_if<double>(&v)) return table::Money::fromDouble(*d).paise();
    return std::int64_t{0};
  }
  if (const auto* s = std::get_if<std::string>(&v)) return table::WorkingSet::fitText(*s, f.width);
  if (f.nullable) return std::monostate{};
  return std::string();
}

// The note date as a sort key: yyyymmdd, or none when it reads as no date.
std::optional<int> dateKey(const table::SqlValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return std::nullopt;
  const auto d = dates::parseDmy(*s);
  if (!d) return std::nullopt;
  return d->year * 10000 + d->month * 100 + d->day;
}

struct Joined {
  std::optional<int> date;
  std::vector<table::SqlValue> values;
};

// The rows of one Month table in the note row layout.
std::vector<Joined> monthRows(const fs::path& file, const std::vector<table::Field>& fields,
                              int dateAt) {
  std::vector<Joined> out;
  const DbfTable table = DbfTable::open(file, DbfTable::Access::ReadOnly);
  std::vector<int> source;
  for (const table::Field& f : fields) source.push_back(dbfFieldIndex(table.fields(), f.name));
  for (const DbfRow& row : table.rows()) {
    Joined j;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const DbfValue empty;
      const int at = source[i];
      j.values.push_back(
          storedOf(at < 0 ? empty : row.values()[static_cast<std::size_t>(at)], fields[i]));
    }
    j.date = dateKey(j.values[static_cast<std::size_t>(dateAt)]);
    out.push_back(std::move(j));
  }
  return out;
}

// The rows of the months' Month tables, each file read on a worker of its own, in month order.
std::vector<Joined> joinedRows(const fs::path& workingFolder, const std::string& gstin,
                               const std::vector<std::string>& keys,
                               const std::vector<table::Field>& fields, int dateAt,
                               std::vector<bool>& found) {
  std::vector<std::future<std::vector<Joined>>> reads;
  for (const std::string& key : keys) {
    const auto file = files::findNoCase(workingFolder, monthTableFile(gstin, key));
    found.push_back(file.has_value());
    if (file) reads.push_back(std::async(std::launch::async, monthRows, *file, fields, dateAt));
  }
  std::vector<Joined> rows;
  for (auto& read : reads) {
    std::vector<Joined> month = read.get();
    std::ranges::move(month, std::back_inserter(rows));
  }
  return rows;
}

}  // namespace

std::vector<DbfField> monthTableFields() {
  const auto t = [](const char* n, int w) { return DbfField::text(n, w); };
  const auto n = [](const char* name) { return DbfField::number(name, kAmountWidth, 2); };
  return {t("RE", 20),     t("GSTIN", 20),
          t("SUPP", 50),   t("INVNO", 25),
          t("TYPE", 1),    t("DATE", 20),
          n("VALUE"),      t("REV", 1),
          t("STATE", 30),  DbfField::number("GST", kRateWidth, 2),
          n("TAX"),        n("IGST"),
          n("SGST"),       n("CGST"),
          n("CESS"),       t("STA", 10),
          t("FILEDT", 20), t("FPERIOD", 15),
          t("STA3B", 5),   t("COM", 150),
          t("BILL1", 25)};
}

std::vector<table::Field> noteRowFields() {
  const auto t = [](const char* n, int w) { return table::Field::text(n, w); };
  const auto n = [](const char* name, int w) { return table::Field::number(name, w, 2); };
  return {t("GSTIN", 20),
          t("SUPP", 50),
          t("invno", 25),
          t("TYPE", 1),
          t("days", 20),
          t("date", 20),
          n("value", 12),
          t("state", 30),
          t("rev", 1),
          n("gst", 5),
          n("tax", 12),
          n("igst", 10),
          n("cgst", 10),
          n("sgst", 10),
          n("cess", 10),
          t("sta", 10),
          t("filedt", 20),
          t("FPERIOD", 15),
          t("sta3b", 5),
          t("amend", 12),
          t("timeAmnd", 12),
          t("cncldt", 20),
          t("dtype", 40),
          t("bill1", 25),
          table::Field::nullableText("com", 150)};
}

bool hasMonthTable(const fs::path& workingFolder, const std::string& gstin,
                   const std::string& key) {
  return files::findNoCase(workingFolder, monthTableFile(gstin, key)).has_value();
}

PreparedNoteMonth prepareNoteMonth(const MergeLayout& layout, const fs::path& workbook,
                                   const fs::path& workingFolder, const std::string& gstin,
                                   const std::string& key) {
  const Section& notes = layout.sections.front();
  PreparedNoteMonth month;
  try {
    auto book = sheet::Workbook::open(workbook.string());
    month.read = readSection(notes, *book);
  } catch (const std::exception& e) {
    month.read = {.status = ReadStatus::Failed, .error = e.what(), .rows = {}};
  }
  if (month.read.status != ReadStatus::Read) return month;
  try {
    month.notes = foldNotes(notes, month.read.rows);
    month.file.emplace(month.notes, monthNoteColumns(), monthTableFields(),
                       tableFile(workingFolder, monthTableFile(gstin, key)));
  } catch (const std::exception& e) {
    month.error = e.what();
  }
  return month;
}

NoteMonth storeNoteMonth(table::WorkingSet& ws, const MergeLayout& layout,
                         PreparedNoteMonth&& month) {
  const Section& notes = layout.sections.front();
  const SectionRows& read = month.read;
  if (read.status != ReadStatus::Read)
    return {.status = read.status, .notes = 0, .error = read.error};
  if (!month.file) return {.status = ReadStatus::Failed, .notes = 0, .error = month.error};
  try {
    table::Transaction t(ws);
    ws.dropTable(notes.table);
    createSectionTable(ws, notes);
    const MonthRead appended = appendRows(ws, notes, read);
    if (appended.status == ReadStatus::Failed) throw table::TableError(appended.error);
    ws.createTable(kMonthNotes, monthNoteFields(sectionFields(notes)));
    table::WorkingSet::Inserter inserter(ws, kMonthNotes);
    for (const auto& note : month.notes) inserter.addValues(note);
    inserter.finish();
    describeByName(ws, kMonthNotes);
    month.file->commit();
    replaceGrid(ws, kMonthGridSql);
    t.commit();
    return {.status = ReadStatus::Read,
            .notes = static_cast<std::int64_t>(month.notes.size()),
            .error = {},
            .blankKey = read.blankKey,
            .unrecognised = read.unrecognised};
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .notes = 0, .error = e.what()};
  }
}

NoteMonth gstr2a_crdr(table::WorkingSet& ws, const MergeLayout& layout, const fs::path& workbook,
                      const fs::path& workingFolder, const std::string& gstin,
                      const std::string& key) {
  return storeNoteMonth(ws, layout, prepareNoteMonth(layout, workbook, workingFolder, gstin, key));
}

JoinResult combine(table::WorkingSet& ws, const fs::path& workingFolder, const std::string& gstin,
                   const std::vector<std::string>& keys) {
  const std::vector<table::Field> fields = noteRowFields();
  const int dateAt = 5;
  JoinResult result;
  std::vector<Joined> joined = joinedRows(workingFolder, gstin, keys, fields, dateAt, result.found);
  // In date order; rows of one day, and rows whose date reads as none (last), as appended.
  std::ranges::stable_sort(joined, [](const Joined& a, const Joined& b) {
    return a.date.value_or(99999999) < b.date.value_or(99999999);
  });
  StoredRows rows;
  rows.reserve(joined.size());
  for (Joined& j : joined) rows.push_back(std::move(j.values));

  std::vector<DbfField> fileFields;
  std::vector<std::string> columns;
  for (const table::Field& f : fields) {
    fileFields.push_back(dbfFieldOf(f));
    columns.push_back(f.name);
  }
  // CRDR.dbf is written beside the working table's inserts and put in place with them.
  const fs::path target = tableFile(workingFolder, std::string(kNoteTable) + ".dbf");
  auto file = std::async(std::launch::async,
                         [&] { return TableFileWrite(rows, columns, fileFields, target); });
  table::Transaction t(ws);
  ws.dropTable(kNoteTable);
  ws.createTable(kNoteTable, fields);
  table::WorkingSet::Inserter inserter(ws, kNoteTable);
  for (const auto& row : rows) inserter.addValues(row);
  inserter.finish();
  replaceGrid(ws, kJoinGridSql);
  file.get().commit();
  t.commit();
  result.rows = static_cast<std::int64_t>(rows.size());
  return result;
}

}  // namespace hx::merge
