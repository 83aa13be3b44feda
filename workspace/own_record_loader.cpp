#include "workspace/own_record_loader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/import/cleaning_steps.h"
#include "common/import/row_grouper.h"
#include "common/import/table_sql.h"
#include "docno/normaliser.h"
#include "workspace/route_params.h"
#include "workspace/working_tables.h"

namespace hx::workspace {
namespace {

constexpr std::array kFormats{import::ColumnFormatRange{"A:D", sheet::ColumnFormat::Text},
                              hx::import::ColumnFormatRange{"E", sheet::ColumnFormat::Dmy},
                              hx::import::ColumnFormatRange{"F:J", sheet::ColumnFormat::Text}};

// One `our_reco` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{"to_dtype", "to_gstin", "to_supp", "to_invno",
                                          "to_date",  "to_chk",   "to_bill1"};
const std::vector<std::string> kAmounts{"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};

// How each `our_reco` field comes from the purchase rows.
std::vector<import::GroupColumn> ourRecoColumns() {
  std::vector<import::GroupColumn> columns;
  for (const auto& f : ourRecoFields()) {
    const bool summed = std::find(kAmounts.begin(), kAmounts.end(), f.name) != kAmounts.end();
    if (f.name == kRecno) {
      columns.push_back({import::GroupOp::FirstRow, {}});
    } else {
      columns.push_back({summed ? import::GroupOp::Sum : import::GroupOp::Key, f.name});
    }
  }
  return columns;
}

// The purchase row's cleaning, in order: wholly blank rows out (the date is not looked at), the
// number and GSTIN trimmed at both ends, the key field from the number, the marker upper-cased
// ("alter" in any letter case reads back as "ALTER"), serial dates.
class OwnRecordRowCleaner {
 public:
  explicit OwnRecordRowCleaner(const std::vector<table::Field>& fields)
      : dtype_(import::fieldIndex(fields, "to_dtype")),
        gstin_(import::fieldIndex(fields, "to_gstin")),
        supp_(import::fieldIndex(fields, "to_supp")),
        invno_(import::fieldIndex(fields, "to_invno")),
        date_(import::fieldIndex(fields, "to_date")),
        chk_(import::fieldIndex(fields, "to_chk")),
        bill1_(import::fieldIndex(fields, "to_bill1")) {
    for (const auto& a : kAmounts) amounts_.push_back(import::fieldIndex(fields, a));
  }

  bool operator()(std::vector<std::string>& v) {
    std::vector<std::string_view> amounts;
    for (auto a : amounts_) amounts.push_back(v[a]);
    if (import::isBlankRow({v[dtype_], v[gstin_], v[supp_], v[invno_]}, amounts)) return false;
    hx::import::trimNbspAndBlanks(v[invno_]);
    v[bill1_] = v[invno_];
    hx::import::trimNbspAndBlanks(v[gstin_]);
    std::string& chk = v[chk_];
    while (chk.starts_with(' ')) chk.erase(0, 1);
    for (char& c : chk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    hx::import::convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t dtype_, gstin_, supp_, invno_, date_, chk_, bill1_;
  std::vector<std::size_t> amounts_;
};

}  // namespace

std::span<const import::ColumnFormatRange> ownRecordFormats() { return kFormats; }

OwnRecordLoader::OwnRecordLoader(table::WorkingSet& ws, import::Variant variant,
                                 ui::ProgressFn progress)
    : SheetLoader(ws, routes::kOurReco, variant, std::move(progress)) {}

hx::import::LoadResult OwnRecordLoader::our_reco(
    ui::Prompter& prompter, const std::function<void(const PageTotals&)>& loaded) {
  return run(prompter, [&] {
    if (loaded) loaded(totals_);
  });
}

bool OwnRecordLoader::loadSheet(sheet::Workbook& book, int sheet) {
  table::Transaction tx(ws_);
  const auto formats = formatsReaching(params_, book, sheet, ownRecordFormats());
  const auto fields = ourRecoTFields();
  // The purchases are grouped as the rows stream in; nothing reads the rows again, so they are
  // kept in no table. The grouping's memory goes before aTemp2 is made.
  std::int64_t lines = 0;
  ws_.dropTable(kOurRecoT);
  const PageTotals totals = [&] {
    import::RowGrouper records(fields, kGroupKeys, ourRecoColumns(), kAmounts);
    lines =
        readCsvRoute(ws_, book, sheet, formats, {}, fields, OwnRecordRowCleaner(fields), progress_,
                     {}, [&](import::RowGrouper::Row&& row) { records.add(std::move(row)); });
    records.finish();
    if (lines > 0) insertOwnRecords(ws_, records, progress_);
    return groupedPageTotals(records);
  }();
  import::returnFreedMemory();
  // Only a sheet with nothing below its headings counts as empty: blank rows dropped do not.
  if (lines == 0) return false;
  makeATemp2(ws_);
  tx.commit();
  totals_ = totals;
  return true;
}

void insertOwnRecords(table::WorkingSet& ws, const import::RowGrouper& records,
                      const ui::ProgressFn& progress) {
  const auto fields = ourRecoFields();
  ws.createTable(kOurReco, fields);
  const std::size_t invno = import::fieldIndex(fields, "to_invno");
  const std::size_t bill1 = import::fieldIndex(fields, "to_bill1");
  const int keyWidth = fields[bill1].width;
  table::WorkingSet::Inserter inserter(ws, kOurReco);
  records.forEachGroup(
      [&](std::vector<table::SqlValue>& row) {
        row[bill1] = docno::keyFieldValue(std::get<std::string>(row[invno]),
                                          docno::List::InvoiceBooks, keyWidth);
      },
      [&](std::vector<table::SqlValue>& row) { inserter.addValues(row); }, progress);
  inserter.finish();
}

void makeATemp2(table::WorkingSet& ws) {
  const auto fields = aTemp2Fields();
  ws.createTable(kATemp2, fields);
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp2 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          hx::import::sqlNames(copied) + " FROM our_reco ORDER BY rowid");
}

}  // namespace hx::workspace
