#include "merge/month_grid.h"

#include <array>
#include <utility>

#include "common/ui/invoice_grid.h"
#include "merge/default_template.h"
#include "merge/month_view.h"

namespace hx::merge {

using ui::GridAlign;
using ui::GridCellKind;
using ui::GridColumn;
using ui::GridLayout;
using ui::Rgb;
namespace {

constexpr Rgb kHeading{0, 128, 192};

// The merge windows' captions of the invoice grid's seven status columns.
constexpr ui::InvoiceStatusCaptions kGstr2aStatus{.sta = "STATUS",
                                                  .filedt = "FILE DATE",
                                                  .fperiod = "FILE PERIOD",
                                                  .sta3b = "3B STATUS",
                                                  .amend = "AMMEND MENT",
                                                  .timeAmnd = "AMMEND PERIOD",
                                                  .cncldt = "CANCEL DATE"};
constexpr ui::InvoiceStatusCaptions kGstr2bStatus{.sta = "FILE PERIOD",
                                                  .filedt = "FILE DATE",
                                                  .fperiod = "ITC Avail",
                                                  .sta3b = "3B STATUS",
                                                  .amend = "STATUS",
                                                  .timeAmnd = "SOURCE",
                                                  .cncldt = "IRN",
                                                  .timeAmndFit = ui::kSourceFit,
                                                  .cncldtFit = ui::kIrnFit};

// The invoice columns (0-based) that the merge windows align otherwise than text left and
// amounts right.
constexpr std::array<std::pair<std::size_t, GridAlign>, 5> kInvoiceAlignment{{
    {0, GridAlign::Centre},  // Sr.No.
    {4, GridAlign::Centre},  // INVOICE TYPE
    {5, GridAlign::Centre},  // DATE
    {7, GridAlign::Centre},  // REV.
    {14, GridAlign::Right},  // the first status column
}};

constexpr GridAlign L = GridAlign::Left;
constexpr GridAlign C = GridAlign::Centre;
constexpr GridAlign R = GridAlign::Right;
constexpr GridAlign Auto = GridAlign::Auto;

struct ColumnLook {
  const char* caption;
  int width;  // the pixels the column was laid out for; it fits text of about that width
  GridAlign align = Auto;
};

constexpr std::array<ColumnLook, 23> kNoteColumns{{
    {"Sr.No.", 50, C},
    {"GSTIN", 135, L},
    {"SUPPLIER NAME", 150, L},
    {"NOTE TYPE", 100, L},
    {"NOTE NO", 100, C},
    {"NOTE SUPPLY TYPE", 50, C},
    {"NOTE DATE", 100, R},
    {"NOTE VALUE", 100, C},
    {"PLACE OF SUPPLY", 100, R},
    {"REVERSE CHARGES", 50, R},
    {"GST %", 70, R},
    {"TAXABLE VALUE", 100, R},
    {"IGST", 90, R},
    {"CGST", 90, R},
    {"SGST", 90, R},
    {"CESS", 90, L},
    {"STATUS", 50, L},
    {"FILING DATE", 80, L},
    {"FILING PERIOD", 80, L},
    {"3B STATUS", 80, L},
    {"AMMENDMENT", 80, L},
    {"AMMEND PERIOD", 80, L},
    {"CANCEL DATE", 80, L},
}};

constexpr std::array<ColumnLook, 18> kNoteMergeColumns{{
    {"Sr.No.", 50, C},
    {"GSTIN", 135, L},
    {"SUPPLIER NAME", 150, L},
    {"NOTE NO", 135, L},
    {"NOTE TYPE", 50, C},
    {"NOTE DATE", 100, C},
    {"NOTE VALUE", 100, R},
    {"REV.", 50, C},
    {"GST%", 50, R},
    {"TAXABLE", 100, R},
    {"IGST", 90, R},
    {"CGST", 90, R},
    {"SGST", 90, R},
    {"CESS", 90, R},
    {"STATUS", 70, R},
    {"FILE DATE", 80, L},
    {"PERIOD", 80},
    {"3B STATUS", 80},
}};

// Fields (grid order) that hold amounts.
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
               .fit = fitOf(look, field),
               .align = look.align};
  if (!field.empty()) c.fields.push_back(std::move(field));
  return c;
}

