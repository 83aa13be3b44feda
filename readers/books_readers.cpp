#include "readers/books_readers.h"

#include <array>

#include "docno/normaliser.h"
#include "workspace/books_shapes.h"
#include "workspace/messages.h"
#include "workspace/route_params.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using enum sheet::ColumnFormat;
using enum RowStepKind;

table::Field C(const char* name, int width) { return table::Field::text(name, width); }
table::Field N(const char* name, int width) { return table::Field::number(name, width, 2); }
table::Field comment(const char* name) { return table::Field::nullableText(name, 150); }

constexpr workspace::TotalFields kBooksTotals{"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};
const std::vector<std::string> kAmounts{"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};
constexpr int kFormattedRows = 50000;  // the readers that format cell ranges stop at this row

// The two shapes of the books working set.
enum class Shape { Tally, OwnRecord };

// What a books layout does differently, one row each.
struct BooksLayout {
  const import::RouteParams* route = nullptr;
  Shape shape = Shape::Tally;
  std::vector<import::ColumnFormatRange> formats;
  std::vector<table::Field> columns;  // sheet columns from A
  std::vector<RowStep> filters;
  bool lineBreaks = false;  // supplier and GSTIN lose their line breaks in the sheet
  int gstinWidth = 0;       // the GSTIN's first characters kept; 0 all
};

const RowStep kBlankRowFilter{
    BlankRowFilter, {"to_date", "to_gstin", "to_supp", "to_invno"}, kAmounts};
const RowStep kBlankGstinFilter{BlankRowFilter, {"to_gstin"}};
const RowStep kGstinStart{GstinStart, {"to_gstin"}};

// The filters first, so they see the values as read (a GSTIN behind a non-breaking space fails
// the GSTIN-start test), then the number and GSTIN trimmed, the key field from the number; the
// own-style readers also put the marker in capitals and turn day numbers into dates.
std::vector<RowStep> rowSteps(const BooksLayout& l) {
  std::vector<RowStep> steps = l.filters;
  steps.push_back({TrimNbsp, {"to_invno"}});
  steps.push_back({CopyTrimmed, {"to_invno"}, {}, "to_bill1"});
  steps.push_back({TrimNbsp, {"to_gstin"}});
  if (l.gstinWidth > 0) {
    steps.push_back({KeepFirst, {"to_gstin"}, {}, {}, l.gstinWidth});
    steps.push_back({TrimNbsp, {"to_gstin"}});
  }
  if (l.shape == Shape::OwnRecord) {
    steps.push_back({TrimNbsp, {"to_chk"}});
    steps.push_back({Upper, {"to_chk"}});
    steps.push_back({SerialDate, {"to_date"}});
  }
  return steps;
}

GroupedColumn key(const char* name) { return {name, Take::Key}; }
GroupedColumn sum(const char* name) { return {name, Take::Sum}; }
GroupedColumn recno() { return {workspace::kRecno, Take::FirstRecord}; }

// `our_reco` in the Tally shape: value, rate and amounts summed per invoice.
std::vector<GroupedColumn> tallyGrouping() {
  return {recno(),        key("to_GSTIN"), key("to_SUPP"),  key("to_INVNO"), key("to_type"),
          key("to_DATE"), key("to_chk"),   sum("to_value"), key("to_REV"),   sum("to_gst"),
          sum("to_TAX"),  sum("to_igst"),  sum("to_cgst"),  sum("to_sgst"),  sum("to_Cess"),
          key("to_STA"),  key("to_dtype"), key("to_bill1")};
}
const std::vector<std::string> kTallyGrid{"to_GSTIN", "to_SUPP", "to_INVNO", "to_type", "to_DATE",
                                          "to_VALUE", "to_REV",  "to_gst",   "to_TAX",  "to_IGST",
                                          "to_CGST",  "to_SGST", "to_CESS",  "to_STA",  "to_dtype",
                                          "to_chk",   "to_bill1"};

// `our_reco` in the own-record shape, the one the own-record loader makes.
std::vector<GroupedColumn> ownRecordGrouping() {
  return {recno(),        key("to_dtype"), key("to_gstin"), key("to_supp"), key("to_invno"),
          key("to_date"), key("to_chk"),   key("to_bill1"), sum("to_tax"),  sum("to_igst"),
          sum("to_cgst"), sum("to_sgst"),  sum("to_cess")};
}
const std::vector<std::string> kOwnRecordGrid{"to_dtype", "to_gstin", "to_supp", "to_invno",
                                              "to_date",  "to_tax",   "to_igst", "to_cgst",
                                              "to_sgst",  "to_cess",  "to_chk",  "to_bill1"};

ReaderDescriptor booksReader(BooksLayout layout) {
  const bool tallyShape = layout.shape == Shape::Tally;
  std::vector<std::string> lineBreaks;
  if (layout.lineBreaks) lineBreaks = {"to_SUPP", "to_GSTIN"};
  return {.route = layout.route,
          .formats = layout.formats,
          .rawTable = workspace::kOurRecoT,
          .rawFields = layout.columns,
          .lineBreakFields = lineBreaks,
          .rowSteps = rowSteps(layout),
          .totals = kBooksTotals,
          .groupedTable = workspace::kOurReco,
          .grouped = tallyShape ? tallyGrouping() : ownRecordGrouping(),
          .matchKey = docno::invoice::changebill,
          .gridTable = workspace::kATemp2,
          .gridColumns = tallyShape ? kTallyGrid : kOwnRecordGrid};
}

const ReaderDescriptor kTally = booksReader(
    {.route = &workspace::routes::kTally,
     .formats = {{"A:C", Text}, {"D", Dmy}, {"E", Text}, {"H", Text}},
     .columns = {C("to_SUPP", 50),  C("to_GSTIN", 20),    C("to_invno", 25), C("to_date", 20),
                 N("to_value", 12), C("to_state", 30),    C("to_STA", 10),   N("to_TAX", 15),
                 N("to_igst", 15),  N("to_itc_igst", 10), N("to_cgst", 15),  N("to_itc_cgst", 10),
                 N("to_sgst", 15),  N("to_itc_sgst", 10), N("to_cess", 15),  N("to_itc_cess", 10),
                 C("to_chk", 5),    C("to_bill1", 25),    C("to_TYPE", 1),   C("to_days", 20),
                 C("to_REV", 1),    N("to_gst", 5),       C("to_dtype", 40), comment("to_com")},
     .filters = {kBlankRowFilter, kGstinStart},
     .lineBreaks = true,
     .gstinWidth = 15});

const ReaderDescriptor kTallyp9 =
    booksReader({.route = &workspace::routes::kTallyp9,
                 .formats = {{"A", Dmy}, {"B:G", Text}, {"H", Dmy}, {"I:J", Text}},
                 .columns = {C("to_date2", 20),    C("to_SUPP", 50),     C("to_STA", 10),
                             C("to_GSTIN", 20),    C("to_vtype", 15),    C("to_vno", 10),
                             C("to_invno", 25),    C("to_date", 20),     C("to_TYPE", 15),
                             C("to_state", 30),    C("to_REV", 1),       N("to_TAX", 15),
                             N("to_igst", 15),     N("to_cgst", 15),     N("to_sgst", 15),
                             N("to_cess", 15),     N("to_taxamt", 12),   N("to_value", 12),
                             N("to_itc_igst", 10), N("to_itc_cgst", 10), N("to_itc_sgst", 10),
                             N("to_itc_cess", 10), C("to_chk", 5),       C("to_bill1", 25),
                             C("to_days", 20),     N("to_gst", 5),       C("to_dtype", 40),
                             comment("to_com")},
                 .filters = {kGstinStart, kBlankRowFilter},
                 .gstinWidth = 15});

const ReaderDescriptor kAce = booksReader(
    {.route = &workspace::routes::kAce,
     .formats = {{"D", Dmy, kFormattedRows}, {"M:T", Text, kFormattedRows}},
     .columns = {C("to_Rdate", 20), C("to_doc", 20),   C("to_invno", 25), C("to_date", 20),
                 C("to_SUPP", 50),  C("to_GSTIN", 20), C("to_state", 20), C("to_item", 20),
                 C("to_hsn", 8),    C("to_qty", 10),   C("to_unit", 5),   C("to_qty2", 10),
                 N("to_gst", 5),    N("to_tax", 15),   N("to_igst", 15),  N("to_cgst", 15),
                 N("to_sgst", 15),  N("to_cess", 15),  N("to_value", 15), N("to_rvalue", 15),
                 C("to_incl", 10),  C("to_dtype", 40), C("to_type", 15),  C("to_bill1", 25),
                 C("to_days", 20),  C("to_Rev", 2),    C("to_sta", 2),    C("to_chk", 5)},
     .filters = {kGstinStart}});

const ReaderDescriptor kMarg =
    booksReader({.route = &workspace::routes::kMarg,
                 .shape = Shape::OwnRecord,
                 .formats = {{"F", Dmy, kFormattedRows}, {"G:J", Text, kFormattedRows}},
                 .columns = {C("to_GSTIN", 20), C("to_SUPP", 50), C("to_TYPE", 1),
                             C("to_dtype", 40), C("to_invno", 25), C("to_date", 20),
                             N("to_tax", 15), N("to_igst", 15), N("to_cgst", 15), N("to_sgst", 15),
                             N("to_cess", 15), C("to_chk", 5), C("to_bill1", 25), C("to_days", 20)},
                 .filters = {kBlankGstinFilter, kGstinStart}});

const ReaderDescriptor kBusy = booksReader(
    {.route = &workspace::routes::kBusy,
     .shape = Shape::OwnRecord,
     .formats = {{"E", Dmy, kFormattedRows}, {"F:J", Text, kFormattedRows}},
     .columns = {C("to_sta", 10), C("to_GSTIN", 20), C("to_SUPP", 50), C("to_invno", 25),
                 C("to_date", 20), N("to_value", 12), C("to_state", 30), C("to_TYPE", 1),
                 C("to_REV", 1), C("to_dtype", 40), N("to_gst", 5), N("to_tax", 15),
                 N("to_igst", 15), N("to_cgst", 15), N("to_sgst", 15), N("to_cess", 15),
                 C("to_chk", 5), C("to_bill1", 25), C("to_days", 20)},
     .filters = {kBlankGstinFilter, kGstinStart}});

using workspace::kOwnRecordCode;
using workspace::kTallyCode;

// In the order of the page-2 buttons.
const std::array kBooksReaders{BooksReader{workspace::msg::kTallyFormat, &kTally, kTallyCode},
                               BooksReader{workspace::msg::kAceFormat, &kAce, kTallyCode},
                               BooksReader{workspace::msg::kBusy, &kBusy, kOwnRecordCode},
                               BooksReader{workspace::msg::kMarg, &kMarg, kOwnRecordCode},
                               BooksReader{workspace::msg::kTallyPrime9, &kTallyp9, kTallyCode}};

}  // namespace

const ReaderDescriptor& tally() { return kTally; }
const ReaderDescriptor& tallyp9() { return kTallyp9; }
const ReaderDescriptor& ace() { return kAce; }
const ReaderDescriptor& marg() { return kMarg; }
const ReaderDescriptor& busy() { return kBusy; }

std::span<const BooksReader> booksReaders() { return kBooksReaders; }

}  // namespace hx::readers
