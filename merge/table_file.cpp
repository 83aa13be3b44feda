/*
 * Stores rows held in memory as a DBF table in two steps: the constructor writes a partial file
 * beside the target, and commit() renames it over the target. Column names are first matched to
 * field positions, text widths are then fitted to the data, and the rows are written last, because
 * the table is created with the final widths. partial_ carries the ownership: while it holds a
 * path, the object must remove that file, and an empty path means there is nothing left to do.
 */
#include "merge/table_file.h"

#include <algorithm>
#include <system_error>

#include "common/dbf/dbf_table.h"

namespace hx::merge {

using dbf::DbfField;
using dbf::DbfValue;
namespace fs = std::filesystem;

namespace {

// The text SQLite gives back for a stored value.
std::string storedText(const table::SqlValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  return {};
}

// A double loses its fraction toward zero (12.9 gives 12); text and NULL give 0.
std::int64_t storedInteger(const table::SqlValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}

std::size_t storedBytes(const table::SqlValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return s->size();
  if (std::holds_alternative<std::monostate>(v)) return 0;
  return storedText(v).size();
}

// Widens each text field to the bytes the longest value of its column takes: a width counts
// characters, and in UTF-8 one character takes up to four bytes.
void fitWidths(const StoredRows& rows, const std::vector<int>& into,
               std::vector<DbfField>& fields) {
  constexpr std::size_t kMostBytes = 254;  // the widest text field a DBF file holds
  std::vector<std::size_t> widest(into.size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < into.size() && c < row.size(); ++c)
      widest[c] = std::max(widest[c], storedBytes(row[c]));
  for (std::size_t c = 0; c < into.size(); ++c) {
    if (into[c] < 0) continue;
    DbfField& f = fields[static_cast<std::size_t>(into[c])];
    if (f.type != dbf::DbfType::Character) continue;
    // Widths only grow: a field of 15 whose longest value takes 40 bytes becomes 40, and one of 50
    // stays 50.
    f.width = static_cast<int>(
        std::min(kMostBytes, std::max(static_cast<std::size_t>(f.width), widest[c])));
  }
}

void writeRows(const fs::path& file, const StoredRows& rows, const std::vector<int>& into,
               const std::vector<DbfField>& fields) {
  dbf::DbfTable table = dbf::DbfTable::create(file, fields, dbf::CodePage::utf8());
  dbf::DbfTable::Appender appender(table);
  std::vector<DbfValue> values(fields.size());
  for (const auto& row : rows) {
    // The buffer is reused for each row, so without this a NULL would repeat the value of the row
    // before.
    std::ranges::fill(values, DbfValue());
    for (std::size_t c = 0; c < row.size() && c < into.size(); ++c) {
      const int at = into[c];
      if (at < 0 || std::holds_alternative<std::monostate>(row[c])) continue;
      auto& value = values[static_cast<std::size_t>(at)];
      if (fields[static_cast<std::size_t>(at)].type == dbf::DbfType::Numeric) {
        value = table::Money::fromPaise(storedInteger(row[c])).toDouble();
      } else {
        value = storedText(row[c]);
      }
    }
    appender.add(values);
  }
  appender.finish();
}

}  // namespace

// partial_ must stay declared before target_: its name is built from `target` before that is moved
// away. A target a.dbf is written as ~a.dbf.part.
TableFileWrite::TableFileWrite(const StoredRows& rows, const std::vector<std::string>& columns,
                               std::vector<DbfField> fields, fs::path target)
    : partial_(target.parent_path() / ("~" + target.filename().string() + ".part")),
      target_(std::move(target)) {
  std::vector<int> into;
  for (const std::string& c : columns) into.push_back(dbf::dbfFieldIndex(fields, c));
  fitWidths(rows, into, fields);
  try {
    writeRows(partial_, rows, into, fields);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the partial file is removed here; the
    // error code keeps a failed removal from hiding the first cause.
    std::error_code ignored;
    fs::remove(partial_, ignored);
    throw;
  }
}

TableFileWrite::TableFileWrite(TableFileWrite&& other) noexcept
    : partial_(std::move(other.partial_)), target_(std::move(other.target_)) {
  // A moved-from path has no guaranteed content; clearing it keeps the old object from deleting
  // the new one's file.
  other.partial_.clear();
}

TableFileWrite::~TableFileWrite() {
  if (partial_.empty()) return;
  std::error_code ignored;
  fs::remove(partial_, ignored);
}

void TableFileWrite::commit() {
  // Cleared only after the rename: if that throws, the destructor still removes the partial file.
  fs::rename(partial_, target_);
  partial_.clear();
}

}  // namespace hx::merge
