#pragma once
// Invoice result sets written straight into a working set, in the shapes the matching leaves:
// RECON3 (with `recon` behind it), curDupli and the two grid tables.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"

namespace hx::test {

using Text = std::optional<std::string>;  // nullopt: the side has no row

// Books and portal amounts in paise: taxable, IGST, CGST, SGST, cess.
using Amounts = std::array<std::int64_t, 5>;

struct ResultLine {
  std::string gstin, supp;
  Text toInvno, invno, toDate, date;
  Amounts books{}, portal{};
  Text sta, filedt;
  std::string com;
  Text toChk, rev;
};

inline table::Field nullableAmount(const std::string& name) {
  return {name, table::FieldType::Number, 15, 2, true};
}

inline void push(std::vector<table::CellValue>& row, const Text& t) {
  if (t) {
    row.emplace_back(std::in_place_type<std::string>, *t);
  } else {
    row.emplace_back(std::in_place_type<std::monostate>);
  }
}

inline std::int64_t absolute(std::int64_t v) { return v < 0 ? -v : v; }

// RECON3 (and `recon`, RECON2 alike) holding `lines` in this order, row numbers from 1.
inline void resultTables(table::WorkingSet& ws, const std::vector<ResultLine>& lines) {
  std::vector<table::Field> fields{
      table::Field::number("recno", 10, 0),    table::Field::nullableText("gstin", 20),
      table::Field::nullableText("supp", 50),  table::Field::nullableText("to_invno", 25),
      table::Field::nullableText("invno", 25), table::Field::nullableText("to_date", 20),
      table::Field::nullableText("date", 12)};
  for (const char* a : {"tax", "igst", "cgst", "sgst", "cess"}) {
    fields.push_back(nullableAmount(std::string("to_") + a));
    fields.push_back(nullableAmount(a));
  }
  for (const char* a : {"tax", "igst", "cgst", "sgst", "cess"}) {
    fields.push_back(nullableAmount(std::string("dif_") + a));
  }
  for (table::Field f :
       {table::Field::nullableText("sta", 15), table::Field::nullableText("filedt", 20),
        table::Field::nullableText("com", 150), table::Field::nullableText("to_chk", 5),
        table::Field::nullableText("rev", 1)}) {
    fields.push_back(f);
  }
  std::vector<std::vector<table::CellValue>> rows;
  std::int64_t n = 0;
  for (const ResultLine& l : lines) {
    std::vector<table::CellValue> r;
    r.emplace_back(std::in_place_type<std::int64_t>, ++n);
    for (const Text& t : {Text(l.gstin), Text(l.supp), l.toInvno, l.invno, l.toDate, l.date}) {
      push(r, t);
    }
    for (std::size_t i = 0; i < 5; ++i) {
      r.emplace_back(std::in_place_type<table::Money>, table::Money::fromPaise(l.books[i]));
      r.emplace_back(std::in_place_type<table::Money>, table::Money::fromPaise(l.portal[i]));
    }
    for (std::size_t i = 0; i < 5; ++i) {
      r.emplace_back(std::in_place_type<table::Money>,
                     table::Money::fromPaise(absolute(l.books[i] - l.portal[i])));
    }
    for (const Text& t : {l.sta, l.filedt, Text(l.com), l.toChk, l.rev}) push(r, t);
    rows.push_back(std::move(r));
  }
  for (const char* t : {workspace::kRecon, workspace::kRecon2, workspace::kRecon3}) {
    ws.createTable(t, fields);
    ws.insert(t, rows);
  }
}

// One duplicate group of the last matching: portal side (nullopt: none) and books number.
struct DuplicateLine {
  Text gstin, supp, invno, date;
  std::optional<Amounts> portal;
  Text toInvno;
};

inline void duplicateList(table::WorkingSet& ws, const std::vector<DuplicateLine>& lines) {
  std::vector<table::Field> fields{
      table::Field::nullableText("gstin", 20), table::Field::nullableText("invno", 25),
      table::Field::nullableText("supp", 50), table::Field::nullableText("date", 12)};
  for (const char* a : {"tax", "igst", "cgst", "sgst", "cess"}) fields.push_back(nullableAmount(a));
  fields.push_back(table::Field::nullableText("to_invno", 25));
  ws.createTable(workspace::kCurDupli, fields);
  std::vector<std::vector<table::CellValue>> rows;
  for (const DuplicateLine& l : lines) {
    std::vector<table::CellValue> r;
    for (const Text& t : {l.gstin, l.invno, l.supp, l.date}) push(r, t);
    for (std::size_t i = 0; i < 5; ++i) {
      if (l.portal) {
        r.emplace_back(std::in_place_type<table::Money>, table::Money::fromPaise((*l.portal)[i]));
      } else {
        r.emplace_back(std::in_place_type<std::monostate>);
      }
    }
    push(r, l.toInvno);
    rows.push_back(std::move(r));
  }
  ws.insert(workspace::kCurDupli, rows);
}

// The two grid tables with one amount row each per entry (only the amounts matter here).
inline void gridTables(table::WorkingSet& ws, const std::vector<Amounts>& portal,
                       const std::vector<Amounts>& books) {
  auto make = [&](const char* table, const std::string& prefix, const std::vector<Amounts>& rows) {
    std::vector<table::Field> fields;
    for (const char* a : {"tax", "igst", "cgst", "sgst", "cess"}) {
      fields.push_back(table::Field::number(prefix + a, 15, 2));
    }
    ws.createTable(table, fields);
    std::vector<std::vector<table::CellValue>> values;
    for (const Amounts& a : rows) {
      std::vector<table::CellValue> r;
      for (std::int64_t p : a)
        r.emplace_back(std::in_place_type<table::Money>, table::Money::fromPaise(p));
      values.push_back(std::move(r));
    }
    ws.insert(table, values);
  };
  make(workspace::kATemp1, "", portal);
  make(workspace::kATemp2, "to_", books);
}

// A table as its schema and then every value with its storage class, row by row in `order`.
inline std::vector<std::string> tableDump(const table::WorkingSet& ws, const std::string& table,
                                          const std::string& order = "rowid") {
  std::vector<std::string> out{
      std::get<std::string>(*ws.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {table}))};
  ws.query("SELECT * FROM \"" + table + "\" ORDER BY " + order, {}, [&](const table::Row& r) {
    std::string line;
    for (int i = 0; i < r.columnCount(); ++i)
      line += std::to_string(static_cast<int>(r.storage(i))) + ":" + r.text(i) + "|";
    out.push_back(line);
    return true;
  });
  return out;
}

}  // namespace hx::test
