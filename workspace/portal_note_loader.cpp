#include "workspace/portal_note_loader.h"

#include <array>

#include "common/import/cleaning_steps.h"
#include "common/import/excel5_rows.h"
#include "common/import/table_sql.h"
#include "docno/normaliser.h"
#include "workspace/note_tables.h"
#include "workspace/route_params.h"

namespace hx::workspace {
namespace {

// Column E (the supply type) is not picked; `reverse` and `dtype` have no field in `portal2`.
constexpr std::array<import::LetterPick, 16> picks(std::string_view c, std::string_view d) {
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

// One `PORTAL` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{"GSTIN", "SUPPLIER", "invno",    "TYPE",
                                          "date",  "status",   "comments", "bill1"};
const std::vector<std::string> kSigned{"value", "taxable", "igst", "cgst", "sgst"};

// How each `PORTAL` field comes from the rate lines.
std::string portalExpression(const std::string& field) {
  if (field == "RE") return import::sqlName("GSTIN");
  if (field == "bill1") return "trim(" + import::sqlName("invno") + ")";  // the key step's source
  if (field == "value") return "max(" + import::sqlName(field) + ")";  // repeated on each rate line
  for (const char* summed : {"gst", "taxable", "igst", "sgst", "cgst", "cess"}) {
    if (field == summed) return "sum(" + import::sqlName(field) + ")";
  }
  return import::sqlName(field);
}

// The letters the load reads: the picks, the rate J and the GSTIN A among them.
std::vector<std::string_view> pickedLetters(std::span<const import::LetterPick> picks) {
  std::vector<std::string_view> letters;
  for (const auto& p : picks) letters.push_back(p.letter);
  return letters;
}

// The raw note line's cleaning, as the steps ran over the filled table: the number and the GSTIN
// trimmed at both ends, the Sign rule, serial dates.
class NoteLineCleaner {
 public:
  explicit NoteLineCleaner(const std::vector<table::Field>& fields)
      : invno_(import::fieldIndex(fields, "invno")),
        gstin_(import::fieldIndex(fields, "GSTIN")),
        date_(import::fieldIndex(fields, "date")) {
    for (const auto& name : kSigned) signed_.push_back(import::fieldIndex(fields, name));
  }

  bool operator()(std::vector<std::string>& v) const {
    hx::import::trimNbspAndBlanks(v[invno_]);
    hx::import::trimNbspAndBlanks(v[gstin_]);
    for (auto s : signed_) import::applySignRule(v[s]);
    hx::import::convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t invno_, gstin_, date_;
  std::vector<std::size_t> signed_;
};

}  // namespace

std::span<const import::LetterPick> portalNotePicks(import::Variant variant) {
  if (variant == import::Variant::Gstr2b) return kGstr2bPicks;
  return kGstr2aPicks;
}

PortalNoteLoader::PortalNoteLoader(table::WorkingSet& ws, import::Variant variant,
                                   ui::ProgressFn progress)
    : SheetLoader(ws, routes::kGstr2aCrdr, variant, std::move(progress)) {}

hx::import::LoadResult PortalNoteLoader::gstr_2a_crdr(ui::Prompter& prompter,
                                                      const std::function<void()>& loaded) {
  return run(prompter, loaded);
}

bool PortalNoteLoader::loadSheet(sheet::Workbook& book, int sheet) {
  table::Transaction tx(ws_);
  const auto picks = portalNotePicks(variant_);
  hx::import::Excel5Rows rows(ws_, book, sheet, pickedLetters(picks), progress_);
  // Rate lines whose rate is the single character "-" carry no tax line of the note.
  rows.keepRows("J", [](std::string_view rate) { return rate != "-"; });
  rows.rewrite("A", import::trimNbspAndBlanks);
  hx::import::GstinStartTest gstinStart(params_.gstinStart);
  rows.keepRows("A", [&](std::string_view gstin) { return gstinStart.keep(gstin); });
  if (rows.rowCount() == 0) return false;
  const auto fields = notePortal2Fields();
  rows.pickAndAppend(ws_, picks, kPortal2, fields, NoteLineCleaner(fields));
  groupPortalNotes(ws_);
  keyPortalNotes(ws_);
  makeNoteATemp1(ws_);
  tx.commit();
  return true;
}

void groupPortalNotes(table::WorkingSet& ws) {
  const auto fields = notePortalFields();
  ws.createTable(kPortal, fields);
  std::string select;
  for (const auto& f : fields) select += (select.empty() ? "" : ", ") + portalExpression(f.name);
  ws.exec("INSERT INTO PORTAL (" + import::sqlNames(fields) + ") SELECT " + select +
          " FROM portal2 GROUP BY " + import::sqlNames(kGroupKeys) + " ORDER BY " +
          hx::import::sqlNames(kGroupKeys));
}

void keyPortalNotes(table::WorkingSet& ws) { docno::note::changeportal(ws, kPortal); }

void makeNoteATemp1(table::WorkingSet& ws) {
  const auto fields = noteATemp1Fields();
  ws.createTable(kATemp1, fields);
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp1 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          hx::import::sqlNames(copied) + " FROM PORTAL ORDER BY rowid");
}

}  // namespace hx::workspace
