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

std::string selectList(bool supplierCapitals) {
  std::string out = "recno";
  for (const std::string& c : resultColumns()) {
    out += ", ";
    out += (c == "supp" && supplierCapitals) ? "upper(supp) AS supp" : c;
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
  ws.dropTable(kRecon2);
  std::string where;
  std::vector<table::SqlValue> params;
  if (searchText) {
    where = " WHERE " + searchStringSql({"gstin", "supp", "com"}) + " LIKE " + kSearchPatternSql;
    params.push_back(*searchText);
  }
  // `recon` is built afresh by each matching, so its row ids are the rows' positions.
  ws.exec("CREATE INDEX IF NOT EXISTS recon_by_gstin ON recon (gstin)");
  ws.exec("CREATE TABLE RECON2 AS SELECT " + selectList(supplierCapitals) +
              " FROM (SELECT rowid AS recno, * FROM recon)" + where + " ORDER BY gstin, recno",
          params);
  ws.exec("CREATE TABLE RECON3 AS SELECT rowid AS recno, " + import::columnList(resultColumns()) +
          " FROM RECON2 ORDER BY rowid");
  describeView(ws, kRecon2);
  describeView(ws, kRecon3);
  t.commit();
}

}  // namespace hx::workspace
