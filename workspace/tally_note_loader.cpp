#include "workspace/tally_note_loader.h"

#include <array>

#include "common/import/cleaning_steps.h"
#include "common/import/excel5_rows.h"
#include "common/import/table_sql.h"
#include "docno/normaliser.h"
#include "workspace/note_tables.h"
#include "workspace/route_params.h"

namespace hx::workspace {
namespace {

// C, D and the four ITC columns have no field in `our_recoT`; they are picked so that a sheet
// which does not reach column R fails.
constexpr std::array<import::LetterPick, 18> kPicks{{{"A", "to_supplier"},
                                                     {"B", "to_GSTIN"},
                                                     {"C", "to_inv"},
                                                     {"D", "to_dt"},
                                                     {"E", "to_dtype"},
                                                     {"F", "to_value"},
                                                     {"G", "to_invno"},
                                                     {"H", "to_date"},
                                                     {"I", "to_status"},
                                                     {"J", "to_taxable"},
                                                     {"K", "to_igst"},
                                                     {"L", "to_itc_igst"},
                                                     {"M", "to_cgst"},
                                                     {"N", "to_itc_cgst"},
                                                     {"O", "to_sgst"},
                                                     {"P", "to_itc_sgst"},
                                                     {"Q", "to_cess"},
                                                     {"R", "to_itc_cess"}}};

// One `our_reco` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{"to_GSTIN", "to_SUPPLIER", "to_invno",   "to_TYPE",
                                          "to_date",  "to_chk",      "to_reverse", "to_status",
                                          "to_dtype", "to_bill1"};
const std::vector<std::string> kSums{"to_value", "to_gst",  "to_taxable", "to_igst",
                                     "to_cgst",  "to_sgst", "to_cess"};
const std::vector<std::string> kSigned{"to_value", "to_taxable", "to_igst", "to_cgst", "to_sgst"};

// How each `our_reco` field comes from the raw rows.
std::string booksExpression(const std::string& field) {
  if (field == kRecno) return "min(rowid)";
  for (const auto& summed : kSums) {
    if (field == summed) return "sum(" + import::sqlName(field) + ")";
  }
  return import::sqlName(field);
}

// The letters the load reads: the picks, the GSTIN B among them.
std::vector<std::string_view> pickedLetters() {
  std::vector<std::string_view> letters;
  for (const auto& p : kPicks) letters.push_back(p.letter);
  return letters;
}

// The raw note row's cleaning, as the steps ran over the filled table: the number trimmed at both
// ends and copied to `to_bill1`, the GSTIN trimmed, the Sign rule, serial dates.
class NoteRowCleaner {
 public:
  explicit NoteRowCleaner(const std::vector<table::Field>& fields)
      : invno_(import::fieldIndex(fields, "to_invno")),
        bill1_(import::fieldIndex(fields, "to_bill1")),
        gstin_(import::fieldIndex(fields, "to_GSTIN")),
        date_(import::fieldIndex(fields, "to_date")) {
    for (const auto& name : kSigned) signed_.push_back(import::fieldIndex(fields, name));
  }

  bool operator()(std::vector<std::string>& v) const {
    hx::import::trimNbspAndBlanks(v[invno_]);
    v[bill1_] = v[invno_];
    hx::import::trimNbspAndBlanks(v[gstin_]);
    for (auto s : signed_) import::applySignRule(v[s]);
    hx::import::convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t invno_, bill1_, gstin_, date_;
  std::vector<std::size_t> signed_;
};

}  // namespace

std::span<const import::LetterPick> tallyNotePicks() { return kPicks; }

TallyNoteLoader::TallyNoteLoader(table::WorkingSet& ws, import::Variant variant,
                                 ui::ProgressFn progress)
    : SheetLoader(ws, routes::kTallyCrdr, variant, std::move(progress)) {}

hx::import::LoadResult TallyNoteLoader::tallycrdr(ui::Prompter& prompter,
                                                  const std::function<void()>& loaded) {
  return run(prompter, loaded);
}

bool TallyNoteLoader::loadSheet(sheet::Workbook& book, int sheet) {
  table::Transaction tx(ws_);
  hx::import::Excel5Rows rows(ws_, book, sheet, pickedLetters(), progress_);
  // A GSTIN behind non-breaking spaces is still a note's GSTIN: the test looks past them.
  rows.rewrite("B", import::trimNbspAndBlanks);
  hx::import::GstinStartTest gstinStart(params_.gstinStart);
  rows.keepRows("B", [&](std::string_view gstin) { return gstinStart.keep(gstin); });
  if (rows.rowCount() == 0) return false;
  const auto fields = noteOurRecoTFields();
  rows.pickAndAppend(ws_, tallyNotePicks(), kOurRecoT, fields, NoteRowCleaner(fields));
  groupTallyNotes(ws_);
  docno::note::changebill(ws_, kOurReco);
  makeNoteATemp2(ws_);
  tx.commit();
  return true;
}

void groupTallyNotes(table::WorkingSet& ws) {
  const auto fields = noteOurRecoFields();
  ws.createTable(kOurReco, fields);
  std::string select;
  for (const auto& f : fields) select += (select.empty() ? "" : ", ") + booksExpression(f.name);
  ws.exec("INSERT INTO our_reco (" + import::sqlNames(fields) + ") SELECT " + select +
          " FROM our_recoT GROUP BY " + import::sqlNames(kGroupKeys) + " ORDER BY " +
          hx::import::sqlNames(kGroupKeys));
}

}  // namespace hx::workspace
