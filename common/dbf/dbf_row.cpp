/*
 * Looks up a record's values by field name, ignoring case, and checks the kind asked for, so that
 * a wrong name or kind raises DbfError while a blank value has a defined result in each typed
 * read.
 */
#include "common/dbf/dbf_row.h"

#include <cctype>

#include "common/dbf/dbf_error.h"
#include "common/text/ascii_case.h"

namespace hx::dbf {

int dbfFieldIndex(const std::vector<DbfField>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The first match wins; the position also indexes the row's values, which run parallel to the
    // fields.
    if (text::equalsNoCase(fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

const DbfValue& DbfRow::operator[](std::string_view field) const {
  const int i = dbfFieldIndex(*fields_, field);
  if (i < 0) throw DbfError("The table has no field " + std::string(field) + ".");
  return values_[static_cast<std::size_t>(i)];
}

const DbfValue& DbfRow::typed(std::string_view field, DbfType type) const {
  const int i = dbfFieldIndex(*fields_, field);
  if (i < 0) throw DbfError("The table has no field " + std::string(field) + ".");
  // The declared kind is checked, not the value, so a blank number read as a date still fails.
  if ((*fields_)[static_cast<std::size_t>(i)].type != type) {
    throw DbfError("The field " + std::string(field) + " is of another kind.");
  }
  return values_[static_cast<std::size_t>(i)];
}

const std::string& DbfRow::text(std::string_view field) const {
  // Decoding gives a string for each character field, even a blank one, so the variant holds the
  // expected type.
  return std::get<std::string>(typed(field, DbfType::Character));
}

std::optional<double> DbfRow::number(std::string_view field) const {
  const DbfValue& v = typed(field, DbfType::Numeric);
  // A blank number is nullopt, which keeps it apart from a stored 0.
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return std::nullopt;
}

bool DbfRow::flag(std::string_view field) const {
  const DbfValue& v = typed(field, DbfType::Logical);
  const auto* b = std::get_if<bool>(&v);
  return b != nullptr && *b;
}

dates::Date DbfRow::date(std::string_view field) const {
  const DbfValue& v = typed(field, DbfType::Date);
  if (const auto* d = std::get_if<dates::Date>(&v)) return *d;
  return dates::Date{};
}

}  // namespace hx::dbf
