/*
 * Reduces RECON3 to one RESULT row per GSTIN and describes the sheet that lists those rows.
 * partySource says which RECON3 fields are read and which comments are counted, sumary hands that
 * to the shared reduction, and sheet03 selects the resulting columns by name. RESULT therefore has
 * to be built before the sheet is rendered, or at the latest by the feed that render is given. A
 * count field renamed in one place must be renamed in the other.
 */
#include "workbooks/party_summary.h"

#include "workbooks/messages.h"
#include "workbooks/result_rows.h"
#include "workbooks/summary_frame.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"

namespace hx::workbooks {
namespace {

// Pairs each count column of RESULT with the comment it counts. The order here sets the column
// order in RESULT, not on the sheet, which names its own. Only the not-in-portal comment depends
// on the variant, so a wrong variant would leave MISGPOR at 0 for rows carrying the other wording.
std::vector<CommentCount> counts(import::Variant variant) {
  namespace c = workspace::msg;
  // CommentCount keeps a bare pointer, so the text must end in a null character and outlive the
  // summary; a view into a temporary string would do neither.
  auto text = [](std::string_view v) { return v.data(); };  // the comments are literals
  return {{"MISTAX", text(c::kDiffTaxable)},
          {"MATCHED", text(c::kMatched)},
          {"MISIGST", text(c::kDiffIgst)},
          {"MISCGST", text(c::kDiffCgst)},
          {"MISSGST", text(c::kDiffSgst)},
          {"MISCESS", text(c::kDiffCess)},
          {"MISGPOR", text(c::notInPortal(variant))},
          {"MISBOOK", text(c::kNotInBooks)},
          {"MISREV", text(c::kReverseCharges)}};
}

}  // namespace

// The one name "tax" yields three summed fields: to_TAX, TAX and dif_TAX.
SummarySource partySource(import::Variant variant) {
  return {.supplier = "supp", .comment = "com", .taxable = "tax", .counts = counts(variant)};
}

// False means only that no rows were handed over; RESULT has been replaced all the same, and the
// caller reads it back from the table.
bool sumary(table::WorkingSet& ws, import::Variant variant, const RowHandOver* handOver,
            const PassAlong* along) {
  return summariseByGstin(ws, partySource(variant), handOver, along);
}

// The 27 headings fill A to AA and must stay in step with the selected columns: GSTIN and
// supplier, ten paired amounts in C to L, five differences in M to Q, then the ten counts from R.
SheetDescription sheet03() {
  SheetDescription d = summarySheet({.name = msg::kPartyWiseSummary,
                                     .title = msg::kPartyTitle,
                                     .lastColumn = "AA",
                                     .titleRow = 3,
                                     .titlePlace = look::kTitlePlace,
                                     .titleFillLast = "AA",
                                     .headings = {"GSTIN",
                                                  "Supplier",
                                                  "Books Record",
                                                  "Govt. Portal",
                                                  "Books Record",
                                                  "Govt. Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Taxable Value Amount",
                                                  "IGST",
                                                  "CGST",
                                                  "SGST",
                                                  "CESS",
                                                  "Total Invoice",
                                                  "Taxable Value Amount",
                                                  "IGST",
                                                  "CGST",
                                                  "SGST",
                                                  "CESS",
                                                  "Invoice not available in GSTR-2A",
                                                  "Invoice not available in Books Record",
                                                  "Matched",
                                                  "Reverse Charges"},
                                     .firstCountColumn = "R"});
  // The counts are listed in heading order: CNT under "Total Invoice" in R, MISTAX in S, up to
  // MATCHED in Z and MISREV in AA.
  std::vector<DataColumn> columns =
      summaryColumns("supp", "TAX",
                     {"CNT", "MISTAX", "MISIGST", "MISCGST", "MISSGST", "MISCESS", "MISGPOR",
                      "MISBOOK", "MATCHED", "MISREV"});
  d.rows = RowSelection{kResultTable, std::move(columns), {}, {}};
  // With moreThan at 1 a single GSTIN gets no totals row, as it would only repeat that line; two
  // or more do.
  d.totals = TotalsRow{.moreThan = 1,
                       .labelColumn = "B",
                       .label = msg::kTotalsLabel,
                       .firstSum = "C",
                       .lastSum = "AA",
                       .bordered = "A:AA"};
  return d;
}

}  // namespace hx::workbooks
