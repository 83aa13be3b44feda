#include "workspace/portal_invoice_loader.h"

#include <array>

#include "docno/normaliser.h"
#include "workspace/cleaning_steps.h"
#include "workspace/route_params.h"
#include "workspace/table_sql.h"
#include "workspace/working_tables.h"

namespace hx {
namespace {

constexpr std::array kFormats{
    ColumnFormatRange{"A:D", ColumnFormat::Text}, ColumnFormatRange{"E", ColumnFormat::Dmy},
    ColumnFormatRange{"F", ColumnFormat::Text}, ColumnFormatRange{"J:N", ColumnFormat::Text}};

// One `PORTAL` row per distinct combination of these, in this order.
const std::vector<std::string> kGroupKeys{
    "GSTIN",   "SUPP",  "invno", "TYPE",     "date",   "rev",   "sta", "filedt",
    "FPERIOD", "sta3b", "amend", "timeAmnd", "cncldt", "dtype", "com", "bill1"};

// How each `PORTAL` field comes from the rate lines.
std::string portalExpression(const std::string& field) {
  if (field == "RE") return sqlName("GSTIN");
  if (field == "bill1") return "trim(" + sqlName("invno") + ")";  // the key step's source
  if (field == "value") return "max(" + sqlName(field) + ")";     // repeated on each rate line
  for (const char* summed : {"gst", "tax", "igst", "sgst", "cgst", "cess"}) {
    if (field == summed) return "sum(" + sqlName(field) + ")";
  }
  return sqlName(field);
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
  explicit PortalLineCleaner(const std::vector<Field>& fields)
      : gstin_(fieldIndex(fields, "GSTIN")),
        invno_(fieldIndex(fields, "invno")),
        date_(fieldIndex(fields, "date")),
        gstinStart_(routes::kGstr2a.gstinStart) {}

  bool operator()(std::vector<std::string>& v) {
    trimNbspAndBlanks(v[gstin_]);
    if (!gstinStart_.keep(v[gstin_])) return false;
    if (isTotalLine(v[invno_])) return false;
    trimNbspAndBlanks(v[invno_]);
    convertSerialDate(v[date_]);
    return true;
  }

 private:
  std::size_t gstin_, invno_, date_;
  GstinStartTest gstinStart_;
};

}  // namespace

std::span<const ColumnFormatRange> portalInvoiceFormats() { return kFormats; }

PortalInvoiceLoader::PortalInvoiceLoader(WorkingSet& ws, Variant variant, ProgressFn progress)
    : ws_(ws), variant_(variant), progress_(std::move(progress)) {}

LoadResult PortalInvoiceLoader::gstr_2a(Prompter& prompter,
                                        const std::function<void(const PageTotals&)>& loaded) {
  ReaderRoute route(prompter, routes::kGstr2a, variant_);
  return route.run([this](Workbook& book, int sheet) { return loadSheet(book, sheet); },
                   [&] {
                     if (loaded) loaded(totals_);
                   });
}

LoadResult PortalInvoiceLoader::load(const std::string& path, std::string_view sheetAnswer) {
  return loadFromPath(path, sheetAnswer,
                      [this](Workbook& book, int sheet) { return loadSheet(book, sheet); });
}

bool PortalInvoiceLoader::loadSheet(Workbook& book, int sheet) {
  Transaction tx(ws_);
  const auto formats = formatsReaching(routes::kGstr2a, book, sheet, portalInvoiceFormats());
  const auto fields = portal2Fields(variant_);
  readCsvRoute(ws_, book, sheet, formats, kPortal2, fields, PortalLineCleaner(fields), progress_);
  const PageTotals totals = portalPageTotals(ws_);
  groupPortalInvoices(ws_, variant_);
  keyPortalInvoices(ws_);
  makeATemp1(ws_, variant_);
  tx.commit();
  totals_ = totals;
  return true;
}

void groupPortalInvoices(WorkingSet& ws, Variant variant) {
  const auto fields = portalFields(variant);
  ws.createTable(kPortal, fields);
  std::string select;
  for (const auto& f : fields) select += (select.empty() ? "" : ", ") + portalExpression(f.name);
  ws.exec("INSERT INTO PORTAL (" + sqlNames(fields) + ") SELECT " + select +
          " FROM portal2 GROUP BY " + sqlNames(kGroupKeys) + " ORDER BY " + sqlNames(kGroupKeys));
}

void keyPortalInvoices(WorkingSet& ws) { docno::invoice::changeportal(ws, kPortal); }

void makeATemp1(WorkingSet& ws, Variant variant) {
  const auto fields = aTemp1Fields(variant);
  ws.createTable(kATemp1, fields);
  const std::vector<Field> copied(fields.begin() + 1, fields.end());
  ws.exec("INSERT INTO aTemp1 (" + sqlNames(fields) + ") SELECT rowid, " + sqlNames(copied) +
          " FROM PORTAL ORDER BY rowid");
}

PageTotals portalPageTotals(const WorkingSet& ws) {
  return pageTotals(ws, kPortal2, {"tax", "igst", "cgst", "sgst", "cess"});
}

}  // namespace hx
