#include "merge/note_merge.h"

#include <algorithm>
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

// A stored raw row as the texts the grouper reads: amounts as their rupees.
std::vector<std::string> rowTexts(const std::vector<table::Field>& raw, const table::Row& r) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const int at = static_cast<int>(i);
    texts.push_back(raw[i].type == table::FieldType::Number
                        ? table::Money::fromPaise(r.integer(at)).format(raw[i].decimals)
                        : r.text(at));
  }
  return texts;
}

// The month's notes, one row each, from the rate lines of `rawTable`.
void foldNotes(table::WorkingSet& ws, const std::string& rawTable) {
  const std::vector<table::Field> raw = ws.fields(rawTable);
  std::vector<import::GroupColumn> columns;
  std::vector<table::Field> fields;
  for (const MonthColumn& c : kMonthColumns) {
    columns.push_back({c.op, c.source});
    fields.push_back(monthField(raw, c));
  }
  import::RowGrouper notes(raw, kNoteKeys, columns);
  notes.orderByLeadingKeys(1);
  ws.query("SELECT * FROM " + table::WorkingSet::quote(rawTable) + " ORDER BY rowid", {},
           [&](const table::Row& r) {
             notes.add(rowTexts(raw, r));
             return true;
           });
  notes.finish();
  ws.createTable(kMonthNotes, fields);
  table::WorkingSet::Inserter inserter(ws, kMonthNotes);
  notes.forEachGroup({}, [&](std::vector<table::SqlValue>& row) { inserter.addValues(row); });
  inserter.finish();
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

// Widens each text field to the bytes the longest value of its column takes: a width counts
// characters, and in UTF-8 one character takes up to four bytes. `into`: the field per column.
void fitWidths(const table::WorkingSet& ws, const std::string& table,
               const std::vector<std::string>& columns, const std::vector<int>& into,
               std::vector<DbfField>& fields) {
  constexpr int kMostBytes = 254;  // the widest text field a DBF file holds
  std::string sql;
  std::vector<int> measured;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (into[c] < 0 || fields[static_cast<std::size_t>(into[c])].type != dbf::DbfType::Character)
      continue;
    sql += std::string(sql.empty() ? "SELECT " : ", ") + "max(length(CAST(" +
           table::WorkingSet::quote(columns[c]) + " AS BLOB)))";
    measured.push_back(into[c]);
  }
  if (measured.empty()) return;
  ws.query(sql + " FROM " + table::WorkingSet::quote(table), {}, [&](const table::Row& r) {
    for (std::size_t i = 0; i < measured.size(); ++i) {
      DbfField& f = fields[static_cast<std::size_t>(measured[i])];
      const int bytes =
          r.isNull(static_cast<int>(i)) ? 0 : static_cast<int>(r.integer(static_cast<int>(i)));
      f.width = std::min(kMostBytes, std::max(f.width, bytes));
    }
    return false;
  });
}

