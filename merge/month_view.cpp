/*
 * Copies one month's dBase table from the working folder into the grid table, or deletes its file.
 * Showing and deleting both take the file name from monthTableFile, which refuses a name that
 * isMonthTableName rejects, and both look it up regardless of letter case. The rows are read and
 * converted in memory first; the working set is touched only once there is something to show, so
 * Missing and NoRows leave the earlier grid as it was.
 */
#include "merge/month_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/dbf/dbf_table.h"
#include "common/files/folder_files.h"
#include "merge/gstin.h"

namespace hx::merge {

using dbf::dbfFieldIndex;
using dbf::DbfRow;
using dbf::DbfTable;
using dbf::DbfValue;
namespace {

namespace fs = std::filesystem;

// The amount flag picks both the column type and the converter, so the two stay in step.
struct ViewField {
  const char* name;
  bool amount;
};

// The fields of the month view, after the record number.
constexpr ViewField kViewFields[] = {
    {"gstin", false},   {"supp", false},  {"invno", false}, {"type", false},     {"date", false},
    {"value", true},    {"rev", false},   {"gst", true},    {"tax", true},       {"igst", true},
    {"cgst", true},     {"sgst", true},   {"cess", true},   {"sta", false},      {"filedt", false},
    {"fperiod", false}, {"sta3b", false}, {"amend", false}, {"timeamnd", false}, {"cncldt", false},
    {"com", false},     {"bill1", false}, {"state", false}};

// Numbers are shown with two decimals, so 5 reads 5.00; a null date gives empty text.
std::string textOf(const DbfValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* d = std::get_if<double>(&v)) return table::Money::fromDouble(*d).format(2);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "T" : "F";
  if (const auto* date = std::get_if<dates::Date>(&v))
    return date->isNull() ? "" : dates::formatDmy(*date);
  return {};
}

table::Money amountOf(const DbfValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return table::Money::fromDouble(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return table::Money::parseOrZero(*s);
  return table::Money();
}

}  // namespace

std::string monthTableName(const std::string& gstin, const std::string& key) {
  return gstin + "_" + key;
}

// The minimum of 17 characters keeps name[15] and substr(16) within the name. With a 15-character
// GSTIN, "_04", "_042024" and "_Combine" pass, while "_0424" fails on its four digits.
bool isMonthTableName(std::string_view name) {
  if (name.size() < 17 || name[15] != '_' || !isGstin(name.substr(0, 15))) return false;
  const std::string_view key = name.substr(16);
  const bool digits = std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
  return (digits && (key.size() == 2 || key.size() == 6)) || key == "Combine";
}

// Throws before any look-up, so a GSTIN or key holding path characters never reaches the folder
// search or the removal.
std::string monthTableFile(const std::string& gstin, const std::string& key) {
  const std::string name = monthTableName(gstin, key);
  if (!isMonthTableName(name)) throw std::invalid_argument("No month table is named " + name);
  return name + ".dbf";
}

MonthView showMonthTable(table::WorkingSet& ws, const fs::path& workingFolder,
                         const std::string& gstin, const std::string& key) {
  const auto path = files::findNoCase(workingFolder, monthTableFile(gstin, key));
  if (!path) return MonthView::Missing;
  const DbfTable table = DbfTable::open(*path, DbfTable::Access::ReadOnly);
  const std::vector<DbfRow> rows = table.rows();
  if (rows.empty()) return MonthView::NoRows;

  // The column order must match the value rows built below: the record number, then kViewFields in
  // sequence.
  std::vector<table::Field> fields{table::Field::number("recno", 10, 0)};
  for (const ViewField& f : kViewFields)
    fields.push_back(f.amount ? table::Field::number(f.name, 15, 2)
                              : table::Field::text(f.name, 150));
  std::vector<int> source;
  // A field the file lacks has a negative index here; its cells are then converted from a default
  // value.
  for (const ViewField& f : kViewFields) source.push_back(dbfFieldIndex(table.fields(), f.name));

  std::vector<std::vector<table::CellValue>> values;
  for (const DbfRow& row : rows) {
    std::vector<table::CellValue> v{static_cast<std::int64_t>(row.recno())};
    for (std::size_t i = 0; i < source.size(); ++i) {
      const DbfValue empty;
      const DbfValue& cell =
          source[i] < 0 ? empty : row.values()[static_cast<std::size_t>(source[i])];
      if (kViewFields[i].amount) {
        v.emplace_back(amountOf(cell));
      } else {
        v.emplace_back(textOf(cell));
      }
    }
    values.push_back(std::move(v));
  }
  table::Transaction t(ws);
  ws.createTable("monthview", fields);
  ws.insert("monthview", values);
  ws.exec(std::string("DROP TABLE IF EXISTS ") + kGridTable);
  // Rows are sorted by GSTIN, but recno keeps the number from the file, so the first column need
  // not ascend.
  ws.exec(std::string("CREATE TABLE ") + kGridTable + " AS SELECT * FROM monthview ORDER BY gstin");
  ws.describe(kGridTable, fields);
  ws.dropTable("monthview");
  t.commit();
  return MonthView::Shown;
}

bool deleteMonthTable(const fs::path& workingFolder, const std::string& gstin,
                      const std::string& key) {
  const auto path = files::findNoCase(workingFolder, monthTableFile(gstin, key));
  if (!path) return false;
  // A failed removal throws, so false means only that no file was found.
  fs::remove(*path);
  return true;
}

}  // namespace hx::merge
