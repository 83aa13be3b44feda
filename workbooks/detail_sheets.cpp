/*
 * Describes the invoice workbook's row listings as data: texts, looks, widths, the rows to select
 * and the totals. Nothing is queried or written here; a description only names its table, fields
 * and condition. The RECON3 sheets share detailSheet and differ in title, condition and the bulk
 * flag. The Alteration sheet reuses the same paired headings and columns, while Duplicate Record
 * has a ten-column layout of its own.
 */
#include "workbooks/detail_sheets.h"

#include "workbooks/messages.h"
#include "workbooks/paired_frame.h"
#include "workspace/correction.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"

namespace hx::workbooks {
namespace {

// These 21 headings cover columns A to U: two for the supplier, fourteen alternating between books
// and portal, and five for the differences. Callers append their own headings after them.
const std::vector<std::string>& pairedHeadings() {
  static const std::vector<std::string> h{
      "GSTIN of Supplier", "Supplier Name",  "Books Record", "Govt. Portal", "Books Record",
      "Govt. Record",      "Books Record",   "Govt.Record",  "Books Record", "Govt.Record",
      "Books Record",      "Govt.Record",    "Books Record", "Govt.Record",  "Books Record",
      "Govt.Record",       "Taxable Amount", "IGST Amount",  "CGST Amount",  "SGST Amount",
      "CESS Amount"};
  return h;
}

// The order must follow pairedHeadings. The six fields here fill A to F, and the amounts start at
// G.
std::vector<DataColumn> pairedColumns() {
  std::vector<DataColumn> c{{"gstin"}, {"supp"}, {"to_invno"}, {"invno"}, {"to_date"}, {"date"}};
  for (DataColumn& a : pairedAmounts("tax")) c.push_back(std::move(a));
  return c;
}

// The detail layout over RECON3 rows that `where` selects.
SheetDescription detailSheet(const std::string& name, const std::string& title, bool bulk,
                             std::string where = {}, std::vector<table::SqlValue> params = {}) {
  PairedFrame f{.name = name,
                .title = title,
                .lastColumn = "X",
                .mergedTitle = bulk,
                .titleFills = {{"A3:Q3", look::kTitleFill},
                               {"R3:U3", look::kTitleDarkFill},
                               {"V3:V3", look::kTitleFill}},
                .numberBand = "Invoice No.",
                .dateBand = "Invoice Date",
                .headings = pairedHeadings(),
                .differenceWidth = 12,
                .trailingWidths = {{"V:W", 12}, {"X:X", 45}}};
  // Adds columns V, W and X after the 21 shared ones, which is why lastColumn is "X".
  f.headings.insert(f.headings.end(), {"GSTR-1/5 Filing Status", "GSTR-1/5 Filing Date", "Result"});
  SheetDescription d = pairedSheet(f);
  std::vector<DataColumn> columns = pairedColumns();
  // Same order as the three headings added above: status in V, date in W, comment in X.
  columns.insert(columns.end(), {{"sta"}, {"filedt"}, {"com"}});
  d.rows =
      RowSelection{workspace::kRecon3, std::move(columns), std::move(where), std::move(params)};
  // The label stands in F, the last column before the amounts, and the sums run from G to U. The
  // bulk sheet's border stops at U, while the others include the three trailing columns.
  d.totals = TotalsRow{.labelColumn = "F",
                       .label = msg::kTotalsLabel,
                       .firstSum = "G",
                       .lastSum = "U",
                       .bordered = bulk ? "A:U" : "A:X"};
  // W holds filedt, and only the bulk sheet gives it a date format.
  if (bulk) d.afterData.push_back({"W", look::kDateFormat});
  return d;
}

// "trim(com) IN (?, ?)" with one bound value per comment.
std::string commentIn(const std::vector<std::string_view>& comments,
                      std::vector<table::SqlValue>& params) {
  // Values are appended to params in the order of their question marks, so a caller that combines
  // conditions must keep the two in step. Two comments give "trim(com) IN (?, ?)" and two new
  // values.
  std::string sql = "trim(com) IN (";
  for (std::size_t i = 0; i < comments.size(); ++i) {
    sql += i ? ", ?" : "?";
    params.emplace_back(std::string(comments[i]));
  }
  return sql + ")";
}

}  // namespace

// Passes no condition, so no row is filtered out.
SheetDescription sheet() { return detailSheet(msg::kBulkResult, msg::kBulkTitle, true); }

SheetDescription sheet02() {
  return detailSheet(msg::kReverseCharge, msg::kReverseTitle, false, "rev IN ('Y', 'y')");
}

SheetDescription sheet06(DetailKind kind, const std::string& capt, import::Variant variant) {
  namespace c = workspace::msg;
  // Filled by commentIn and then handed on with the condition; it stays empty for ItcNotAvailable,
  // whose condition has no question marks.
  std::vector<table::SqlValue> p;
  switch (kind) {
    case DetailKind::Matched: {
      // Built in a statement of its own because commentIn also fills p. Inside the call below, p
      // could be copied before it was filled, as C++ does not fix the order in which arguments are
      // evaluated.
      const std::string where = commentIn({c::kMatched, c::kMinorMatched}, p);
      return detailSheet(msg::kMatchedSheet, capt, false, where, p);
    }
    case DetailKind::Mismatched: {
      // The wording for a note absent from the portal depends on the variant, so the value must
      // come from notInPortal to equal the stored comment.
      const std::string where = commentIn({c::kNotInBooks, c::notInPortal(variant)}, p);
      return detailSheet(msg::kMismatched, capt, false, where, p);
    }
    // In SQL, NULL NOT IN (...) is NULL and would drop the row, so coalesce turns a missing letter
    // into '' first.
    case DetailKind::Difference: {
      // A row without a reverse-charge letter is not a reverse-charge row.
      const std::string where =
          commentIn({c::kDiffTaxable, c::kDiffIgst, c::kDiffCgst, c::kDiffSgst, c::kDiffCess}, p) +
          " AND coalesce(rev, '') NOT IN ('Y', 'y')";
      return detailSheet(msg::kDifference, capt, false, where, p);
    }
    case DetailKind::ItcNotAvailable:
      // Selects rows whose filing date is present but blank; a NULL date is left out.
      return detailSheet(msg::kItcNotAvailable, capt, false,
                         "filedt IS NOT NULL AND trim(filedt) = ''");
  }
  // Reached only by a value outside the four kinds, as each case above returns.
  return {};
}

SheetDescription sheet04() {
  PairedFrame f{.name = msg::kAlteration,
                .title = msg::kAlterationTitle,
                .lastColumn = "V",
                .mergedTitle = true,
                .titleFills = {{"A3:V3", look::kTitleFill}},
                .numberBand = "Invoice No.",
                .dateBand = "Invoice Date",
                .headings = pairedHeadings(),
                .differenceWidth = 10,
                .trailingWidths = {{"V:V", 45}}};
  // The 22nd heading, in column V, matching lastColumn and the "com" field added below.
  f.headings.push_back("Result");
  SheetDescription d = pairedSheet(f);
  std::vector<DataColumn> columns = pairedColumns();
  columns.push_back({"com"});
  // The empty condition and parameter list take all rows of the table, and this sheet sets no
  // totals row.
  d.rows = RowSelection{workspace::kCorrect, std::move(columns), {}, {}};
  return d;
}

SheetDescription sheet07(const std::string& capt, bool listed) {
  SheetDescription d;
  d.name = msg::kDuplicateRecord;
  // The early return keeps the sheet's name, so the sheet can still be identified without any
  // content.
  if (!listed) return d;
  d.texts.push_back({"A3", capt});
  d.looks = {{"A3:A3", look::kTitlePlace},
             {"A3:J3", look::kTitleFont18},
             {"A3:J3", look::kWhite},
             {"A3:J3", look::kTitleFill},
             {"A3:J3", look::kBorder2}};
  d.merges = {"C5:D5", "E5:F5", "G5:H5", "I5:J5"};
  d.texts.push_back({"C5", "Invoice No."});
  d.looks.push_back({"A5:J5", look::kBand});
  d.selected = "A6";
  const char* headings[] = {
      "GSTIN of Supplier", "Supplier Name", "Books Record", "Govt. Portal", "Date",
      "Taxable Amount",    "IGST Amount",   "CGST Amount",  "SGST Amount",  "CESS Amount"};
  // Turns the index into a column letter: 0 gives "A6" and 9 gives "J6". The loop bound must equal
  // the number of headings.
  for (int i = 0; i < 10; ++i)
    d.texts.push_back({std::string(1, char('A' + i)) + "6", headings[i]});
  d.looks.push_back({"A6:J6", look::kHeading});
  d.looks.push_back({"A6:J6", look::kSmallArial});
  d.looks.push_back({"A6:J6", look::kGreyFill});
  d.heights.push_back({"A6:A6", 45});
  d.widths = {{"A:A", 20}, {"B:B", 30}, {"C:D", 20}, {"E:J", 12}};
  // The fields follow the headings A to J, so to_invno falls under Books Record in C and invno
  // under Govt. Portal in D.
  d.rows = RowSelection{workspace::kCurDupli,
                        {{"gstin"},
                         {"supp"},
                         {"to_invno"},
                         {"invno"},
                         {"date"},
                         {"tax", ValueKind::Amount},
                         {"igst", ValueKind::Amount},
                         {"cgst", ValueKind::Amount},
                         {"sgst", ValueKind::Amount},
                         {"cess", ValueKind::Amount}},
                        {},
                        {}};
  // The label goes under Date in E, and the sums cover the five amounts in F to J.
  d.totals = TotalsRow{.labelColumn = "E",
                       .label = msg::kTotalsLabel,
                       .firstSum = "F",
                       .lastSum = "J",
                       .bordered = "A:J"};
  return d;
}

}  // namespace hx::workbooks
