#pragma once
// One record of a DBF table as read: its record number and its values by field.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/dates/dates.h"
#include "common/dbf/dbf_field.h"

namespace hx::dbf {

// A field's value: monostate for a blank N, L or D field (and for Other fields); text for C
// (UTF-8, right-trimmed of blanks); double for N; bool for L; Date for D.
using DbfValue = std::variant<std::monostate, std::string, double, bool, dates::Date>;

// Values to write, by field name (ignoring case); fields not named stay blank.
using DbfValues = std::vector<std::pair<std::string, DbfValue>>;

class DbfRow {
 public:
  DbfRow(std::shared_ptr<const std::vector<DbfField>> fields, int recno,
         std::vector<DbfValue> values)
      : fields_(std::move(fields)), recno_(recno), values_(std::move(values)) {}

  // Record number, 1-based, counting deleted records.
  int recno() const { return recno_; }
  const std::vector<DbfValue>& values() const { return values_; }

  // The value of a field by name (ignoring case); DbfError when there is no such field.
  const DbfValue& operator[](std::string_view field) const;
  // Typed reads; DbfError when the field is of another kind.
  const std::string& text(std::string_view field) const;
  std::optional<double> number(std::string_view field) const;
  bool flag(std::string_view field) const;         // blank reads false
  dates::Date date(std::string_view field) const;  // blank reads as the null Date

 private:
  const DbfValue& typed(std::string_view field, DbfType type) const;
  std::shared_ptr<const std::vector<DbfField>> fields_;
  int recno_ = 0;
  std::vector<DbfValue> values_;
};

// Index of a field by name ignoring case, or -1.
int dbfFieldIndex(const std::vector<DbfField>& fields, std::string_view name);

}  // namespace hx::dbf
