#include "workspace/grid_layouts.h"

namespace hx::workspace {
namespace {

GridColumn col(std::string caption, std::string field, ui::Rgb colour,
               GridCellKind kind = GridCellKind::Text) {
  return {std::move(caption), {std::move(field)}, colour, kind, kWhite};
}

// A text column that needs more room than the others: names and comments.
GridColumn wide(std::string caption, std::string field, ui::Rgb colour, int width) {
  GridColumn c = col(std::move(caption), std::move(field), colour);
  c.width = width;
  return c;
}

GridColumn amount(std::string caption, std::string field, ui::Rgb colour) {
  return col(std::move(caption), std::move(field), colour, GridCellKind::Amount);
}

GridColumn serial(std::string caption, ui::Rgb colour) {
  return {std::move(caption), {}, colour, GridCellKind::Text, kWhite};
}

// The six captions of page 1 that name what the GSTR-2A or GSTR-2B sheet holds in that place.
struct PortalStatusCaptions {
  const char* sta;
  const char* fperiod;
  const char* sta3b;
  const char* amend;
  const char* timeAmnd;
  const char* cncldt;
};

constexpr PortalStatusCaptions kGstr2aCaptions{
    "GSTR-1/5 Filing Status", "FILE PERIOD", "3B STATUS", "AMMEND MENT",
    "AMMEND PERIOD",          "CANCEL DATE"};
constexpr PortalStatusCaptions kGstr2bCaptions{
    "GSTR-1/5 Filing Month", "ITC Avail", "REASON", "%RATE", "SOURCE", "IRN"};

}  // namespace

GridLayout grdview(import::Variant variant) {
  const PortalStatusCaptions& c =
      variant == import::Variant::Gstr2a ? kGstr2aCaptions : kGstr2bCaptions;
  const ui::Rgb p = kPortalBlue;
  GridLayout l{"grdview", {}, 0, "", false};
  l.columns = {serial("Sr.No.", p),
               col("GSTIN", "GSTIN", p),
               wide("SUPPLIER NAME", "SUPP", p, 220),
               col("INVOICE NO", "invno", p),
               col("INVOICE TYPE", "TYPE", p),
               col("DATE", "date", p),
               amount("INV. VALUE", "value", p),
               col("REV.", "rev", p),
               amount("GST%", "gst", p),
               amount("TAXABLE", "tax", p),
               amount("IGST", "igst", p),
               amount("CGST", "cgst", p),
               amount("SGST", "sgst", p),
               amount("CESS", "cess", p),
               col(c.sta, "sta", p),
               col("GSTR-1/5 Filing Date", "filedt", p),
               col(c.fperiod, "FPERIOD", p),
               col(c.sta3b, "sta3b", p),
               {c.amend, {"amend", "oinvdt"}, p, GridCellKind::Text, kWhite},
               {c.timeAmnd, {"timeAmnd", "oinvno"}, p, GridCellKind::Text, kWhite},
               col(c.cncldt, "cncldt", p)};
  return l;
}

GridLayout grdour_reco() {
  const ui::Rgb g = kBooksGreen;
  GridLayout l{"grdour_reco", {}, 0, "to_chk", false};
  l.columns = {serial("Sr.No.", g),
               col("DOC TYPE", "to_dtype", g),
               col("GSTIN", "to_gstin", g),
               wide("SUPPLIER NAME", "to_supp", g, 220),
               col("INVOICE NO", "to_invno", g),
               col("DATE", "to_date", g),
               amount("TAXABLE", "to_tax", g),
               amount("IGST", "to_igst", g),
               amount("CGST", "to_cgst", g),
               amount("SGST", "to_sgst", g),
               amount("CESS", "to_cess", g)};
  return l;
}

GridLayout grdtally() {
  const ui::Rgb g = kBooksGreen;
  GridLayout l{"grdtally", {}, 0, "to_chk", false};
  l.columns = {serial("Sr.No.", g),
               col("GSTIN", "to_GSTIN", g),
               wide("SUPPLIER NAME", "to_SUPP", g, 220),
               col("INVOICE NO", "to_INVNO", g),
               col("INVOICE TYPE", "to_type", g),
               col("DATE", "to_DATE", g),
               amount("INV. VALUE", "to_VALUE", g),
               col("REV.", "to_REV", g),
               amount("GST%", "to_gst", g),
               amount("TAXABLE", "to_TAX", g),
               amount("IGST", "to_IGST", g),
               amount("CGST", "to_CGST", g),
               amount("SGST", "to_SGST", g),
               amount("CESS", "to_CESS", g)};
  return l;
}

GridLayout grdrecotally() {
  const ui::Rgb p = kPortalBlue;
  const ui::Rgb g = kBooksGreen;
  const auto dif = [](std::string caption, std::string field) {
    return GridColumn{
        std::move(caption), {std::move(field)}, kDiffLavender, GridCellKind::Amount, kDiffLavender};
  };
  GridLayout l{"grdrecotally", {}, 5, "", true};
  l.columns = {serial("SR.\nNo.", p),
               col("GSTIN OF SUPPLIER", "gstin", g),
               wide("SUPPLIER NAME", "supp", g, 200),
               col("INVOICE NO.\n(Books Record)", "to_invno", g),
               col("INVOICE NO.\n(Govt. Portal)", "invno", p),
               col("INVOICE DATE\n(Books Record)", "to_date", g),
               col("INVOICE DATE\n(Govt. Portal)", "date", p),
               amount("TAXABLE\n(Books Record)", "to_tax", g),
               amount("TAXABLE\n(Govt. Portal)", "tax", p),
               amount("IGST\n(Books Record)", "to_igst", g),
               amount("IGST\n(Govt. Portal)", "igst", p),
               amount("CGST\n(Books Record)", "to_cgst", g),
               amount("CGST\n(Govt. Portal)", "cgst", p),
               amount("SGST\n(Books Record)", "to_sgst", g),
               amount("SGST\n(Govt. Portal)", "sgst", p),
               amount("CESS\n(Books Record)", "to_cess", g),
               amount("CESS\n(Govt. Portal)", "cess", p),
               dif("DIF TAXABLE", "dif_tax"),
               dif("DIF IGST", "dif_igst"),
               dif("DIF CGST", "dif_cgst"),
               dif("DIF SGST", "dif_sgst"),
               dif("DIF CESS", "dif_cess"),
               col("GSTR-1/5\nFiling Status", "sta", g),
               col("GSTR-1/5\nFiling Date", "filedt", g),
               wide("RESULT", "com", g, 320)};
  return l;
}

std::optional<GridLayout> booksLayout(char layoutCode) {
  if (layoutCode == 'O') return grdour_reco();
  if (layoutCode == 'T') return grdtally();
  return std::nullopt;
}

}  // namespace hx::workspace
