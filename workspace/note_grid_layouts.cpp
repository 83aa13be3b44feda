/*
 * Builds the column descriptions of the note window's three grids as plain values; it reads no
 * table and keeps no state between calls. Each layout ties captions to field names: the upper-case
 * names of `aTemp1` on page 1, the `to_` names of `aTemp2` on page 2 and the lower-case names of
 * `RECON3` on page 3. On the last page books and portal values of the same kind stand side by
 * side, followed by their differences and the result text.
 */
#include "workspace/note_grid_layouts.h"

#include <string>
#include <utility>

#include "common/ui/grid_columns.h"
#include "workspace/messages.h"

namespace hx::workspace {
namespace {

using ui::amountColumn;
using ui::dateColumn;
using ui::docTypeColumn;
using ui::GridColumn;
using ui::GridLayout;
using ui::gstinColumn;
using ui::numberColumn;
using ui::rateColumn;
using ui::resultColumn;
using ui::supplierColumn;
using ui::textColumn;

GridColumn serial(ui::Rgb colour) { return ui::serialColumn("Sr.No.", colour); }

// A page-1 column for what the portal note shapes do not carry: shown blank.
GridColumn notCarried(std::string caption) {
  return {.caption = std::move(caption), .fields = {"-"}, .captionColour = kPortalGrey};
}

// Gives the cells a tint as well as a caption colour, which the amountColumn calls below do not
// pass.
GridColumn difference(std::string caption, std::string field) {
  return {.caption = std::move(caption),
          .fields = {std::move(field)},
          .captionColour = kDiffNavy,
          .kind = ui::GridCellKind::Amount,
          .cellColour = kDiffLavender,
          .fit = ui::kAmountFit};
}

}  // namespace

GridLayout noteGrdview() {
  const ui::Rgb p = kPortalGrey;
  GridLayout l{.method = "grdview"};
  l.columns = {serial(p),
               gstinColumn("GSTIN", "GSTIN", p),
               supplierColumn("SUPPLIER NAME", "SUPPLIER", p),
               numberColumn("CR/DR NOTE NO", "INVNO", p),
               textColumn("INV. TYPE", "TYPE", p),
               dateColumn("DATE", "DATE", p),
               amountColumn("INV. VALUE", "VALUE", p),
               rateColumn("GST%", "GST", p),
               amountColumn("TAXABLE", "TAXABLE", p),
               amountColumn("IGST", "IGST", p),
               amountColumn("CGST", "CGST", p),
               amountColumn("SGST", "SGST", p),
               amountColumn("CESS", "CESS", p),
               textColumn("GSTR-1/5 Filing Status", "STATUS", p),
               notCarried("GSTR-1/5 Filing Date"),
               notCarried("GSTR-1/5 Filing Period"),
               notCarried("GSTR-3B Filing Status")};
  return l;
}

// The value, reverse, rate, status and document type fields of a books note can be seen only here,
// because the result rows on page 3 do not carry them.
GridLayout noteGrdtally() {
  const ui::Rgb b = kBooksOlive;
  GridLayout l{.method = "grdtally"};
  l.columns = {serial(b),
               gstinColumn("GSTIN", "to_gstin", b),
               supplierColumn("SUPPLIER NAME", "to_supplier", b),
               numberColumn("CR/DR NOTE NO", "to_invno", b),
               textColumn("INVOICE TYPE", "to_type", b),
               dateColumn("DATE", "to_date", b),
               amountColumn("INV. VALUE", "to_value", b),
               textColumn("REV.", "to_reverse", b),
               rateColumn("GST%", "to_gst", b),
               amountColumn("TAXABLE", "to_taxable", b),
               amountColumn("IGST", "to_igst", b),
               amountColumn("CGST", "to_cgst", b),
               amountColumn("SGST", "to_sgst", b),
               amountColumn("CESS", "to_cess", b),
               textColumn("STATUS", "to_status", b),
               docTypeColumn("DOC TYPE", "to_dtype", b)};
  return l;
}

GridLayout noteGrdrecotally() {
  const ui::Rgb p = kPortalGrey;
  const ui::Rgb b = kBooksOlive;
  // The five frozen columns are the serial number, GSTIN, supplier and both note numbers, so a
  // column inserted before the dates changes what stays in view.
  GridLayout l{.method = "grdrecotally", .frozenColumns = 5, .cellSelection = true};
  l.columns = {serial(p),
               gstinColumn("GSTIN OF SUPPLIER", "gstin", b),
               supplierColumn("SUPPLIER NAME", "supplier", b),
               numberColumn("NOTE NO.\n(Books Record)", "to_invno", b),
               numberColumn("NOTE NO.\n(Govt. Portal)", "invno", p),
               dateColumn("DATE\n(Books Record)", "to_date", b),
               dateColumn("DATE\n(Govt. Portal)", "date", p)};
  // The second name is the bare portal field; the loops derive the other two from it, so "igst"
  // gives `to_igst`, `igst` and `dif_igst`. A field renamed in the result table must keep this
  // pattern.
  const std::pair<const char*, const char*> amounts[] = {{"TAXABLE", "taxable"},
                                                         {"IGST", "igst"},
                                                         {"CGST", "cgst"},
                                                         {"SGST", "sgst"},
                                                         {"CESS", "cess"}};
  for (const auto& [caption, field] : amounts) {
    l.columns.push_back(
        amountColumn(std::string(caption) + "\n(Books Record)", "to_" + std::string(field), b));
    l.columns.push_back(amountColumn(std::string(caption) + "\n(Govt. Portal)", field, p));
  }
  // A second pass keeps the differences together behind all ten amounts: 7 leading columns, 10
  // amounts, 5 differences and the result make 23.
  for (const auto& [caption, field] : amounts) {
    l.columns.push_back(difference(std::string("DIF ") + caption, "dif_" + std::string(field)));
  }
  // writeComments in note_matching.cpp stores these same eight constants, so a comment added there
  // has to be listed here too.
  l.columns.push_back(
      resultColumn("RESULT", "comments", b,
                   {msg::note::kMatched, msg::note::kDiffTaxable, msg::note::kDiffIgst,
                    msg::note::kDiffCgst, msg::note::kDiffSgst, msg::note::kDiffCess,
                    msg::note::kNotInPortal, msg::note::kNotInBooks}));
  return l;
}

}  // namespace hx::workspace
