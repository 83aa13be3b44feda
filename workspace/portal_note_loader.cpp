#include "workspace/portal_note_loader.h"

#include <array>

#include "docno/normaliser.h"
#include "workspace/cleaning_steps.h"
#include "workspace/note_tables.h"
#include "workspace/route_params.h"
#include "workspace/sign_rule.h"
#include "workspace/table_sql.h"

namespace hx {
namespace {

// Column E (the supply type) is not picked; `reverse` and `dtype` have no field in `portal2`.
constexpr std::array<LetterPick, 16> picks(std::string_view c, std::string_view d) {
  return {{{"A", "GSTIN"},
           {"B", "supplier"},
           {"C", c},
           {"D", d},
           {"F", "date"},
           {"G", "value"},
           {"H", "reason"},
           {"I", "reverse"},
           {"J", "gst"},
           {"K", "taxable"},
           {"L", "igst"},
           {"M", "cgst"},
           {"N", "sgst"},
           {"O", "cess"},
           {"P", "status"},
           {"Q", "dtype"}}};
}
constexpr auto kGstr2aPicks = picks("type", "invno");
constexpr auto kGstr2bPicks = picks("invno", "type");

constexpr const char* kDtemp = "Dtemp";

// One `PORTAL` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{"GSTIN", "SUPPLIER", "invno",    "TYPE",
                                          "date",  "status",   "comments", "bill1"};
const std::vector<std::string> kSigned{"value", "taxable", "igst", "cgst", "sgst"};

// How each `PORTAL` field comes from the rate lines.
std::string portalExpression(const std::string& field) {
  if (field == "RE") return sqlName("GSTIN");
  if (field == "value") return "max(" + sqlName(field) + ")";  // repeated on each rate line
  for (const char* summed : {"gst", "taxable", "igst", "sgst", "cgst", "cess"}) {
    if (field == summed) return "sum(" + sqlName(field) + ")";
  }
  return sqlName(field);
}

// Rate lines whose rate is the single character "-" carry no tax line of the note.
void removeDashRates(WorkingSet& ws) {
  ws.exec("DELETE FROM " + sqlName(kImportTable) + " WHERE \"J\" = '-'");
}

}  // namespace

std::span<const LetterPick> portalNotePicks(Variant variant) {
  if (variant == Variant::Gstr2b) return kGstr2bPicks;
  return kGstr2aPicks;
}

PortalNoteLoader::PortalNoteLoader(WorkingSet& ws, Variant variant, ProgressFn progress)
    : ws_(ws), variant_(variant), progress_(std::move(progress)) {}

LoadResult PortalNoteLoader::gstr_2a_crdr(Prompter& prompter, const std::function<void()>& loaded) {
  ReaderRoute route(prompter, routes::kGstr2aCrdr, variant_);
  return route.run([this](Workbook& book, int sheet) { return loadSheet(book, sheet); }, loaded);
}

LoadResult PortalNoteLoader::load(const std::string& path, std::string_view sheetAnswer) {
  return loadFromPath(path, sheetAnswer,
                      [this](Workbook& book, int sheet) { return loadSheet(book, sheet); });
}

bool PortalNoteLoader::loadSheet(Workbook& book, int sheet) {
  Transaction tx(ws_);
  readExcel5Route(ws_, book, sheet, progress_);
  removeDashRates(ws_);
  rewriteField(ws_, kImportTable, "A", trimNbspAndBlanks);
  GstinStartTest gstinStart(routes::kGstr2aCrdr.gstinStart);
  keepRows(ws_, kImportTable, "A", [&](std::string_view gstin) { return gstinStart.keep(gstin); });
  if (ws_.rowCount(kImportTable) == 0) return false;
  pickAndAppend(ws_, kDtemp, portalNotePicks(variant_), kPortal2, notePortal2Fields());
  ws_.dropTable(kDtemp);
  ws_.dropTable(kImportTable);
  rewriteField(ws_, kPortal2, "invno", trimNbspAndBlanks);
  rewriteField(ws_, kPortal2, "GSTIN", trimNbspAndBlanks);
  makeAmountsNonNegative(ws_, kPortal2, kSigned);
  rewriteField(ws_, kPortal2, "date", convertSerialDate);
  groupPortalNotes(ws_);
  keyPortalNotes(ws_);
  makeNoteATemp1(ws_);
  tx.commit();
  return true;
}

void groupPortalNotes(WorkingSet& ws) {
  const auto fields = notePortalFields();
  ws.createTable(kPortal, fields);
  std::string select;
  for (const auto& f : fields) select += (select.empty() ? "" : ", ") + portalExpression(f.name);
  ws.exec("INSERT INTO PORTAL (" + sqlNames(fields) + ") SELECT " + select +
          " FROM portal2 GROUP BY " + sqlNames(kGroupKeys) + " ORDER BY " + sqlNames(kGroupKeys));
}

void keyPortalNotes(WorkingSet& ws) {
  ws.exec("UPDATE PORTAL SET bill1 = trim(invno)");
  docno::note::changeportal(ws, kPortal);
}

void makeNoteATemp1(WorkingSet& ws) {
  const auto fields = noteATemp1Fields();
  ws.createTable(kATemp1, fields);
  const std::vector<Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp1 (" + sqlNames(fields) + ") SELECT rowid, " + sqlNames(copied) +
          " FROM PORTAL ORDER BY rowid");
}

}  // namespace hx
