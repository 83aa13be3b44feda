#include "workspace/note_matching.h"

#include <string>

#include "workspace/messages.h"
#include "workspace/note_search.h"
#include "workspace/note_tables.h"

namespace hx::workspace {
namespace {

void deleteBlankRows(table::WorkingSet& ws) {
  ws.exec(
      "DELETE FROM aTemp1 WHERE trim(coalesce(GSTIN, '')) = '' AND trim(coalesce(DATE, '')) = '' "
      "AND trim(coalesce(INVNO, '')) = ''");
  ws.exec(
      "DELETE FROM aTemp2 WHERE trim(coalesce(to_gstin, '')) = '' AND "
      "trim(coalesce(to_date, '')) = '' AND trim(coalesce(to_invno, '')) = ''");
}

// One side's amount of a joined row: 0.00 where the row has no partner on that side.
std::string amount(const std::string& column) { return "coalesce(" + column + ", 0)"; }

// The difference of one amount: both sides rounded to `rnd` (?1) decimals, half away from zero.
std::string difference(const std::string& side) {
  return "abs(roundscaled(" + amount("a." + side) + ", 2, ?1) - roundscaled(" +
         amount("b.to_" + side) + ", 2, ?1))";
}

// Full outer join on the trimmed keys and the GSTINs as stored (values are kept right-trimmed,
// so '=' ignores trailing blanks); missing amounts become 0.00, the note numbers lose their
// blanks and the five differences are computed on the way in. The expression index lets a large
// books side join fast.
void joinSides(table::WorkingSet& ws, int rnd) {
  ws.createTable(kRecon, noteReconFields());
  ws.exec("CREATE INDEX IF NOT EXISTS aTemp2_notekey ON aTemp2 (to_gstin, trim(to_bill1))");
  std::string sql =
      "INSERT INTO recon SELECT a.GSTIN, a.SUPPLIER, trim(a.INVNO), a.TYPE, a.DATE, a.VALUE, "
      "a.GST";
  for (const std::string side : {"TAXABLE", "IGST", "SGST", "CGST", "CESS"}) {
    sql += ", " + amount("a." + side);
  }
  sql += ", a.STATUS, b.to_gstin, b.to_supplier, trim(b.to_invno), b.to_date";
  for (const std::string side : {"taxable", "igst", "cgst", "sgst", "cess"}) {
    sql += ", " + amount("b.to_" + side);
  }
  sql += ", a.comments";
  for (const std::string side : {"taxable", "igst", "cgst", "sgst", "cess"}) {
    sql += ", " + difference(side);
  }
  sql +=
      ", a.BILL1, b.to_bill1, b.to_chk FROM aTemp1 a FULL OUTER JOIN aTemp2 b "
      "ON b.to_gstin = a.GSTIN AND trim(b.to_bill1) = trim(a.BILL1) "
      "ORDER BY a.rowid IS NULL, a.rowid, b.rowid";
  ws.exec(sql, {std::int64_t{rnd}});
}

// The comment rules in reverse order of precedence: the last rule that holds wins. A pair that
// differs in CESS alone is "Matched".
void writeComments(table::WorkingSet& ws, table::Money diff) {
  ws.exec(
      "UPDATE recon SET comments = CASE "
      "WHEN GSTIN = to_gstin AND BILL1 = to_bill1 AND dif_taxable = 0 AND dif_igst = 0 "
      "AND dif_cgst = 0 AND dif_sgst = 0 THEN ?1 "
      "WHEN to_gstin IS NULL THEN ?2 "
      "WHEN GSTIN IS NULL AND BILL1 IS NULL THEN ?3 "
      "WHEN dif_cess > ?9 THEN ?4 "
      "WHEN dif_sgst > ?9 THEN ?5 "
      "WHEN dif_cgst > ?9 THEN ?6 "
      "WHEN dif_igst > ?9 THEN ?7 "
      "WHEN dif_taxable > ?9 THEN ?8 "
      "ELSE comments END",
      {std::string(msg::note::kMatched), std::string(msg::note::kNotInBooks),
       std::string(msg::note::kNotInPortal), std::string(msg::note::kDiffCess),
       std::string(msg::note::kDiffSgst), std::string(msg::note::kDiffCgst),
       std::string(msg::note::kDiffIgst), std::string(msg::note::kDiffTaxable), diff.paise()});
  ws.exec(
      "UPDATE recon SET GSTIN = coalesce(GSTIN, to_gstin), SUPPLIER = coalesce(SUPPLIER, "
      "to_supplier) WHERE GSTIN IS NULL OR SUPPLIER IS NULL");
}

}  // namespace

void recontally(table::WorkingSet& ws, const NoteMatchSettings& settings) {
  table::Transaction t(ws);
  deleteBlankRows(ws);
  joinSides(ws, settings.rnd);
  writeComments(ws, settings.diff);
  noteResultScope(ws, std::nullopt);
  t.commit();
}

}  // namespace hx::workspace
