/*
 * Lays out one fixed list of invoice columns, so that windows differ in the status captions and
 * the colour they pass but not in fields or order. The result is plain data, and nothing is looked
 * up in a table here. The captions become std::string values, so none of the status pointers may
 * be null.
 */
#include "common/ui/invoice_grid.h"

#include "common/ui/grid_columns.h"

namespace hx::ui {

GridLayout invoiceGrid(const InvoiceStatusCaptions& status, Rgb colour) {
  const Rgb c = colour;
  GridLayout l{.method = "grdview"};
  l.columns = {serialColumn("Sr.No.", c),
               gstinColumn("GSTIN", "GSTIN", c),
               supplierColumn("SUPPLIER NAME", "SUPP", c),
               numberColumn("INVOICE NO", "invno", c),
               textColumn("INVOICE TYPE", "TYPE", c),
               dateColumn("DATE", "date", c),
               amountColumn("INV. VALUE", "value", c),
               textColumn("REV.", "rev", c),
               rateColumn("GST%", "gst", c),
               amountColumn("TAXABLE", "tax", c),
               amountColumn("IGST", "igst", c),
               amountColumn("CGST", "cgst", c),
               amountColumn("SGST", "sgst", c),
               amountColumn("CESS", "cess", c),
               textColumn(status.sta, "sta", c),
               dateColumn(status.filedt, "filedt", c),
               textColumn(status.fperiod, "FPERIOD", c),
               textColumn(status.sta3b, "sta3b", c),
               {.caption = status.amend, .fields = {"amend", "oinvdt"}, .captionColour = c},
               {.caption = status.timeAmnd,
                .fields = {"timeAmnd", "oinvno"},
                .captionColour = c,
                .fit = status.timeAmndFit},
               textColumn(status.cncldt, "cncldt", c)};
  // back() is the cncldt column only while that column closes the list; one added after it would
  // take this fit instead.
  l.columns.back().fit = status.cncldtFit;
  return l;
}

}  // namespace hx::ui