// Writes the rows of `table` (in rowid order) as the UTF-8 table file `target`, so every text
// of the month's workbook is kept; beside it first and then put in place, so a failure leaves
// the earlier file whole. Fields are filled by name.
void writeDbf(const table::WorkingSet& ws, const std::string& table, std::vector<DbfField> fields,
              const fs::path& target) {
  const std::vector<std::string> columns = ws.columns(table);
  std::vector<int> into;
  for (const std::string& c : columns) into.push_back(dbfFieldIndex(fields, c));
  fitWidths(ws, table, columns, into, fields);
  const fs::path partial = target.parent_path() / ("~" + target.filename().string() + ".part");
  try {
    {
      DbfTable file = DbfTable::create(partial, fields, dbf::CodePage::utf8());
      DbfTable::Appender appender(file);
      std::vector<DbfValue> values(fields.size());
      ws.query("SELECT * FROM " + table::WorkingSet::quote(table) + " ORDER BY rowid", {},
               [&](const table::Row& r) {
                 std::ranges::fill(values, DbfValue());
                 for (int i = 0; i < r.columnCount(); ++i) {
                   const int at = into[static_cast<std::size_t>(i)];
                   if (at < 0 || r.isNull(i)) continue;
                   auto& value = values[static_cast<std::size_t>(at)];
                   if (fields[static_cast<std::size_t>(at)].type == dbf::DbfType::Numeric) {
                     value = r.money(i).toDouble();
                   } else {
                     value = r.text(i);
                   }
                 }
                 appender.add(values);
                 return true;
               });
      appender.finish();
    }
    fs::rename(partial, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
}

// The file a table of this name is written to: the one already there, letter case aside.
fs::path tableFile(const fs::path& folder, const std::string& fileName) {
  return files::findNoCase(folder, fileName).value_or(folder / fileName);
}

table::CellValue cellOf(const DbfValue& v, const table::Field& f) {
  if (f.type == table::FieldType::Number) {
    if (const auto* d = std::get_if<double>(&v)) return table::Money::fromDouble(*d);
    return table::Money();
  }
  if (const auto* s = std::get_if<std::string>(&v)) return table::WorkingSet::fitText(*s, f.width);
  if (f.nullable) return std::monostate{};
  return std::string();
}

// The note date as a sort key: yyyymmdd, or none when it reads as no date.
std::optional<int> dateKey(const table::CellValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return std::nullopt;
  const auto d = dates::parseDmy(*s);
  if (!d) return std::nullopt;
  return d->year * 10000 + d->month * 100 + d->day;
}

struct Joined {
  std::optional<int> date;
  std::vector<table::CellValue> values;
};

// The rows of one Month table in the note row layout.
void appendMonth(const fs::path& file, const std::vector<table::Field>& fields, int dateAt,
                 std::vector<Joined>& out) {
  const DbfTable table = DbfTable::open(file, DbfTable::Access::ReadOnly);
  std::vector<int> source;
  for (const table::Field& f : fields) source.push_back(dbfFieldIndex(table.fields(), f.name));
  for (const DbfRow& row : table.rows()) {
    Joined j;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const DbfValue empty;
      const int at = source[i];
      j.values.push_back(
          cellOf(at < 0 ? empty : row.values()[static_cast<std::size_t>(at)], fields[i]));
    }
    j.date = dateKey(j.values[static_cast<std::size_t>(dateAt)]);
    out.push_back(std::move(j));
  }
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

NoteMonth gstr2a_crdr(table::WorkingSet& ws, const MergeLayout& layout, const fs::path& workbook,
                      const fs::path& workingFolder, const std::string& gstin,
                      const std::string& key) {
  const Section& notes = layout.sections.front();
  const fs::path target = tableFile(workingFolder, monthTableFile(gstin, key));
  SectionRows read;
  try {
    auto book = sheet::Workbook::open(workbook.string());
    read = readSection(notes, *book);
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .notes = 0, .error = e.what()};
  }
  if (read.status != ReadStatus::Read)
    return {.status = read.status, .notes = 0, .error = read.error};
  try {
    table::Transaction t(ws);
    ws.dropTable(notes.table);
    createSectionTable(ws, notes);
    const MonthRead appended = appendRows(ws, notes, read);
    if (appended.status == ReadStatus::Failed) throw table::TableError(appended.error);
    foldNotes(ws, notes.table);
    describeByName(ws, kMonthNotes);
    writeDbf(ws, kMonthNotes, monthTableFields(), target);
    replaceGrid(ws, kMonthGridSql);
    t.commit();
    return {.status = ReadStatus::Read,
            .notes = ws.rowCount(kMonthNotes),
            .error = {},
            .blankKey = read.blankKey,
            .unrecognised = read.unrecognised};
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .notes = 0, .error = e.what()};
  }
}

JoinResult combine(table::WorkingSet& ws, const fs::path& workingFolder, const std::string& gstin,
                   const std::vector<std::string>& keys) {
  const std::vector<table::Field> fields = noteRowFields();
  const int dateAt = 5;
  JoinResult result;
  std::vector<Joined> rows;
  for (const std::string& key : keys) {
    const auto file = files::findNoCase(workingFolder, monthTableFile(gstin, key));
    result.found.push_back(file.has_value());
    if (file) appendMonth(*file, fields, dateAt, rows);
  }
  // In date order; rows of one day, and rows whose date reads as none (last), as appended.
  std::ranges::stable_sort(rows, [](const Joined& a, const Joined& b) {
    return a.date.value_or(99999999) < b.date.value_or(99999999);
  });

  std::vector<DbfField> fileFields;
  for (const table::Field& f : fields) fileFields.push_back(dbfFieldOf(f));
  table::Transaction t(ws);
  ws.dropTable(kNoteTable);
  ws.createTable(kNoteTable, fields);
  table::WorkingSet::Inserter inserter(ws, kNoteTable);
  for (const Joined& j : rows) inserter.add(j.values);
  inserter.finish();
  writeDbf(ws, kNoteTable, fileFields, tableFile(workingFolder, std::string(kNoteTable) + ".dbf"));
  replaceGrid(ws, kJoinGridSql);
  t.commit();
  result.rows = static_cast<std::int64_t>(rows.size());
  return result;
}

}  // namespace hx::merge
