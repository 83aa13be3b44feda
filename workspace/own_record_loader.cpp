#include "workspace/own_record_loader.h"

#include <array>
#include <cctype>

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

// The purchase row's cleaning, in order: wholly blank rows out (the date is not looked at), the
// number and GSTIN trimmed at both ends, the key field from the number, the marker upper-cased
// ("alter" in any letter case reads back as "ALTER"), serial dates.
class OwnRecordRowCleaner {
 public:
  explicit OwnRecordRowCleaner(const std::vector<Field>& fields)
      : dtype_(fieldIndex(fields, "to_dtype")),
        gstin_(fieldIndex(fields, "to_gstin")),
        supp_(fieldIndex(fields, "to_supp")),
        invno_(fieldIndex(fields, "to_invno")),
        date_(fieldIndex(fields, "to_date")),
        chk_(fieldIndex(fields, "to_chk")),
        bill1_(fieldIndex(fields, "to_bill1")) {
    for (const auto& a : kAmounts) amounts_.push_back(fieldIndex(fields, a));
  }

  bool operator()(std::vector<std::string>& v) {
    std::vector<std::string_view> amounts;
    for (auto a : amounts_) amounts.push_back(v[a]);
    if (isBlankRow({v[dtype_], v[gstin_], v[supp_], v[invno_]}, amounts)) return false;
    trimNbspAndBlanks(v[invno_]);
    v[bill1_] = v[invno_];
    trimNbspAndBlanks(v[gstin_]);
    std::string& chk = v[chk_];
    while (chk.starts_with(' ')) chk.erase(0, 1);
    for (char& c : chk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t dtype_, gstin_, supp_, invno_, date_, chk_, bill1_;
  std::vector<std::size_t> amounts_;
};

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
  const auto fields = ourRecoTFields();
  const auto lines = readCsvRoute(ws_, book, sheet, formats, kOurRecoT, fields,
                                  OwnRecordRowCleaner(fields), progress_);
  // Only a sheet with nothing below its headings counts as empty: blank rows dropped do not.
  if (lines == 0) return false;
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
