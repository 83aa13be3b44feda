#pragma once
// One column of a DBF table: name, kind, width in bytes and decimals.

#include <string>

namespace hx::dbf {

enum class DbfType {
  Character,  // C(width): text, stored blank-padded in the file's code page
  Numeric,    // N(width, decimals), also read from F fields
  Logical,    // L: T/F, blank or '?' for unknown
  Date,       // D: yyyymmdd, blank for none
  Other,      // any other kind an older program wrote (memo, binary): not read or written
};

struct DbfField {
  std::string name;  // at most 10 characters; stored in capitals, looked up ignoring case
  DbfType type = DbfType::Character;
  int width = 0;
  int decimals = 0;

  static DbfField text(std::string name, int width) {
    return {std::move(name), DbfType::Character, width, 0};
  }
  static DbfField number(std::string name, int width, int decimals = 0) {
    return {std::move(name), DbfType::Numeric, width, decimals};
  }
  static DbfField logical(std::string name) { return {std::move(name), DbfType::Logical, 1, 0}; }
  static DbfField date(std::string name) { return {std::move(name), DbfType::Date, 8, 0}; }

  bool operator==(const DbfField&) const = default;
};

}  // namespace hx::dbf
