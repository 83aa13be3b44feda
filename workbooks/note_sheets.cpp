/*
 * Describes the note workbook's sheets as data and builds the RESULT table that its summary lists.
 * Both descriptions start from a shared frame, filled in here with titles, headings and widths,
 * and then get the table and columns to read. Columns are matched to headings by position alone,
 * so the two lists must be changed together. The table kCounts ties the halves of the summary
 * together: sumary counts by it, and summarySheet takes its last eight columns from it.
 */
#include "workbooks/note_sheets.h"

#include "workbooks/messages.h"
#include "workbooks/paired_frame.h"
#include "workbooks/party_summary.h"
#include "workbooks/result_rows.h"
#include "workbooks/summary_frame.h"
#include "workspace/messages.h"

namespace hx::workbooks::note {
namespace {

namespace c = workspace::msg::note;

// The count fields of RESULT in their column order R to Y.
const CommentCount kCounts[] = {{"MISTAX", c::kDiffTaxable}, {"MISIGST", c::kDiffIgst},
                                {"MISCGST", c::kDiffCgst},   {"MISSGST", c::kDiffSgst},
                                {"MISCESS", c::kDiffCess},   {"MISGPOR", c::kNotInPortal},
                                {"MISBOOK", c::kNotInBooks}, {"MATCHED", c::kMatched}};

}  // namespace

// Only names the columns and comments to work with; the grouping is done by summariseByGstin. Its
// answer is returned unchanged, and in buildNoteWorkbook it goes on to render as the result of the
// feed. With no hand-over given, the call still builds RESULT.
bool sumary(table::WorkingSet& ws, const RowHandOver* handOver) {
  return summariseByGstin(ws,
                          {.supplier = "supplier",
                           .comment = "comments",
                           .taxable = "taxable",
                           .counts = {std::begin(kCounts), std::end(kCounts)}},
                          handOver);
}

// The layout has 22 columns, A to V: six that identify the note, five pairs of amounts, five
// differences and the comment. The table passed in must carry every column selected below, which
// holds for RECON3 and `correct` alike.
SheetDescription resultSheet(const std::string& name, const std::string& title,
                             const std::string& table) {
  PairedFrame f{.name = name,
                .title = title,
                .lastColumn = "V",
                .mergedTitle = true,
                .titleFills = {{"A3:Q3", look::kTitleFill},
                               {"R3:U3", look::kTitleDarkFill},
                               {"V3:V3", look::kTitleFill}},
                .numberBand = "Cr/Dr Note No.",
                .dateBand = "Cr/Dr Date",
                .headings = {"GSTIN of Supplier", "Supplier Name", "As per Books Record",
                             "As per Govt. Portal", "As per Books Record", "As per Govt. Record"},
                .differenceWidth = 10,
                .trailingWidths = {{"V:V", 45}}};
  // One books/portal pair for each of the five amounts, following the six headings already set:
  // the first pass heads G and H, the last O and P.
  for (int i = 0; i < 5; ++i)
    f.headings.insert(f.headings.end(), {"AS per Books Record", "AS per Govt.Record"});
  // The five differences take Q to U, and "Result" heads the comment in V, the frame's last
  // column.
  f.headings.insert(f.headings.end(), {"Taxable Amount", "IGST Amount", "CGST Amount",
                                       "SGST Amount", "CESS Amount", "Result"});
  SheetDescription d = pairedSheet(f);
  // ListedRows lays data column i in sheet column i, so this order is the order on the sheet. The
  // `to_` fields stand under the books headings and the plain ones under the portal headings:
  // `to_invno`, at index 2, lands in C and `invno` in D.
  std::vector<DataColumn> columns{{"gstin"}, {"supplier"}, {"to_invno"},
                                  {"invno"}, {"to_date"},  {"date"}};
  // The headings leave G to U for these, so pairedAmounts has to give 15 columns, five pairs and
  // five differences; one more or less would move `comments` out from under "Result".
  for (DataColumn& a : pairedAmounts("taxable")) columns.push_back(std::move(a));
  columns.push_back({"comments"});
  // The frame says nothing of the data; ListedRows takes its columns from this selection.
  d.rows = RowSelection{table, std::move(columns), {}, {}};
  return d;
}

SheetDescription summarySheet() {
  // The qualifier is needed: inside this namespace the plain name finds the function being
  // defined, which takes no arguments and hides the outer one. The five amount headings appear
  // twice on purpose, first over the differences in M to Q, then over the counts of rows with such
  // a difference in R to V.
  SheetDescription d = workbooks::summarySheet({.name = msg::kPartyWiseSummary,
                                                .title = msg::kNoteSummaryTitle,
                                                .lastColumn = "Y",
                                                .titleRow = 1,
                                                .titlePlace = look::kTitleCentred,
                                                .titleFillLast = "Q",
                                                .headings = {"GSTIN",
                                                             "Supplier",
                                                             "As per Books Record",
                                                             "As per Govt. Portal",
                                                             "As per Books Record",
                                                             "As per Govt. Record",
                                                             "AS per Books Record",
                                                             "AS per Govt.Record",
                                                             "AS per Books Record",
                                                             "AS per Govt.Record",
                                                             "AS per Books Record",
                                                             "AS per Govt.Record",
                                                             "Taxable Value Amount",
                                                             "IGST",
                                                             "CGST",
                                                             "SGST",
                                                             "CESS",
                                                             "Taxable Value Amount",
                                                             "IGST",
                                                             "CGST",
                                                             "SGST",
                                                             "CESS",
                                                             c::kNotInPortal,
                                                             c::kNotInBooks,
                                                             c::kMatched},
                                                .firstCountColumn = "R"});
  // Taking the field names from kCounts keeps the listed columns the same as those sumary fills.
  // Their order must also follow the last eight headings: MISGPOR, at index 5, falls in W under
  // kNotInPortal.
  std::vector<std::string> counts;
  for (const CommentCount& k : kCounts) counts.emplace_back(k.field);
  std::vector<DataColumn> columns = summaryColumns("supplier", "TAXABLE", counts);
  // Only the table's name is used here, so the description can be made before RESULT is built, as
  // buildNoteWorkbook does.
  d.rows = RowSelection{kResultTable, std::move(columns), {}, {}};
  return d;
}

}  // namespace hx::workbooks::note
