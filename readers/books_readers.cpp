#include "readers/books_readers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "docno/normaliser.h"
#include "workspace/books_shapes.h"
#include "workspace/note_tables.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using enum sheet::ColumnFormat;
using enum import::SheetRoute;
using enum import::SheetHandling;
using enum import::FormatTiming;
using enum import::GstinStartMode;
using enum import::NoDataMessage;
using enum RowStepKind;

table::Field C(const char* name, int width) { return table::Field::text(name, width); }
table::Field N(const char* name, int width) { return table::Field::number(name, width, 2); }
table::Field comment(const char* name) { return table::Field::nullableText(name, 150); }

constexpr workspace::TotalFields kBooksTotals{"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};
// The rows are made on first use, perhaps before this file's other constants: what they take is
// made by functions.
std::vector<std::string> amounts() {
  return {"to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"};
}
MatchKey booksKey() { return {"to_invno", "to_bill1", docno::List::InvoiceBooks}; }
constexpr int kFormattedRows = 50000;  // the readers that format cell ranges stop at this row

// The two shapes of the books working set.
enum class Shape { Tally, OwnRecord };

// What a books layout does differently, one row each.
struct BooksLayout {
  import::RouteParams route{};
  const char* caption = nullptr;
  const char* expected = nullptr;                 // the register, as a refusal names it
  std::vector<import::KeyHeading> keyHeadings{};  // the GSTIN's first
  Shape shape = Shape::Tally;
  std::vector<import::ColumnFormatRange> formats;
  std::vector<table::Field> columns;  // sheet columns from A
  std::vector<RowStep> filters;
  bool lineBreaks = false;  // supplier and GSTIN lose their line breaks in the sheet
  int gstinWidth = 0;       // the GSTIN's first characters kept; 0 all
};

// Key headings: where the GSTIN, the invoice number, the date and the taxable value stand. Each
// takes the headings the templates, the exports and the packages' own registers give it, in
// whichever layout's column it is looked for.
import::KeyHeading gstinHeading(const char* column){
    return {column,
            "GSTIN",
            {"GSTIN", "GSTIN/UIN", "Supplier GSTIN", "GSTIN of Supplier", "Party GSTIN/UIN"}};
}  // namespace
import::KeyHeading numberHeading(const char* column){
    return {column, "invoice number", {"Invoice No", "Supplier Invoice No", "Bill No", "Doc No"}};
}  // namespace hx::readers
import::KeyHeading dateHeading(const char* column){
    return {column, "date", {"Invoice Date", "Date", "Bill Date", "Doc", "Doc Date"}};
}
import::KeyHeading taxableHeading(const char* column){
    return {column,
            "taxable value",
            {"Taxable", "Taxable Amount", "Taxable Value", "Taxable Amt", "Total Taxable Amt",
             "Total Taxable Value"}};
}

// A Tally ERP 9 register heads its taxable column with the purchase ledger's own name, so that
// column is not looked at.
std::vector<import::KeyHeading> tallyHeadings() {
  return {gstinHeading("B"), numberHeading("C"), dateHeading("D")};
}
std::vector<import::KeyHeading> keyHeadings(const char* gstin, const char* number, const char* date,
                                            const char* taxable) {
  return {gstinHeading(gstin), numberHeading(number), dateHeading(date), taxableHeading(taxable)};
}

RowStep blankRowFilter() {
  return {BlankRowFilter, {"to_date", "to_gstin", "to_supp", "to_invno"}, amounts()};
}
RowStep blankGstinFilter() { return {BlankRowFilter, {"to_gstin"}}; }
RowStep gstinStart() { return {GstinStart, {"to_gstin"}}; }

// The filters first, so they see the values as read (a GSTIN behind a non-breaking space fails
// the GSTIN-start test), then the number and GSTIN trimmed, the key field from the number; the
// own-style readers also put the marker in capitals and turn day numbers into dates; every one
// reads a day/month/year text as its date.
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
  } else {
    steps.push_back({TextDate, {"to_date"}});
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

// The Tally shape's grid columns, spelt as its exports name them (the books shape table names
// them in lower case; the grid and the searches look them up without letter case).
std::vector<std::string> tallyGrid() {
  return {"to_GSTIN", "to_SUPP", "to_INVNO", "to_type", "to_DATE", "to_VALUE",
          "to_REV",   "to_gst",  "to_TAX",   "to_IGST", "to_CGST", "to_SGST",
          "to_CESS",  "to_STA",  "to_dtype", "to_chk",  "to_bill1"};
}

// `our_reco` in the own-record shape: the keys, then the summed amounts.
std::vector<GroupedColumn> ownRecordGrouping() {
  return {recno(),        key("to_dtype"), key("to_gstin"), key("to_supp"), key("to_invno"),
          key("to_date"), key("to_chk"),   key("to_bill1"), sum("to_tax"),  sum("to_igst"),
          sum("to_cgst"), sum("to_sgst"),  sum("to_cess")};
}
std::vector<std::string> ownRecordGrid() { return workspace::ownRecordShape().gridColumns; }

ReaderDescriptor booksDescriptor(BooksLayout layout) {
  const bool tallyShape = layout.shape == Shape::Tally;
  std::vector<std::string> lineBreaks;
  if (layout.lineBreaks) lineBreaks = {"to_SUPP", "to_GSTIN"};
  return {.route = layout.route,
          .caption = layout.caption,
          .layoutCode = tallyShape ? workspace::kTallyCode : workspace::kOwnRecordCode,
          .formats = layout.formats,
          .rawTable = workspace::kOurRecoT,
          .rawFields = layout.columns,
          .lineBreakFields = lineBreaks,
          .rowSteps = rowSteps(layout),
          .totals = kBooksTotals,
          .groupedTable = workspace::kOurReco,
          .grouped = tallyShape ? tallyGrouping() : ownRecordGrouping(),
          .matchKey = booksKey(),
          .gridTable = workspace::kATemp2,
          .gridColumns = tallyShape ? tallyGrid() : ownRecordGrid(),
          .shape = {.expected = layout.expected,
                    .gstinField = "to_GSTIN",
                    .keyHeadings = std::move(layout.keyHeadings),
                    .refuseNoRow = true}};
}

// The package exports, one row each, in the order of their page-2 buttons; made on first use,
// so a caller at start-up finds them whole.
const std::vector<ReaderDescriptor>& booksRows() {
  static const std::vector<ReaderDescriptor> rows{
      booksDescriptor({.route = {.method = "tally",
                                 .route = Csv,
                                 .defaultSheet2a = "1",
                                 .defaultSheet2b = "1",
                                 .handling = Isolate,
                                 .formats = Before,
                                 .gstinStart = FirstRow,
                                 .noData = Stop},
                       .caption = "\\<Tally Format",
                       .expected = "the Tally ERP 9 purchase register",
                       .keyHeadings = tallyHeadings(),
                       .formats = {{"A:C", Text}, {"D", Dmy}, {"E", Text}, {"H", Text}},
                       .columns = {C("to_SUPP", 50),     C("to_GSTIN", 20),    C("to_invno", 25),
                                   C("to_date", 20),     N("to_value", 12),    C("to_state", 30),
                                   C("to_STA", 10),      N("to_TAX", 15),      N("to_igst", 15),
                                   N("to_itc_igst", 10), N("to_cgst", 15),     N("to_itc_cgst", 10),
                                   N("to_sgst", 15),     N("to_itc_sgst", 10), N("to_cess", 15),
                                   N("to_itc_cess", 10), C("to_chk", 5),       C("to_bill1", 25),
                                   C("to_TYPE", 1),      C("to_days", 20),     C("to_REV", 1),
                                   N("to_gst", 5),       C("to_dtype", 40),    comment("to_com")},
                       .filters = {blankRowFilter(), gstinStart()},
                       .lineBreaks = true,
                       .gstinWidth = 15}),
      booksDescriptor(
          {.route = {.method = "ace",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Activate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Stop},
           .caption = "\\<Ace Format",
           .expected = "the ACE purchase register",
           .keyHeadings = keyHeadings("F", "C", "D", "N"),
           .formats = {{"D", Dmy, kFormattedRows}, {"M:T", Text, kFormattedRows}},
           .columns = {C("to_Rdate", 20), C("to_doc", 20),   C("to_invno", 25), C("to_date", 20),
                       C("to_SUPP", 50),  C("to_GSTIN", 20), C("to_state", 20), C("to_item", 20),
                       C("to_hsn", 8),    C("to_qty", 10),   C("to_unit", 5),   C("to_qty2", 10),
                       N("to_gst", 5),    N("to_tax", 15),   N("to_igst", 15),  N("to_cgst", 15),
                       N("to_sgst", 15),  N("to_cess", 15),  N("to_value", 15), N("to_rvalue", 15),
                       C("to_incl", 10),  C("to_dtype", 40), C("to_type", 15),  C("to_bill1", 25),
                       C("to_days", 20),  C("to_Rev", 2),    C("to_sta", 2),    C("to_chk", 5)},
           .filters = {gstinStart()}}),
      booksDescriptor(
          {.route = {.method = "busy",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "\\<Busy",
           .expected = "the Busy purchase register",
           .keyHeadings = keyHeadings("B", "D", "E", "L"),
           .shape = Shape::OwnRecord,
           .formats = {{"E", Dmy, kFormattedRows}, {"F:J", Text, kFormattedRows}},
           .columns = {C("to_sta", 10), C("to_GSTIN", 20), C("to_SUPP", 50), C("to_invno", 25),
                       C("to_date", 20), N("to_value", 12), C("to_state", 30), C("to_TYPE", 1),
                       C("to_REV", 1), C("to_dtype", 40), N("to_gst", 5), N("to_tax", 15),
                       N("to_igst", 15), N("to_cgst", 15), N("to_sgst", 15), N("to_cess", 15),
                       C("to_chk", 5), C("to_bill1", 25), C("to_days", 20)},
           .filters = {blankGstinFilter(), gstinStart()}}),
      booksDescriptor(
          {.route = {.method = "marg",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "\\<Marg",
           .expected = "the Marg purchase register",
           .keyHeadings = keyHeadings("A", "E", "F", "G"),
           .shape = Shape::OwnRecord,
           .formats = {{"F", Dmy, kFormattedRows}, {"G:J", Text, kFormattedRows}},
           .columns = {C("to_GSTIN", 20), C("to_SUPP", 50), C("to_TYPE", 1), C("to_dtype", 40),
                       C("to_invno", 25), C("to_date", 20), N("to_tax", 15), N("to_igst", 15),
                       N("to_cgst", 15), N("to_sgst", 15), N("to_cess", 15), C("to_chk", 5),
                       C("to_bill1", 25), C("to_days", 20)},
           .filters = {blankGstinFilter(), gstinStart()}}),
      booksDescriptor({.route = {.method = "tallyp9",
                                 .route = Csv,
                                 .fileFilter = "xlsx",
                                 .defaultSheet2a = "1",
                                 .defaultSheet2b = "1",
                                 .handling = Isolate,
                                 .formats = Before,
                                 .gstinStart = Always,
                                 .noData = Stop,
                                 .fileDialogTitle = "Choose Excel File",
                                 .fileFilterCaption = "Choose Excel File .xlsx or xls :",
                                 .fileDialogAccept = "Select"},
                       .caption = "Tally \\<Prime9",
                       .expected = "the TallyPrime purchase register",
                       .keyHeadings = keyHeadings("D", "G", "H", "L"),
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
                       .filters = {gstinStart(), blankRowFilter()},
                       .gstinWidth = 15})};
  return rows;
}

// our_reco: a purchase workbook in the own-record layout. The row's cleaning, in order: wholly
// blank rows out (the date is not looked at), the number and GSTIN trimmed at both ends, the key
// field from the number, the marker upper-cased ("alter" in any letter case reads back as
// "ALTER"), serial dates.
ReaderDescriptor ownRecordReader() {
  return {.route = {.method = "our_reco",
                    .route = Csv,
                    .defaultSheet2a = "1",
                    .defaultSheet2b = "1",
                    .handling = Isolate,
                    .formats = Before,
                    .gstinStart = NoTest,
                    .noData = Question},
          .layoutCode = workspace::kOwnRecordCode,
          .formats = {{"A:D", Text}, {"E", Dmy}, {"F:J", Text}},
          .rawTable = workspace::kOurRecoT,
          .rawFields = workspace::ourRecoTFields(),
          .rowSteps = {{BlankRowFilter, {"to_dtype", "to_gstin", "to_supp", "to_invno"}, amounts()},
                       {TrimNbsp, {"to_invno"}},
                       {CopyTrimmed, {"to_invno"}, {}, "to_bill1"},
                       {TrimNbsp, {"to_gstin"}},
                       {TrimLeading, {"to_chk"}},
                       {Upper, {"to_chk"}},
                       {SerialDate, {"to_date"}}},
          .totals = kBooksTotals,
          .groupedTable = workspace::kOurReco,
          .grouped = ownRecordGrouping(),
          .matchKey = booksKey(),
          .gridTable = workspace::kATemp2,
          .gridColumns = ownRecordGrid(),
          .shape = {.expected = "a workbook in the own-record layout",
                    .gstinField = "to_gstin",
                    .keyHeadings = keyHeadings("B", "D", "E", "F"),
                    .refuseNoRow = true}};
}

// tallycrdr: a Tally note workbook on the Excel-5 route. C, D and the four ITC columns have no
// field in `our_recoT`; they are picked so that a sheet which does not reach column R fails. A
// GSTIN behind non-breaking spaces is still a note's GSTIN: the test looks past them. Amounts are
// made non-negative but for the cess; every loaded note has the alteration marker false.
ReaderDescriptor tallyNoteReader() {
  return {
      .route = {.method = "tallycrdr",
                .route = Excel5,
                .defaultSheet2a = "1",
                .defaultSheet2b = "1",
                .handling = Isolate,
                .formats = NoFormats,
                .gstinStart = FirstRow,
                .noData = Stop},
      .layoutCode = workspace::kTallyCode,
      .rawTable = workspace::kOurRecoT,
      .rawFields = workspace::noteOurRecoTFields(),
      .picks = {{"A", "to_supplier"},
                {"B", "to_GSTIN"},
                {"C", "to_inv"},
                {"D", "to_dt"},
                {"E", "to_dtype"},
                {"F", "to_value"},
                {"G", "to_invno"},
                {"H", "to_date"},
                {"I", "to_status"},
                {"J", "to_taxable"},
                {"K", "to_igst"},
                {"L", "to_itc_igst"},
                {"M", "to_cgst"},
                {"N", "to_itc_cgst"},
                {"O", "to_sgst"},
                {"P", "to_itc_sgst"},
                {"Q", "to_cess"},
                {"R", "to_itc_cess"}},
      .importSteps = {{.kind = ImportStepKind::TrimNbsp, .letter = "B"},
                      {.kind = ImportStepKind::GstinStart, .letter = "B"}},
      .rowSteps = {{TrimNbsp, {"to_invno"}},
                   {CopyTrimmed, {"to_invno"}, {}, "to_bill1"},
                   {TrimNbsp, {"to_GSTIN"}},
                   {SignRule, {"to_value", "to_taxable", "to_igst", "to_cgst", "to_sgst"}},
                   {SerialDate, {"to_date"}}},
      .groupedTable = workspace::kOurReco,
      .grouped = {recno(), key("to_GSTIN"), key("to_SUPPLIER"), key("to_invno"), key("to_TYPE"),
                  key("to_date"), key("to_chk"), sum("to_value"), key("to_reverse"), sum("to_gst"),
                  sum("to_taxable"), sum("to_igst"), sum("to_cgst"), sum("to_sgst"), sum("to_cess"),
                  key("to_status"), key("to_dtype"), key("to_bill1")},
      .matchKey = MatchKey{"to_bill1", "to_bill1", docno::List::Note},
      .gridTable = workspace::kATemp2,
      .gridColumns = {"to_GSTIN", "to_SUPPLIER", "to_invno", "to_TYPE", "to_date", "to_value",
                      "to_reverse", "to_gst", "to_taxable", "to_igst", "to_cgst", "to_sgst",
                      "to_cess", "to_status", "to_dtype", "to_chk", "to_bill1"},
      .shape = {.expected = "the Tally credit/debit note register",
                .gstinField = "to_GSTIN",
                .refuseNoRow = true}};
}

}  // namespace

const ReaderDescriptor& our_reco() {
  static const ReaderDescriptor row = ownRecordReader();
  return row;
}

const ReaderDescriptor& tallycrdr() {
  static const ReaderDescriptor row = tallyNoteReader();
  return row;
}

std::span<const ReaderDescriptor> booksReaders() { return booksRows(); }

const ReaderDescriptor& booksReader(std::string_view method) {
  for (const ReaderDescriptor& r : booksRows()) {
    if (r.route.method == method) return r;
  }
  throw std::invalid_argument("no books reader " + std::string(method));
}

}  // namespace hx::readers
