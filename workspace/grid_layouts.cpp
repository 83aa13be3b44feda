/*
 * Describes the invoice workspace's grids as data: captions, fields, colours, sample widths and
 * row tint. Each layout function builds a fresh object on every call, and the field names in it
 * have to exist in the table that the grid shows. For the books, booksLayout asks booksShape for
 * the shape of the layout code and calls the grid function stored in it, so the choice between the
 * two books layouts is made in the shape data and not here.
 */
#include "workspace/grid_layouts.h"

#include "common/ui/grid_columns.h"
#include "common/ui/invoice_grid.h"
#include "workspace/books_shapes.h"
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
using ui::serialColumn;
using ui::supplierColumn;
using ui::textColumn;

// Both portal variants use the same fields and differ only in captions and widths: `fperiod` reads
// "FILE PERIOD" in this set and "ITC Avail" in the GSTR-2B set.
constexpr ui::InvoiceStatusCaptions kGstr2aCaptions{.sta = "GSTR-1/5 Filing Status",
                                                    .filedt = "GSTR-1/5 Filing Date",
                                                    .fperiod = "FILE PERIOD",
                                                    .sta3b = "3B STATUS",
                                                    .amend = "AMMEND MENT",
                                                    .timeAmnd = "AMMEND PERIOD",
                                                    .cncldt = "CANCEL DATE",
                                                    .cncldtFit = "30-09-2024"};
// Here `timeAmnd` carries the source and `cncldt` the IRN, a 64-character text, so both get sample
// widths of their own; the GSTR-2A set sizes `cncldt` for a date.
constexpr ui::InvoiceStatusCaptions kGstr2bCaptions{.sta = "GSTR-1/5 Filing Month",
                                                    .filedt = "GSTR-1/5 Filing Date",
                                                    .fperiod = "ITC Avail",
                                                    .sta3b = "REASON",
                                                    .amend = "%RATE",
                                                    .timeAmnd = "SOURCE",
                                                    .cncldt = "IRN",
                                                    .timeAmndFit = ui::kSourceFit,
                                                    .cncldtFit = ui::kIrnFit};

}  // namespace

GridLayout grdview(import::Variant variant) {
  // Any variant other than Gstr2a gets the GSTR-2B captions.
  return ui::invoiceGrid(variant == import::Variant::Gstr2a ? kGstr2aCaptions : kGstr2bCaptions,
                         kPortalBlue);
}

GridLayout grdour_reco() {
  const ui::Rgb g = kBooksGreen;
  // The tint compares `to_chk`, which no column shows, with the text that rewriteBooksRow stores
  // for an invoice. An edited row therefore turns green once the grid table has been filled again
  // from `our_reco`.
  GridLayout l{
      .method = "grdour_reco",
      .tint = ui::RowTint{.field = "to_chk", .value = kAlterMarker, .colour = kBooksGreen}};
  l.columns = {serialColumn("Sr.No.", g),
               docTypeColumn("DOC TYPE", "to_dtype", g),
               gstinColumn("GSTIN", "to_gstin", g),
               supplierColumn("SUPPLIER NAME", "to_supp", g),
               numberColumn("INVOICE NO", "to_invno", g),
               dateColumn("DATE", "to_date", g),
               amountColumn("TAXABLE", "to_tax", g),
               amountColumn("IGST", "to_igst", g),
               amountColumn("CGST", "to_cgst", g),
               amountColumn("SGST", "to_sgst", g),
               amountColumn("CESS", "to_cess", g)};
  return l;
}

