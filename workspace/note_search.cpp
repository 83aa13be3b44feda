/*
 * Narrows the books rows and the result rows to a search text by rebuilding tables through SQL.
 * Each search starts again from the full source, `our_reco` or `recon`, so a second search
 * replaces the first instead of narrowing it further. Both go through an intermediate table whose
 * rowids become the row numbers of the final one.
 */
#include "workspace/note_search.h"

#include <cctype>
#include <string_view>

#include "common/import/table_sql.h"
#include "common/text/ascii_case.h"
#include "workspace/note_tables.h"

namespace hx::workspace {
namespace {

// The inserts name no target columns, so this order, after the leading row number, must match
// noteResultFields and kResultNames.
constexpr std::string_view kResultColumns =
    "GSTIN, upper(SUPPLIER), to_invno, INVNO, to_date, DATE, to_taxable, TAXABLE, to_igst, IGST, "
    "to_cgst, CGST, to_sgst, SGST, to_cess, CESS, dif_taxable, dif_igst, dif_cgst, dif_sgst, "
    "dif_cess, comments, to_chk";

constexpr std::string_view kResultNames =
    "gstin, supplier, to_invno, invno, to_date, date, to_taxable, taxable, to_igst, igst, "
    "to_cgst, cgst, to_sgst, sgst, to_cess, cess, dif_taxable, dif_igst, dif_cgst, dif_sgst, "
    "dif_cess, comments, to_chk";

// The three values a search looks in, trimmed and upper-cased, joined without a separator.
std::string searchString(std::string_view a, std::string_view b, std::string_view c) {
  auto part = [](std::string_view f) {
    // Without coalesce one NULL would make the whole joined string NULL, and LIKE would then drop
    // the row.
    return "upper(trim(coalesce(" + import::sqlName(f) + ", '')))";
  };
  return part(a) + " || " + part(b) + " || " + part(c);
}

}  // namespace

std::string notePattern(const std::string& text) {
  std::string_view t(text);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // " ab1 " becomes "%AB1%"; a blank text becomes "%%", which matches every row.
  std::string out = "%";
  return out + text::upperAscii(t) + "%";
}

void noteBooksSearch(table::WorkingSet& ws, const std::string& text) {
  if (!ws.tableExists(kOurReco)) return;
  const auto fields = noteATemp2Fields();
  // The first field is the row number, filled from rowid instead of being copied.
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  table::Transaction t(ws);
  ws.createTable(kOurReco1, fields);
  ws.exec("INSERT INTO our_reco1 (" + import::sqlNames(fields) + ") SELECT rowid, " +
              hx::import::sqlNames(copied) + " FROM our_reco WHERE " +
              searchString("to_gstin", "to_invno", "to_supplier") + " LIKE ? ORDER BY rowid",
          {notePattern(text)});
  ws.createTable(kATemp2, fields);
  // If rows 2, 5 and 9 match, they are numbered 1, 2 and 3 here, and keep those numbers when GSTIN
  // order rearranges them.
  ws.exec("INSERT INTO aTemp2 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          hx::import::sqlNames(copied) + " FROM our_reco1 ORDER BY to_gstin, rowid");
  t.commit();
}

void noteBooksAll(table::WorkingSet& ws) {
  if (!ws.tableExists(kOurReco)) return;
  table::Transaction t(ws);
  makeNoteATemp2(ws);
  t.commit();
}

void noteResultScope(table::WorkingSet& ws, const std::optional<std::string>& search) {
  if (!ws.tableExists(kRecon)) return;
  table::Transaction t(ws);
  ws.createTable(kRecon2, noteResultFields());
  std::string sql =
      "INSERT INTO RECON2 SELECT rowid, " + std::string(kResultColumns) + " FROM recon";
  std::vector<table::SqlValue> params;
  if (search) {
    // Books-only rows are found by GSTIN and supplier because writeComments has already filled
    // both from the books side.
    sql += " WHERE " + searchString("GSTIN", "SUPPLIER", "comments") + " LIKE ?";
    params.push_back(notePattern(*search));
  }
  ws.exec(sql + " ORDER BY GSTIN, rowid", params);
  ws.createTable(kRecon3, noteResultFields());
  // RECON2 was filled in gstin order, so its rowid counts the rows as RECON3 numbers them.
  ws.exec("INSERT INTO RECON3 SELECT rowid, " + std::string(kResultNames) +
          " FROM RECON2 ORDER BY rowid");
  t.commit();
}

}  // namespace hx::workspace
