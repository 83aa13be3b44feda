#include "workspace/portal_invoice_loader.h"

#include <array>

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
                              hx::import::ColumnFormatRange{"F", sheet::ColumnFormat::Text},
                              hx::import::ColumnFormatRange{"J:N", sheet::ColumnFormat::Text}};

// One `PORTAL` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{
    "GSTIN",   "SUPP",  "invno", "TYPE",     "date",   "rev",   "sta", "filedt",
    "FPERIOD", "sta3b", "amend", "timeAmnd", "cncldt", "dtype", "com", "bill1"};

// How each `PORTAL` field comes from the rate lines; `bill1` takes `invno` trimmed of blanks.
hx::import::GroupColumn portalColumn(const std::string& field) {
  using import::GroupOp;
  if (field == "RE") return {GroupOp::Key, "GSTIN"};
  if (field == "bill1") return {GroupOp::Key, "invno"};
  if (field == "value") return {GroupOp::Max, field};  // repeated on each rate line
  for (const char* summed : {"gst", "tax", "igst", "sgst", "cgst", "cess"}) {
    if (field == summed) return {GroupOp::Sum, field};
  }
  return {GroupOp::Key, field};
}

// The page totals' amounts.
const std::vector<std::string> kTotalled{"tax", "igst", "cgst", "sgst", "cess"};

std::vector<import::GroupColumn> portalColumns(import::Variant variant) {
  std::vector<import::GroupColumn> columns;
  for (const auto& f : portalFields(variant)) columns.push_back(portalColumn(f.name));
  return columns;
}

// The sheet's subtotal lines: the invoice number, trimmed of blanks, ends with "Total".
bool isTotalLine(std::string_view invno) {
  while (invno.ends_with(' ')) invno.remove_suffix(1);
  return invno.ends_with("Total");
}

// The rate line's cleaning, in order: the GSTIN trimmed of blanks and non-breaking spaces at both
// ends (a GSTIN behind a blank and a non-breaking space is still one), the GSTIN-start test,
// subtotal lines out, the number trimmed at both ends, serial dates. The comment `com` keeps what
// column X holds, blank where it is empty.
class PortalLineCleaner {
 public:
  explicit PortalLineCleaner(const std::vector<table::Field>& fields)
      : gstin_(import::fieldIndex(fields, "GSTIN")),
        invno_(import::fieldIndex(fields, "invno")),
        date_(import::fieldIndex(fields, "date")),
        gstinStart_(routes::kGstr2a.gstinStart) {}

  bool operator()(std::vector<std::string>& v) {
    hx::import::trimNbspAndBlanks(v[gstin_]);
    if (!gstinStart_.keep(v[gstin_])) return false;
    if (isTotalLine(v[invno_])) return false;
    hx::import::trimNbspAndBlanks(v[invno_]);
    hx::import::convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t gstin_, invno_, date_;
  hx::import::GstinStartTest gstinStart_;
};

}  // namespace

std::span<const import::ColumnFormatRange> portalInvoiceFormats() { return kFormats; }

PortalInvoiceLoader::PortalInvoiceLoader(table::WorkingSet& ws, import::Variant variant,
                                         ui::ProgressFn progress)
    : SheetLoader(ws, routes::kGstr2a, variant, std::move(progress)) {}

hx::import::LoadResult PortalInvoiceLoader::gstr_2a(
    ui::Prompter& prompter, const std::function<void(const PageTotals&)>& loaded) {
  return run(prompter, [&] {
    if (loaded) loaded(totals_);
  });
}

bool PortalInvoiceLoader::loadSheet(sheet::Workbook& book, int sheet) {
  table::Transaction tx(ws_);
  const auto formats = formatsReaching(params_, book, sheet, portalInvoiceFormats());
  const auto fields = portal2Fields(variant_);
  // The invoices are grouped as the rate lines stream in; nothing reads the lines again, so they
  // are kept in no table. The grouping's memory goes before aTemp1 is made.
  ws_.dropTable(kPortal2);
  const PageTotals totals = [&] {
    import::RowGrouper invoices(fields, kGroupKeys, portalColumns(variant_), kTotalled);
    readCsvRoute(ws_, book, sheet, formats, {}, fields, PortalLineCleaner(fields), progress_, {},
                 [&](import::RowGrouper::Row&& line) { invoices.add(std::move(line)); });
    invoices.finish();
    insertPortalInvoices(ws_, variant_, invoices, progress_);
    return groupedPageTotals(invoices);
  }();
  import::returnFreedMemory();
  makeATemp1(ws_, variant_);
  tx.commit();
  totals_ = totals;
  return true;
}

void insertPortalInvoices(table::WorkingSet& ws, import::Variant variant,
                          const import::RowGrouper& invoices, const ui::ProgressFn& progress) {
  const auto fields = portalFields(variant);
  ws.createTable(kPortal, fields);
  const std::size_t bill1 = import::fieldIndex(fields, "bill1");
  const int keyWidth = fields[bill1].width;
  table::WorkingSet::Inserter inserter(ws, kPortal);
  invoices.forEachGroup(
      [&](std::vector<table::SqlValue>& row) {
        auto& key = std::get<std::string>(row[bill1]);
        key =
            docno::keyFieldValue(import::trimmedBlanks(key), docno::List::InvoicePortal, keyWidth);
      },
      [&](std::vector<table::SqlValue>& row) { inserter.addValues(row); }, progress);
  inserter.finish();
}

void makeATemp1(table::WorkingSet& ws, import::Variant variant) {
  const auto fields = aTemp1Fields(variant);
  ws.createTable(kATemp1, fields);
  const std::vector<table::Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp1 (" + import::sqlNames(fields) + ") SELECT rowid, " +
          hx::import::sqlNames(copied) + " FROM PORTAL ORDER BY rowid");
}

}  // namespace hx::workspace