// The look every merge grid has: bold text, grid lines in the headings' blue, 25-pixel rows.
GridLayout mergeLook(GridLayout layout) {
  layout.boldText = true;
  layout.gridLines = kHeading;
  layout.rowHeight = 25;
  return layout;
}

template <std::size_t N>
GridLayout fixedLayout(const char* method, const std::array<ColumnLook, N>& looks,
                       const std::vector<std::string>& fields) {
  GridLayout layout = mergeLook({.method = method});
  for (std::size_t i = 0; i < N; ++i) {
    const std::string field = i == 0 ? "recno" : i - 1 < fields.size() ? fields[i - 1] : "";
    layout.columns.push_back(column(looks[i], field));
  }
  return layout;
}

GridLayout invoiceLayout(bool gstr2b) {
  GridLayout layout = ui::invoiceGrid(gstr2b ? kGstr2bStatus : kGstr2aStatus, kHeading);
  for (const auto& [at, align] : kInvoiceAlignment) layout.columns[at].align = align;
  return mergeLook(std::move(layout));
}

// The invoice layout over a section's own fields, placed column by column after the record
// number; a column the section has no field for stays blank.
GridLayout invoiceLayout(bool gstr2b, const std::vector<std::string>& fields) {
  GridLayout layout = invoiceLayout(gstr2b);
  for (std::size_t i = 1; i < layout.columns.size(); ++i)
    layout.columns[i].fields = {i - 1 < fields.size() ? fields[i - 1] : std::string("-")};
  return layout;
}

}  // namespace

GridLayout grdview(bool gstr2b) { return invoiceLayout(gstr2b); }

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
      return invoiceLayout(false, section.gridFields);
    case GridKind::Invoices2b:
      return invoiceLayout(true, section.gridFields);
    case GridKind::Notes:
      return fixedLayout("crdrview", kNoteColumns, section.gridFields);
    case GridKind::Fields:
      break;
  }
  GridLayout layout = mergeLook({.method = "grdview"});
  layout.columns.push_back(column(kNoteColumns[0], "recno"));
  for (const std::string& f : section.gridFields) {
    const std::string caption = headingOf(f);
    GridColumn c = column({caption.c_str(), 110}, f);
    c.caption = caption;
    layout.columns.push_back(std::move(c));
  }
  return layout;
}

namespace {

constexpr const char* kGridSide = "grid";

bool hasDate(const Section& section) {
  for (const SheetField& f : section.fields)
    if (f.name == "date") return true;
  return false;
}

}  // namespace

// The run's grid table lives in a side database: a year's copy of a section's rows then leaves
// the section tables in the cache, and goes at once when the next section starts its own.
void startSectionGrid(table::WorkingSet& ws, const Section& section) {
  ws.openSide(kGridSide);    // the last section's grid goes with the side's file
  ws.dropTable(kGridTable);  // a month's view shown before the run
  ws.exec(std::string("CREATE TABLE ") + kGridSide + "." + kGridTable +
          " AS SELECT rowid AS recno, * FROM " + table::WorkingSet::quote(section.table) +
          " WHERE 0");
}

// The month's rowids are sorted apart, narrow, and the wide rows then copied in that order:
// sorting the whole rows cost more than the copy itself.
std::int64_t addMonthToGrid(table::WorkingSet& ws, const Section& section, std::int64_t after) {
  const std::string source = table::WorkingSet::quote(section.table);
  ws.exec("DROP TABLE IF EXISTS temp.gridorder");
  ws.exec("CREATE TEMP TABLE gridorder AS SELECT rowid AS r FROM " + source + " WHERE rowid > ?" +
              (hasDate(section) ? " ORDER BY date, rowid" : " ORDER BY rowid"),
          {after});
  ws.exec(std::string("INSERT INTO ") + kGridTable + " SELECT s.rowid AS recno, s.* FROM " +
          "temp.gridorder AS k CROSS JOIN " + source + " AS s ON s.rowid = k.r ORDER BY k.rowid");
  ws.exec("DROP TABLE temp.gridorder");
  const auto last = ws.scalar("SELECT IFNULL(MAX(rowid), 0) FROM " + source);
  return last ? std::get<std::int64_t>(*last) : after;
}

}  // namespace hx::merge
