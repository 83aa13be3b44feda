#include "workspace/result_set.h"

#include "common/import/table_fields.h"
#include "workspace/search_text.h"

namespace hx::workspace {

const std::vector<std::string>& resultColumns() {
  static const std::vector<std::string> columns{
      "gstin",   "supp",    "to_invno", "invno",    "to_date",  "date",     "to_tax",
      "tax",     "to_igst", "igst",     "to_cgst",  "cgst",     "to_sgst",  "sgst",
      "to_cess", "cess",    "dif_tax",  "dif_igst", "dif_cgst", "dif_sgst", "dif_cess",
      "sta",     "filedt",  "com",      "to_chk",   "rev"};
  return columns;
}

namespace {

// The row number, then the result columns.
std::string selectList(bool supplierCapitals) {
  std::string out = "o.recno AS recno";
  for (const std::string& c : resultColumns()) {
    out += ", ";
    out += (c == "supp" && supplierCapitals) ? "upper(r.supp) AS supp" : "r." + c + " AS " + c;
  }
  return out;
}

void describeView(table::WorkingSet& ws, const std::string& view) {
  std::vector<table::Field> fields = import::pickFields(ws, kRecon, resultColumns());
  if (fields.empty()) return;
  fields.insert(fields.begin(), import::recnoField());
  ws.describe(view, std::move(fields));
}

}  // namespace

void buildResultViews(table::WorkingSet& ws, bool supplierCapitals,
                      const std::optional<std::string>& searchText) {
  table::Transaction t(ws);
  ws.dropTable(kRecon3);
  // RECON3 is made from `recon` with no table in between; a RECON2 left in the set goes.
  ws.dropTable(kRecon2);
  std::string where;
  std::vector<table::SqlValue> params;
  if (searchText) {
    where = " WHERE " + searchStringSql({"gstin", "supp", "com"}) + " LIKE " + kSearchPatternSql;
    params.push_back(*searchText);
  }
  // `recon` is built afresh by each matching, so its row ids are the rows' positions; the index
  // gives the rows in GSTIN order and, within a GSTIN, in `recon` order without a sort.
  ws.exec("CREATE INDEX IF NOT EXISTS recon_by_gstin ON recon (gstin)");
  // The rows' order first, narrow: a new table numbers its rows in the order they came, so each
  // row's number is its place, and RECON3 is written once with its numbers in it.
  ws.exec("DROP TABLE IF EXISTS temp.recon3_order");
  ws.exec("CREATE TEMP TABLE recon3_order (recno INTEGER PRIMARY KEY, recon INTEGER)");
  ws.exec("INSERT INTO temp.recon3_order (recon) SELECT rowid FROM recon" + where +
              " ORDER BY gstin, rowid",
          params);
  ws.exec("CREATE TABLE RECON3 AS SELECT " + selectList(supplierCapitals) +
          " FROM temp.recon3_order AS o JOIN recon AS r ON r.rowid = o.recon ORDER BY o.recno");
  ws.exec("DROP TABLE temp.recon3_order");
  describeView(ws, kRecon3);
  t.commit();
}

}  // namespace hx::workspace
