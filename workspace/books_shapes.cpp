/*
 * Holds the two books shapes as constant data and finds one by its Layout code. Each is built on
 * first use and lives until the program ends, so the references and pointers handed out stay
 * valid. Code that depends on the shape reads its fields instead of comparing codes.
 */
#include "workspace/books_shapes.h"

#include "workspace/grid_layouts.h"

namespace hx::workspace {

const BooksShape& ownRecordShape() {
  // `to_chk` and `to_bill1` are listed although the grid shows no column for them: `to_chk` drives
  // the row tint.
  static const BooksShape shape{
      .code = kOwnRecordCode,
      .grid = grdour_reco,
      .relaysPortalGrid = false,
      .method = MatchMethod::Reconci,
      .changeDataShowsType = true,
      .changeDataWritesBill1 = false,
      .gridColumns = {"to_dtype", "to_gstin", "to_supp", "to_invno", "to_date", "to_tax", "to_igst",
                      "to_cgst", "to_sgst", "to_cess", "to_chk", "to_bill1"},
      .foundInGstinOrder = true};
  return shape;
}

const BooksShape& tallyShape() {
  static const BooksShape shape{
      .code = kTallyCode,
      .grid = grdtally,
      .relaysPortalGrid = true,
      .method = MatchMethod::Recontally,
      .changeDataShowsType = false,
      .changeDataWritesBill1 = true,
      .gridColumns = {"to_gstin", "to_supp", "to_invno", "to_type", "to_date", "to_value", "to_rev",
                      "to_gst", "to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess", "to_sta",
                      "to_dtype", "to_chk", "to_bill1"},
      .foundInGstinOrder = false};
  return shape;
}

const BooksShape* booksShape(char layoutCode) {
  for (const BooksShape* s : {&ownRecordShape(), &tallyShape()}) {
    if (s->code == layoutCode) return s;
  }
  return nullptr;
}

}  // namespace hx::workspace
