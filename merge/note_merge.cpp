#include "merge/note_merge.h"

#include <algorithm>
#include <optional>

#include "common/dbf/dbf_table.h"
#include "common/files/folder_files.h"
#include "common/import/row_grouper.h"
#include "common/import/sheet_import.h"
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

Field monthField(const std::vector<Field>& raw, const MonthColumn& c) {
  if (c.op == import::GroupOp::Null) return Field::nullableText(c.name, 150);
  Field f = raw[import::fieldIndex(raw, c.source)];
  f.name = c.name;
  return f;
}

// A stored raw row as the texts the grouper reads: amounts as their rupees.
std::vector<std::string> rowTexts(const std::vector<Field>& raw, const Row& r) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const int at = static_cast<int>(i);
    texts.push_back(raw[i].type == FieldType::Number
                        ? Money::fromPaise(r.integer(at)).format(raw[i].decimals)
                        : r.text(at));
  }
  return texts;
}

// The month's notes, one row each, from the rate lines of `rawTable`.
void foldNotes(WorkingSet& ws, const std::string& rawTable) {
  const std::vector<Field> raw = ws.fields(rawTable);
  std::vector<import::GroupColumn> columns;
  std::vector<Field> fields;
  for (const MonthColumn& c : kMonthColumns) {
    columns.push_back({c.op, c.source});
    fields.push_back(monthField(raw, c));
  }
  import::RowGrouper notes(raw, kNoteKeys, columns);
  notes.orderByLeadingKeys(1);
  ws.query("SELECT * FROM " + WorkingSet::quote(rawTable) + " ORDER BY rowid", {},
           [&](const Row& r) {
             notes.add(rowTexts(raw, r));
             return true;
           });
  notes.finish();
  ws.createTable(kMonthNotes, fields);
  WorkingSet::Inserter inserter(ws, kMonthNotes);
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
    if (name.size() == std::string_view(a).size() &&
        std::equal(name.begin(), name.end(), a,
                   [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == y; }))
      return true;
  return false;
}

// The fields of a table made by SQL, typed by name, so the grid reads amounts as amounts.
void describeByName(WorkingSet& ws, const std::string& table) {
  std::vector<Field> fields;
  for (const std::string& c : ws.columns(table)) {
    if (c == "recno") {
      fields.push_back(Field::number(c, 10, 0));
    } else {
      fields.push_back(isAmount(c) ? Field::number(c, kAmountWidth, 2) : Field::text(c, 150));
    }
  }
  ws.describe(table, fields);
}

void replaceGrid(WorkingSet& ws, const char* sql) {
  ws.exec(std::string("DROP TABLE IF EXISTS ") + kGridTable);
  ws.exec(sql);
  describeByName(ws, kGridTable);
}

DbfField dbfFieldOf(const Field& f) {
  if (f.type != FieldType::Number) return DbfField::text(f.name, f.width);
  return DbfField::number(f.name, f.name == "gst" ? kRateWidth : kAmountWidth, 2);
}

