#include "workspace/own_record_loader.h"

#include <array>

#include "docno/normaliser.h"
#include "workspace/cleaning_steps.h"
#include "workspace/route_params.h"
#include "workspace/table_sql.h"
#include "workspace/working_tables.h"

namespace hx {
namespace {

constexpr std::array kFormats{ColumnFormatRange{"A:D", ColumnFormat::Text},
                              ColumnFormatRange{"E", ColumnFormat::Dmy},
                              ColumnFormatRange{"F:J", ColumnFormat::Text}};

// One `our_reco` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{"to_dtype", "to_gstin", "to_supp", "to_invno",
                                          "to_date",  "to_chk",   "to_bill1"};
const std::vector<std::string> kAmounts{"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};

// The marker column reads back as "ALTER" whatever its letter case.
void normaliseMarker(WorkingSet& ws) {
  ws.exec("UPDATE our_recoT SET to_chk = upper(trim(to_chk)) WHERE to_chk <> ''");
}

}  // namespace

std::span<const ColumnFormatRange> ownRecordFormats() { return kFormats; }

OwnRecordLoader::OwnRecordLoader(WorkingSet& ws, Variant variant, ProgressFn progress)
    : ws_(ws), variant_(variant), progress_(std::move(progress)) {}

LoadResult OwnRecordLoader::our_reco(Prompter& prompter,
                                     const std::function<void(const PageTotals&)>& loaded) {
  ReaderRoute route(prompter, routes::kOurReco, variant_);
  return route.run([this](Workbook& book, int sheet) { return loadSheet(book, sheet); },
                   [&] {
                     if (loaded) loaded(totals_);
                   });
}

LoadResult OwnRecordLoader::load(const std::string& path, std::string_view sheetAnswer) {
  return loadFromPath(path, sheetAnswer,
                      [this](Workbook& book, int sheet) { return loadSheet(book, sheet); });
}

bool OwnRecordLoader::loadSheet(Workbook& book, int sheet) {
  Transaction tx(ws_);
  const auto formats = formatsReaching(routes::kOurReco, book, sheet, ownRecordFormats());
  const auto lines =
      readCsvRoute(ws_, book, sheet, formats, kOurRecoT, ourRecoTFields(), progress_);
  removeBlankRows(ws_, kOurRecoT, {"to_dtype", "to_gstin", "to_supp", "to_invno"}, kAmounts);
  // Only a sheet with nothing below its headings counts as empty: blank rows removed above do not.
  if (lines == 0) return false;
  trimNbspAndBlanks(ws_, kOurRecoT, "to_invno");
  ws_.exec("UPDATE our_recoT SET to_bill1 = to_invno");
  trimNbspAndBlanks(ws_, kOurRecoT, "to_gstin");
  normaliseMarker(ws_);
  convertSerialDates(ws_, kOurRecoT, "to_date");
  const PageTotals totals = ownRecordPageTotals(ws_);
  groupOwnRecords(ws_);
  keyOwnRecords(ws_);
  makeATemp2(ws_);
  tx.commit();
  totals_ = totals;
  return true;
}

void groupOwnRecords(WorkingSet& ws) {
  ws.createTable(kOurReco, ourRecoFields());
  std::string sums;
  for (const auto& a : kAmounts) sums += ", sum(" + sqlName(a) + ")";
  ws.exec("INSERT INTO our_reco (" + sqlNames(ourRecoFields()) + ") SELECT min(rowid), " +
          sqlNames(kGroupKeys) + sums + " FROM our_recoT GROUP BY " + sqlNames(kGroupKeys) +
          " ORDER BY " + sqlNames(kGroupKeys));
}

void keyOwnRecords(WorkingSet& ws) { docno::invoice::changebill(ws, kOurReco); }

void makeATemp2(WorkingSet& ws) {
  const auto fields = aTemp2Fields();
  ws.createTable(kATemp2, fields);
  const std::vector<Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp2 (" + sqlNames(fields) + ") SELECT rowid, " + sqlNames(copied) +
          " FROM our_reco ORDER BY rowid");
}

PageTotals ownRecordPageTotals(const WorkingSet& ws) {
  return pageTotals(ws, kOurRecoT, {"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"});
}

}  // namespace hx
