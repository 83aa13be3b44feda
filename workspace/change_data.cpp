/*
 * Loads one books row into the dialog's text values and writes the edited values back to
 * `our_reco`. changeDataFor starts from a row of `aTemp2`, joins it to the `our_reco` row it
 * stands for and hands out that row's rowid. rewriteBooksRow updates by this rowid alone, so
 * `our_reco` must not be rebuilt between the two calls. `aTemp2` is not rewritten here, so it
 * keeps the old values until it is rebuilt.
 */
#include "workspace/change_data.h"

#include <algorithm>
#include <cctype>

#include "common/table/money.h"
#include "common/text/ascii_case.h"
#include "workspace/working_tables.h"

namespace hx::workspace {
namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool hasColumn(const std::vector<std::string>& names, const std::string& field) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return text::equalsNoCase(n, field); });
}

// A text field's width in `table`, or `fallback` when the table was made by SQL.
int widthOf(const table::WorkingSet& ws, const std::string& table, const std::string& field,
            int fallback) {
  for (const table::Field& f : ws.fields(table))
    if (text::equalsNoCase(f.name, field)) return f.width;
  return fallback;
}

// Throwing here, while the parameters are still being gathered, keeps a bad amount from ever
// reaching the UPDATE.
table::Money amountOf(const std::string& text) {
  const std::optional<table::Money> m = table::Money::parse(text);
  if (!m) throw table::TableError("not an amount: " + text);
  return *m;
}

constexpr const char* kAmounts[] = {"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};

}  // namespace

std::optional<ChangeDataValues> changeDataFor(const table::WorkingSet& ws, char layoutCode,
                                              std::int64_t aTemp2RowId, int position,
                                              const ChangeDataShape& shape) {
  if (!isBooksLayout(layoutCode) || !ws.tableExists(kATemp2) || !ws.tableExists(kOurReco)) {
    return std::nullopt;
  }
  // The our_reco row agreeing with the grid row in every field they share; of several, the one
  // whose rowid the grid row's record number names.
  const std::vector<std::string> grid = ws.columns(kATemp2);
  const std::vector<std::string> books = ws.columns(kOurReco);
  std::string where = "1";
  for (const std::string& f : grid) {
    // The record number belongs to the grid table and is not compared. `IS` instead of `=` lets
    // two nulls agree, so a row with a null date still finds its partner.
    if (text::lowerAscii(f) == kRecno || !hasColumn(books, f)) continue;
    where += " AND o.\"" + f + "\" IS g.\"" + f + "\"";
  }
  // If rows 4 and 9 of `our_reco` are alike and the record number is 9, the comparison gives 1 for
  // row 9 and 0 for row 4, so DESC puts row 9 first. When no rowid agrees, the lowest one wins.
  const std::string sql =
      "SELECT o.rowid, g.\"" + grid.front() + "\", g.to_dtype, g.to_gstin, g." +
      shape.supplierField + ", g.to_invno, g.to_date, g." + shape.taxableField +
      ", g.to_igst, g.to_cgst, g.to_sgst, g.to_cess FROM \"aTemp2\" g JOIN \"our_reco\" o ON " +
      where + " WHERE g.rowid = ? ORDER BY (o.rowid = g.\"" + grid.front() +
      "\") DESC, o.rowid LIMIT 1";
  std::optional<ChangeDataValues> found;
  ws.query(sql, {aTemp2RowId}, [&](const table::Row& r) {
    ChangeDataValues v;
    v.rowId = r.integer(0);
    v.recno = std::to_string(position);
    v.dtype = booksShape(layoutCode)->changeDataShowsType ? r.text(2) : std::string();
    v.gstin = r.text(3);
    v.supplier = r.text(4);
    v.invno = r.text(5);
    v.date = r.text(6);
    std::string* amounts[] = {&v.taxable, &v.igst, &v.cgst, &v.sgst, &v.cess};
    // Result columns 7 to 11 are the amounts, in the order of the pointers above; a field added
    // earlier in the SELECT shifts them.
    for (int i = 0; i < 5; ++i) *amounts[i] = r.money(7 + i).format(2);
    v.dupgstin = v.gstin;
    v.dupinvno = v.invno;
    found = v;
    return false;
  });
  return found;
}

bool rewriteBooksRow(table::WorkingSet& ws, char layoutCode, const ChangeDataValues& values,
                     const ChangeDataShape& shape) {
  if (!isBooksLayout(layoutCode) || !ws.tableExists(kOurReco)) return false;
  const std::string invno =
      table::WorkingSet::fitText(shape.trimNumber ? trimmed(values.invno) : values.invno,
                                 widthOf(ws, kOurReco, "to_invno", 25));
  std::vector<table::SqlValue> params{
      invno, table::WorkingSet::fitText(values.gstin, widthOf(ws, kOurReco, "to_gstin", 20))};
  std::string sql = "UPDATE \"our_reco\" SET to_invno = ?, to_gstin = ?";
  const std::string* amounts[] = {&values.taxable, &values.igst, &values.cgst, &values.sgst,
                                  &values.cess};
  // Each pass adds a placeholder and its parameter together, which keeps the two lists in step.
  // Amounts are stored in paise: "1234.50" goes in as 123450.
  for (int i = 0; i < 5; ++i) {
    sql += std::string(", ") + (i == 0 ? shape.taxableField : kAmounts[i]) + " = ?";
    params.emplace_back(amountOf(*amounts[i]).paise());
  }
  // correction() picks out altered rows by these same two marker forms, so a change here must be
  // made there too.
  sql += shape.logicalMarker ? ", to_chk = 1" : ", to_chk = 'ALTER'";
  if (booksShape(layoutCode)->changeDataWritesBill1) {
    sql += ", to_bill1 = ?";
    params.emplace_back(
        table::WorkingSet::fitText(values.invno, widthOf(ws, kOurReco, "to_bill1", 25)));
  }
  sql += " WHERE rowid = ?";
  params.emplace_back(values.rowId);
  return ws.exec(sql, params) > 0;
}

}  // namespace hx::workspace