GridLayout grdtally() {
  const ui::Rgb g = kBooksGreen;
  GridLayout l{
      .method = "grdtally",
      .tint = ui::RowTint{.field = "to_chk", .value = kAlterMarker, .colour = kBooksGreen}};
  // The document type has no column here, although tallyShape carries `to_dtype` in the row;
  // invoice type, value, "REV." and rate are shown in addition to the own-record columns. The
  // field names differ from those in tallyShape only in their capitals.
  l.columns = {serialColumn("Sr.No.", g),
               gstinColumn("GSTIN", "to_GSTIN", g),
               supplierColumn("SUPPLIER NAME", "to_SUPP", g),
               numberColumn("INVOICE NO", "to_INVNO", g),
               textColumn("INVOICE TYPE", "to_type", g),
               dateColumn("DATE", "to_DATE", g),
               amountColumn("INV. VALUE", "to_VALUE", g),
               textColumn("REV.", "to_REV", g),
               rateColumn("GST%", "to_gst", g),
               amountColumn("TAXABLE", "to_TAX", g),
               amountColumn("IGST", "to_IGST", g),
               amountColumn("CGST", "to_CGST", g),
               amountColumn("SGST", "to_SGST", g),
               amountColumn("CESS", "to_CESS", g)};
  return l;
}

GridLayout grdrecotally() {
  const ui::Rgb p = kPortalBlue;
  const ui::Rgb g = kBooksGreen;
  // The difference columns are built directly because their cells take the lavender colour as well
  // as their captions.
  const auto dif = [](std::string caption, std::string field) {
    return GridColumn{.caption = std::move(caption),
                      .fields = {std::move(field)},
                      .captionColour = kDiffLavender,
                      .kind = ui::GridCellKind::Amount,
                      .cellColour = kDiffLavender,
                      .fit = ui::kAmountFit};
  };
  // The five frozen columns are the serial number, GSTIN, supplier and the two invoice numbers. A
  // column inserted among them would push the portal number out of the frozen part, so the count
  // has to change with the list.
  GridLayout l{.method = "grdrecotally", .frozenColumns = 5, .cellSelection = true};
  // In each pair the books field, with its `to_` prefix, comes before the portal field. The result
  // column at the end is sized from the listed messages, so a longer comment written by the
  // matching has to be added to that list to be shown whole.
  l.columns = {
      serialColumn("SR.\nNo.", p),
      gstinColumn("GSTIN OF SUPPLIER", "gstin", g),
      supplierColumn("SUPPLIER NAME", "supp", g),
      numberColumn("INVOICE NO.\n(Books Record)", "to_invno", g),
      numberColumn("INVOICE NO.\n(Govt. Portal)", "invno", p),
      dateColumn("INVOICE DATE\n(Books Record)", "to_date", g),
      dateColumn("INVOICE DATE\n(Govt. Portal)", "date", p),
      amountColumn("TAXABLE\n(Books Record)", "to_tax", g),
      amountColumn("TAXABLE\n(Govt. Portal)", "tax", p),
      amountColumn("IGST\n(Books Record)", "to_igst", g),
      amountColumn("IGST\n(Govt. Portal)", "igst", p),
      amountColumn("CGST\n(Books Record)", "to_cgst", g),
      amountColumn("CGST\n(Govt. Portal)", "cgst", p),
      amountColumn("SGST\n(Books Record)", "to_sgst", g),
      amountColumn("SGST\n(Govt. Portal)", "sgst", p),
      amountColumn("CESS\n(Books Record)", "to_cess", g),
      amountColumn("CESS\n(Govt. Portal)", "cess", p),
      dif("DIF TAXABLE", "dif_tax"),
      dif("DIF IGST", "dif_igst"),
      dif("DIF CGST", "dif_cgst"),
      dif("DIF SGST", "dif_sgst"),
      dif("DIF CESS", "dif_cess"),
      textColumn("GSTR-1/5\nFiling Status", "sta", g),
      dateColumn("GSTR-1/5\nFiling Date", "filedt", g),
      resultColumn("RESULT", "com", g,
                   {msg::kDiffTaxable, msg::kDiffIgst, msg::kDiffCgst, msg::kDiffSgst,
                    msg::kDiffCess, msg::kMinorMatched, msg::kNotInGstr2a, msg::kNotInGstr2b,
                    msg::kNotInBooks, msg::kMatched, msg::kReverseCharges})};
  return l;
}

std::optional<GridLayout> booksLayout(char layoutCode) {
  if (const BooksShape* shape = booksShape(layoutCode)) return shape->grid();
  return std::nullopt;
}

}  // namespace hx::workspace
