#include "merge/month_grid.h"

#include <array>

#include "merge/default_template.h"
#include "merge/month_view.h"

namespace hx::merge {

using ui::Rgb;
namespace {

constexpr Rgb kHeading{0, 128, 192};

struct ColumnLook {
  const char* caption;
  int width;  // the pixels the column was laid out for; it fits text of about that width
};

constexpr std::array<ColumnLook, 21> kInvoiceColumns{{
    {"Sr.No.", 50},       {"GSTIN", 135},    {"SUPPLIER NAME", 150}, {"INVOICE NO", 135},
    {"INVOICE TYPE", 50}, {"DATE", 100},     {"INV. VALUE", 100},    {"REV.", 50},
    {"GST%", 50},         {"TAXABLE", 100},  {"IGST", 90},           {"CGST", 90},
    {"SGST", 90},         {"CESS", 90},      {"STATUS", 70},         {"FILE DATE", 80},
    {"FILE PERIOD", 80},  {"3B STATUS", 80}, {"AMMEND MENT", 80},    {"AMMEND PERIOD", 80},
    {"CANCEL DATE", 80},
}};

// Columns 15 to 21 of the GSTR-2B window.
constexpr std::array<ColumnLook, 7> kGstr2bTail{{{"FILE PERIOD", 80},
                                                 {"FILE DATE", 80},
                                                 {"ITC Avail", 60},
                                                 {"3B STATUS", 80},
                                                 {"STATUS", 80},
                                                 {"SOURCE", 100},
                                                 {"IRN", 80}}};

constexpr std::array<ColumnLook, 23> kNoteColumns{{
    {"Sr.No.", 50},
    {"GSTIN", 135},
    {"SUPPLIER NAME", 150},
    {"NOTE TYPE", 100},
    {"NOTE NO", 100},
    {"NOTE SUPPLY TYPE", 50},
    {"NOTE DATE", 100},
    {"NOTE VALUE", 100},
    {"PLACE OF SUPPLY", 100},
    {"REVERSE CHARGES", 50},
    {"GST %", 70},
    {"TAXABLE VALUE", 100},
    {"IGST", 90},
    {"CGST", 90},
    {"SGST", 90},
    {"CESS", 90},
    {"STATUS", 50},
    {"FILING DATE", 80},
    {"FILING PERIOD", 80},
    {"3B STATUS", 80},
    {"AMMENDMENT", 80},
    {"AMMEND PERIOD", 80},
    {"CANCEL DATE", 80},
}};

constexpr std::array<ColumnLook, 18> kNoteMergeColumns{{
    {"Sr.No.", 50},
    {"GSTIN", 135},
    {"SUPPLIER NAME", 150},
    {"NOTE NO", 135},
    {"NOTE TYPE", 50},
    {"NOTE DATE", 100},
    {"NOTE VALUE", 100},
    {"REV.", 50},
    {"GST%", 50},
    {"TAXABLE", 100},
    {"IGST", 90},
    {"CGST", 90},
    {"SGST", 90},
    {"CESS", 90},
    {"STATUS", 70},
    {"FILE DATE", 80},
    {"PERIOD", 80},
    {"3B STATUS", 80},
}};

// Invoice fields (grid order) that hold amounts.
bool isAmountField(const std::string& f) {
  for (const char* a : {"value", "gst", "tax", "igst", "cgst", "sgst", "cess", "VALUE", "GST",
                        "TAX", "IGST", "CGST", "SGST", "CESS", "rtnvalue", "tcsamt"})
    if (f == a) return true;
  return false;
}

// What the column must show whole: a GSTIN, the largest amount, or text of its laid-out width.
std::string fitOf(const ColumnLook& look, const std::string& field) {
  if (field == "gstin" || field == "GSTIN") return ui::kGstinFit;
  if (isAmountField(field)) return ui::kAmountFit;
  return std::string(static_cast<std::size_t>(look.width / 8), '9');
}

GridColumn column(const ColumnLook& look, std::string field) {
  GridColumn c{.caption = look.caption,
               .fields = {},
               .captionColour = kHeading,
               .kind = isAmountField(field) ? GridCellKind::Amount : GridCellKind::Text,
               .fit = fitOf(look, field)};
  if (!field.empty()) c.fields.push_back(std::move(field));
  return c;
}

template <std::size_t N>
GridLayout fixedLayout(const char* method, const std::array<ColumnLook, N>& looks,
                       const std::vector<std::string>& fields) {
  GridLayout layout{.method = method};
  for (std::size_t i = 0; i < N; ++i) {
    const std::string field = i == 0 ? "recno" : i - 1 < fields.size() ? fields[i - 1] : "";
    layout.columns.push_back(column(looks[i], field));
  }
  return layout;
}

// The invoice columns of the month view, after the record number.
const std::vector<std::string>& viewFields() {
  static const std::vector<std::string> f{"gstin",   "supp",  "invno", "type",     "date",
                                          "value",   "rev",   "gst",   "tax",      "igst",
                                          "cgst",    "sgst",  "cess",  "sta",      "filedt",
                                          "fperiod", "sta3b", "amend", "timeamnd", "cncldt"};
  return f;
}

std::array<ColumnLook, 21> invoiceLooks(bool gstr2b) {
  std::array<ColumnLook, 21> looks = kInvoiceColumns;
  if (gstr2b) std::copy(kGstr2bTail.begin(), kGstr2bTail.end(), looks.begin() + 14);
  return looks;
}

}  // namespace

GridLayout grdview(bool gstr2b) {
  return fixedLayout("grdview", invoiceLooks(gstr2b), viewFields());
}

GridLayout crdrview() {
  return fixedLayout("crdrview", kNoteColumns,
                     {"gstin",  "supp",    "type",  "invno", "stype",    "date",  "value", "state",
                      "rev",    "gst",     "tax",   "igst",  "cgst",     "sgst",  "cess",  "sta",
                      "filedt", "fperiod", "sta3b", "amend", "timeamnd", "cncldt"});
}

GridLayout noteMergeGrid() {
  return fixedLayout("grdview", kNoteMergeColumns,
                     {"GSTIN", "SUPP", "INVNO", "TYPE", "DATE", "VALUE", "REV", "GST", "TAX",
                      "IGST", "CGST", "SGST", "CESS", "STA", "FILEDT", "FPERIOD", "STA3B"});
}

GridLayout sectionGrid(const Section& section) {
  switch (section.grid) {
    case GridKind::Invoices:
      return fixedLayout("grdview", invoiceLooks(false), section.gridFields);
    case GridKind::Invoices2b:
      return fixedLayout("grdview", invoiceLooks(true), section.gridFields);
    case GridKind::Notes:
      return fixedLayout("crdrview", kNoteColumns, section.gridFields);
    case GridKind::Fields:
      break;
  }
  GridLayout layout{.method = "grdview"};
  layout.columns.push_back(column(kInvoiceColumns[0], "recno"));
  for (const std::string& f : section.gridFields) {
    const std::string caption = headingOf(f);
    GridColumn c = column({caption.c_str(), 110}, f);
    c.caption = caption;
    layout.columns.push_back(std::move(c));
  }
  return layout;
}

void showSection(WorkingSet& ws, const Section& section) {
  bool hasDate = false;
  for (const SheetField& f : section.fields) hasDate = hasDate || f.name == "date";
  ws.exec(std::string("DROP TABLE IF EXISTS ") + kGridTable);
  ws.exec(std::string("CREATE TABLE ") + kGridTable + " AS SELECT rowid AS recno, * FROM " +
          WorkingSet::quote(section.table) +
          (hasDate ? " ORDER BY date, rowid" : " ORDER BY rowid"));
}

}  // namespace hx::merge
