/*
 * Fills the portal table and the books table from short lists of rows, so that a test names only
 * the fields it cares about. fillPortal and fillBooks create their table, number the rows from 1
 * and pass each one to insertNamed, which puts the values in the table's own field order. rows()
 * reads a query's result back as plain text for comparison.
 */
#pragma once
// Small portal and books grid tables for the matching and search tests.

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/working_tables.h"

namespace hx::test {

inline constexpr const char* kG1 = "27AAACA1111A1Z1";
inline constexpr const char* kG2 = "29BBBCB2222B1Z2";

// Its defaults agree with those of BooksRow in GSTIN, number, date, amounts and supplier, so a
// default pair differs in none of the fields the two share.
struct PortalRow {
  std::string gstin = kG1;
  std::string invno = "INV-1";
  std::string date = "01-04-2024";
  std::string tax = "1000.00", igst = "180.00", cgst = "0", sgst = "0", cess = "0";
  std::string rev = "N";
  // Empty text by default; nullopt stores a null instead.
  std::optional<std::string> com = std::string();
  std::optional<std::string> bill1;  // the match key; the number itself when not given
  std::string supp = "Acme Traders";
  std::string sta = "Y";
};

struct BooksRow {
  std::string gstin = kG1;
  std::string invno = "INV-1";
  std::string date = "01-04-2024";
  std::string tax = "1000.00", igst = "180.00", cgst = "0", sgst = "0", cess = "0";
  std::optional<std::string> bill1;
  std::string supp = "Acme Traders";
  std::string dtype = "Invoice";
  std::string chk;
};

inline std::string lowerName(std::string s) {
  // The unsigned char matters: std::tolower is undefined for negative char values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Appends one row given by field name (letter case aside); fields not named get their default.
inline void insertNamed(table::WorkingSet& ws, const std::string& table,
                        const std::map<std::string, table::CellValue>& values) {
  std::vector<table::CellValue> row;
  for (const table::Field& f : ws.fields(table)) {
    // Only the field name is lowered, so the keys of values must be lower case already. A key such
    // as "Tax" matches no field and is passed over silently, leaving the column empty.
    auto it = values.find(lowerName(f.name));
    row.push_back(it == values.end() ? table::CellValue{} : it->second);
  }
  ws.insert(table, {row});
}

inline table::CellValue optionalText(const std::optional<std::string>& s) {
  return s ? table::CellValue{*s} : table::CellValue{};
}

inline void fillPortal(table::WorkingSet& ws, const std::vector<PortalRow>& rows,
                       hx::import::Variant variant = import::Variant::Gstr2b) {
  // The window decides the fields, and insertNamed reads them back from the table, so the table
  // has to exist first.
  ws.createTable(workspace::kATemp1, workspace::aTemp1Fields(variant));
  std::int64_t recno = 0;
  for (const PortalRow& r : rows) {
    // The value field repeats tax, and type, gst and filedt are the same in all rows.
    insertNamed(ws, workspace::kATemp1,
                {{"recno", ++recno},
                 {"gstin", r.gstin},
                 {"supp", r.supp},
                 {"invno", r.invno},
                 {"type", std::string("R")},
                 {"date", r.date},
                 {"value", r.tax},
                 {"rev", r.rev},
                 {"gst", std::string("18")},
                 {"tax", r.tax},
                 {"igst", r.igst},
                 {"cgst", r.cgst},
                 {"sgst", r.sgst},
                 {"cess", r.cess},
                 {"sta", r.sta},
                 {"filedt", std::string("11-05-2024")},
                 {"com", optionalText(r.com)},
                 {"bill1", r.bill1.value_or(r.invno)}});
  }
}

inline void fillBooks(table::WorkingSet& ws, const std::vector<BooksRow>& rows) {
  ws.createTable(workspace::kATemp2, workspace::aTemp2Fields());
  std::int64_t recno = 0;
  for (const BooksRow& r : rows) {
    // to_bill1 falls back to the invoice number just as bill1 does on the portal side, so two
    // default rows share the key INV-1.
    insertNamed(ws, workspace::kATemp2,
                {{"recno", ++recno},
                 {"to_dtype", r.dtype},
                 {"to_gstin", r.gstin},
                 {"to_supp", r.supp},
                 {"to_invno", r.invno},
                 {"to_date", r.date},
                 {"to_tax", r.tax},
                 {"to_igst", r.igst},
                 {"to_cgst", r.cgst},
                 {"to_sgst", r.sgst},
                 {"to_cess", r.cess},
                 {"to_chk", r.chk},
                 {"to_bill1", r.bill1.value_or(r.invno)}});
  }
}

// One text per row of a query, its columns joined by "|"; null shows as "<null>".
inline std::vector<std::string> rows(const table::WorkingSet& ws, const std::string& sql) {
  std::vector<std::string> out;
  ws.query(sql, {}, [&](const table::Row& r) {
    std::string line;
    for (int i = 0; i < r.columnCount(); ++i) {
      if (i) line += "|";
      // Null is tested first so that it stays apart from empty text, which adds nothing between
      // the bars.
      line += r.isNull(i) ? "<null>" : r.text(i);
    }
    out.push_back(line);
    return true;
  });
  return out;
}

}  // namespace hx::test