// Writes `rows` of `ws` (a query) as the table file `target`, beside it first and then put in
// place, so a failure leaves the earlier file whole. Fields are copied by name.
void writeDbf(const WorkingSet& ws, const std::string& query, const std::vector<DbfField>& fields,
              const fs::path& target) {
  const fs::path partial = target.parent_path() / ("~" + target.filename().string() + ".part");
  try {
    {
      DbfTable file = DbfTable::create(partial, fields);
      ws.query(query, {}, [&](const Row& r) {
        DbfValues values;
        for (int i = 0; i < r.columnCount(); ++i) {
          const int at = dbfFieldIndex(fields, r.name(i));
          if (at < 0 || r.isNull(i)) continue;
          const DbfField& f = fields[static_cast<std::size_t>(at)];
          if (f.type == dbf::DbfType::Numeric) {
            values.emplace_back(f.name, r.money(i).toDouble());
          } else {
            values.emplace_back(f.name, r.text(i));
          }
        }
        file.append(values);
        return true;
      });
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

CellValue cellOf(const DbfValue& v, const Field& f) {
  if (f.type == FieldType::Number) {
    if (const auto* d = std::get_if<double>(&v)) return Money::fromDouble(*d);
    return Money();
  }
  if (const auto* s = std::get_if<std::string>(&v)) return WorkingSet::fitText(*s, f.width);
  if (f.nullable) return std::monostate{};
  return std::string();
}

// The note date as a sort key: yyyymmdd, or none when it reads as no date.
std::optional<int> dateKey(const CellValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return std::nullopt;
  const auto d = parseDmy(*s);
  if (!d) return std::nullopt;
  return d->year * 10000 + d->month * 100 + d->day;
}

struct Joined {
  std::optional<int> date;
  std::vector<CellValue> values;
};

// The rows of one Month table in the note row layout.
void appendMonth(const fs::path& file, const std::vector<Field>& fields, int dateAt,
                 std::vector<Joined>& out) {
  const DbfTable table = DbfTable::open(file, DbfTable::Access::ReadOnly);
  std::vector<int> source;
  for (const Field& f : fields) source.push_back(dbfFieldIndex(table.fields(), f.name));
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

std::vector<Field> noteRowFields() {
  const auto t = [](const char* n, int w) { return Field::text(n, w); };
  const auto n = [](const char* name, int w) { return Field::number(name, w, 2); };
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
          Field::nullableText("com", 150)};
}

bool hasMonthTable(const fs::path& workingFolder, const std::string& gstin,
                   const std::string& key) {
  return files::findNoCase(workingFolder, monthTableFile(gstin, key)).has_value();
}

NoteMonth gstr2a_crdr(WorkingSet& ws, const MergeLayout& layout, const fs::path& workbook,
                      const fs::path& workingFolder, const std::string& gstin,
                      const std::string& key) {
  const Section& notes = layout.sections.front();
  const fs::path target = tableFile(workingFolder, monthTableFile(gstin, key));
  SectionRows read;
  try {
    auto book = Workbook::open(workbook.string());
    read = readSection(notes, *book);
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .notes = 0, .error = e.what()};
  }
  if (read.status != ReadStatus::Read)
    return {.status = read.status, .notes = 0, .error = read.error};
  try {
    Transaction t(ws);
    ws.dropTable(notes.table);
    createSectionTable(ws, notes);
    const MonthRead appended = appendRows(ws, notes, read);
    if (appended.status == ReadStatus::Failed) throw table::TableError(appended.error);
    foldNotes(ws, notes.table);
    describeByName(ws, kMonthNotes);
    writeDbf(ws, "SELECT * FROM PORTAL ORDER BY rowid", monthTableFields(), target);
    replaceGrid(ws, kMonthGridSql);
    t.commit();
    return {.status = ReadStatus::Read, .notes = ws.rowCount(kMonthNotes), .error = {}};
  } catch (const std::exception& e) {
    return {.status = ReadStatus::Failed, .notes = 0, .error = e.what()};
  }
}

JoinResult combine(WorkingSet& ws, const fs::path& workingFolder, const std::string& gstin,
                   const std::vector<std::string>& keys) {
  const std::vector<Field> fields = noteRowFields();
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
  for (const Field& f : fields) fileFields.push_back(dbfFieldOf(f));
  Transaction t(ws);
  ws.dropTable(kNoteTable);
  ws.createTable(kNoteTable, fields);
  WorkingSet::Inserter inserter(ws, kNoteTable);
  for (const Joined& j : rows) inserter.add(j.values);
  inserter.finish();
  writeDbf(ws, "SELECT * FROM CRDR ORDER BY rowid", fileFields,
           tableFile(workingFolder, std::string(kNoteTable) + ".dbf"));
  replaceGrid(ws, kJoinGridSql);
  t.commit();
  result.rows = static_cast<std::int64_t>(rows.size());
  return result;
}

}  // namespace hx::merge
