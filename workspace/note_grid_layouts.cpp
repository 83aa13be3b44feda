#include "workspace/note_grid_layouts.h"

#include <string>
#include <utility>

namespace hx::workspace {
namespace {

GridColumn col(std::string caption, std::string field, ui::Rgb colour,
               GridCellKind kind = GridCellKind::Text) {
  return {std::move(caption), {std::move(field)}, colour, kind, kWhite};
}

GridColumn amount(std::string caption, std::string field, ui::Rgb colour) {
  return col(std::move(caption), std::move(field), colour, GridCellKind::Amount);
}

GridColumn serial(ui::Rgb colour) { return {"Sr.No.", {}, colour, GridCellKind::Text, kWhite}; }

// A page-1 column for what the portal note shapes do not carry: shown blank.
GridColumn notCarried(std::string caption) { return {std::move(caption), {"-"}, kPortalGrey}; }

GridColumn difference(std::string caption, std::string field) {
  return {std::move(caption), {std::move(field)}, kDiffNavy, GridCellKind::Amount, kDiffLavender};
}

}  // namespace

GridLayout noteGrdview() {
  const ui::Rgb p = kPortalGrey;
  GridLayout l{"grdview", {}, 0, "", false};
  l.columns = {serial(p),
               col("GSTIN", "GSTIN", p),
               col("SUPPLIER NAME", "SUPPLIER", p),
               col("CR/DR NOTE NO", "INVNO", p),
               col("INV. TYPE", "TYPE", p),
               col("DATE", "DATE", p),
               amount("INV. VALUE", "VALUE", p),
               amount("GST%", "GST", p),
               amount("TAXABLE", "TAXABLE", p),
               amount("IGST", "IGST", p),
               amount("CGST", "CGST", p),
               amount("SGST", "SGST", p),
               amount("CESS", "CESS", p),
               col("GSTR-1/5 Filing Status", "STATUS", p),
               notCarried("GSTR-1/5 Filing Date"),
               notCarried("GSTR-1/5 Filing Period"),
               notCarried("GSTR-3B Filing Status")};
  return l;
}

GridLayout noteGrdtally() {
  const ui::Rgb b = kBooksOlive;
  GridLayout l{"grdtally", {}, 0, "", false};
  l.columns = {serial(b),
               col("GSTIN", "to_gstin", b),
               col("SUPPLIER NAME", "to_supplier", b),
               col("CR/DR NOTE NO", "to_invno", b),
               col("INVOICE TYPE", "to_type", b),
               col("DATE", "to_date", b),
               amount("INV. VALUE", "to_value", b),
               col("REV.", "to_reverse", b),
               amount("GST%", "to_gst", b),
               amount("TAXABLE", "to_taxable", b),
               amount("IGST", "to_igst", b),
               amount("CGST", "to_cgst", b),
               amount("SGST", "to_sgst", b),
               amount("CESS", "to_cess", b),
               col("STATUS", "to_status", b),
               col("DOC TYPE", "to_dtype", b)};
  return l;
}

GridLayout noteGrdrecotally() {
  const ui::Rgb p = kPortalGrey;
  const ui::Rgb b = kBooksOlive;
  GridLayout l{"grdrecotally", {}, 5, "", true};
  l.columns = {serial(p),
               col("GSTIN OF SUPPLIER", "gstin", b),
               col("SUPPLIER NAME", "supplier", b),
               col("NOTE NO.\n(Books Record)", "to_invno", b),
               col("NOTE NO.\n(Govt. Portal)", "invno", p),
               col("DATE\n(Books Record)", "to_date", b),
               col("DATE\n(Govt. Portal)", "date", p)};
  const std::pair<const char*, const char*> amounts[] = {{"TAXABLE", "taxable"},
                                                         {"IGST", "igst"},
                                                         {"CGST", "cgst"},
                                                         {"SGST", "sgst"},
                                                         {"CESS", "cess"}};
  for (const auto& [caption, field] : amounts) {
    l.columns.push_back(
        amount(std::string(caption) + "\n(Books Record)", "to_" + std::string(field), b));
    l.columns.push_back(amount(std::string(caption) + "\n(Govt. Portal)", field, p));
  }
  for (const auto& [caption, field] : amounts) {
    l.columns.push_back(difference(std::string("DIF ") + caption, "dif_" + std::string(field)));
  }
  l.columns.push_back(col("RESULT", "comments", b));
  return l;
}

}  // namespace hx::workspace
