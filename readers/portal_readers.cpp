/*
 * Builds the descriptors that the reader pipeline runs; nothing here reads a sheet. An export
 * layout passes through invoiceReader, which adds the parts the invoice exports share and gets its
 * steps and grouping from invoiceRowSteps and invoiceGrouping, while the portal statement's
 * descriptors and the note layout list their own steps. The tables and descriptors are
 * function-local statics, made at the first call and kept until the program ends, so references,
 * spans and `gstr2b` pointers to them stay valid. portalReader searches the page-1 tables by
 * method name; gstr_2a and gstr_2a_crdr have functions of their own.
 */
#include "readers/portal_readers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "docno/normaliser.h"
#include "workspace/note_tables.h"
#include "workspace/working_tables.h"

namespace hx::readers {

using table::Field;

namespace {

using enum sheet::ColumnFormat;
using enum import::SheetRoute;
using enum import::SheetHandling;
using enum import::FormatTiming;
using enum import::GstinStartMode;
using enum import::NoDataMessage;
using import::RouteParams;
using workspace::kATemp1;
using workspace::kPortal;
using workspace::kPortal2;

// The width given here travels on: resolvedField copies the raw field for the grouped table, and
// the grid table takes it from there. For `bill1` it is also the width handed to the match key.
Field C(const char* name, int width) { return Field::text(name, width); }
Field N(const char* name, int width) { return Field::number(name, width, 2); }
Field comment(const char* name) { return Field::nullableText(name, 150); }

// These are names of raw fields: documentGrouper passes them to the grouper beside `rawFields`, so
// an invoice layout needs a column under each of these names, whatever else it calls its amounts.
// ClearTax's `Rigst` or Compu GST's `Aigst` is left out of the totals.
constexpr workspace::TotalFields kInvoiceTotals{"tax", "igst", "cgst", "sgst", "cess"};
// The rows are made on first use, perhaps before this file's other constants: what they take is
// made by functions.
MatchKey invoiceKey() { return {"bill1", "bill1", docno::List::InvoicePortal}; }
// Source and key are one column, so insertDocuments overwrites `bill1` in place: the trimmed
// number the grouping put there goes in, the match key for the note list comes out.
MatchKey noteKey() { return {"bill1", "bill1", docno::List::Note}; }

// One GST-software invoice export: its column map and what it does differently, one row each.
struct InvoiceLayout {
  // portalReader finds a reader by the exact `method` in here and returns the first match, so the
  // name must be unique across the invoice and note tables.
  RouteParams route{};
  const char* caption = nullptr;
  const char* expected = nullptr;    // the export, as a refusal names it
  // Has to be the letter of the `date` field's place in `columns`. In the "computax" row `date` is
  // the fifth field, hence "E"; moving the field means changing the letter too.
  std::string_view dateColumn{};     // "dd-mm-yyyy" on its rows 1 to 50000
  // One range of letters, tied to the places in `columns` as the date letter is. For "computax" it
  // is "H:N", the eighth to fourteenth fields, `value` to `cess`.
  std::string_view amountColumns{};  // "@" on their rows 1 to 50000
  // Position decides what is read: the first field takes column A, the second column B, and so on,
  // so an inserted or removed field shifts the ones after it. The names matter as well, since the
  // shared steps, totals and grouping refer to fields by name, and a grouped column that finds no
  // raw field makes resolvedField throw.
  std::vector<Field> columns{};      // sheet columns from A
  // The default fills `bill1` from the invoice number and overwrites what the sheet's own `bill1`
  // column gave; AsRead is the choice that keeps the sheet's value.
  Bill1Source bill1 = Bill1Source::TrimmedInvno;
  // Must agree with `columns`: OriginalInvoice needs `oinvdt` and `oinvno` besides `rev` and
  // `gst`, Standard and PerRate need `rev`, `gst`, `amend` and `timeAmnd`, and NoRateColumns does
  // without `rev` and `gst` but still needs the last two.
  InvoiceGrouping grouping = InvoiceGrouping::Standard;
  // NoLine counts a sheet as empty when the CSV read returns no lines, NoRowLeft when no row got
  // as far as the grouper. With NoRowLeft a sheet whose lines are all dropped by the row steps
  // therefore counts as empty.
  EmptyWhen emptyWhen = EmptyWhen::NoLine;
  // A group with a tax of 100 and a blank type thus adds 100 to the page totals but has no row in
  // the grid, and the two sums can differ.
  bool dropsBlankType = false;  // grouped rows without a type go, after the page totals took them
};

// The date fields an invoice export's grouped rows keep.
std::vector<std::string> invoiceDates(InvoiceGrouping grouping) {
  // The result feeds the TextDate step, so a name here has to be a raw field of the layout. Only
  // the ClearTax row has `oinvdt`, and it is also the row with the OriginalInvoice grouping.
  if (grouping == InvoiceGrouping::OriginalInvoice) return {"date", "filedt", "oinvdt", "cncldt"};
  return {"date", "filedt", "cncldt"};
}

// The pipeline's descriptor of an invoice layout: the parts every invoice reader shares.
ReaderDescriptor invoiceReader(InvoiceLayout layout) {
  // `layout` is taken by value so that its columns can be moved into the descriptor; nothing reads
  // them afterwards. No `gstr2b` is set, so both variants run the same descriptor. `RE` is a copy
  // of the GSTIN that stays in the grouped table and is left out of the grid, and an empty
  // `dropBlankAfterGrouping` means that no rows are deleted after the grouping.
  return {.route = layout.route,
          .caption = layout.caption,
          .formats = {{layout.dateColumn, Dmy, 50000}, {layout.amountColumns, Text, 50000}},
          .rawTable = kPortal2,
          .rawFields = std::move(layout.columns),
          .rowSteps = invoiceRowSteps(layout.bill1, invoiceDates(layout.grouping)),
          .emptyWhen = layout.emptyWhen,
          .totals = kInvoiceTotals,
          .groupedTable = kPortal,
          .grouped = invoiceGrouping(layout.grouping),
          .dropBlankAfterGrouping = layout.dropsBlankType ? "TYPE" : "",
          .matchKey = invoiceKey(),
          .gridTable = kATemp1,
          .notInGrid = {"RE"},
          .shape = {.expected = layout.expected, .gstinField = "GSTIN"}};
}

// The GST-software invoice exports, one row each, in the order of their page-1 buttons; made on
// first use, so a caller at start-up finds them whole.
const std::vector<ReaderDescriptor>& invoiceRows() {
  // A new layout needs a button in invoicePageOneReaders, at the same place in the order, as well
  // as a row here. What a row leaves out falls back to the defaults of InvoiceLayout: the
  // "compugst" row, for one, gets TrimmedInvno, Standard grouping and NoLine. The "computax2b" row
  // has to choose NoRateColumns because its sheet gives no `rev` or `gst` field.
  static const std::vector<ReaderDescriptor> rows{
      invoiceReader(
          {.route = {.method = "computax",
                     .route = Csv,
                     .defaultSheet2a = "2",
                     .defaultSheet2b = "2",
                     .handling = Activate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "CompuTax/ \\<SmartTax",
           .expected = "a CompuTax/SmartTax export",
           .dateColumn = "E",
           .amountColumns = "H:N",
           .columns = {C("TYPE", 3),    C("GSTIN", 20), C("SUPP", 50),    C("invno", 25),
                       C("date", 12),   C("state", 30), C("rev", 1),      N("value", 15),
                       N("tax", 15),    N("gst", 5),    N("igst", 15),    N("cgst", 15),
                       N("sgst", 15),   N("cess", 15),  C("FPERIOD", 15), C("sta", 10),
                       C("filedt", 20), C("sta3b", 5),  C("amend", 12),   C("timeAmnd", 12),
                       C("cncldt", 20), C("bill1", 25), C("dtype", 40),   comment("com")},
           // Its raw rows are compacted after the GSTIN-start test.
           .emptyWhen = EmptyWhen::NoRowLeft}),
      invoiceReader(
          {.route = {.method = "file1",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "\\<Genius Soft",
           .expected = "a Genius Soft export",
           .dateColumn = "D",
           .amountColumns = "O:T",
           .columns = {C("TYPE", 3),    C("TNAME", 50),    C("invno", 25),   C("date", 12),
                       C("SUPP", 50),   C("LNAME", 50),    C("GSTIN", 20),   C("dtype", 40),
                       C("CRno", 25),   C("CRdate", 12),   C("INVTYPE", 12), C("state", 30),
                       C("rev", 1),     C("SALETYPE", 12), N("tax", 15),     N("igst", 15),
                       N("cgst", 15),   N("sgst", 15),     N("cess", 15),    N("totaltax", 15),
                       N("value", 15),  C("sta", 1),       C("fyear", 10),   C("FPERIOD", 15),
                       C("filedt", 20), C("sta3b", 5),     C("amend", 12),   C("timeAmnd", 12),
                       C("cncldt", 20), C("bill1", 25),    N("gst", 5),      comment("com")},
           .bill1 = Bill1Source::AsRead,
           .dropsBlankType = true}),
      invoiceReader(
          {.route = {.method = "cleartax",
                     .route = Csv,
                     .fileFilter = "xlsx",
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question,
                     .noDataTimeoutMs = 2500},
           .caption = "\\<ClearTax",
           .expected = "a ClearTax export",
           .dateColumn = "A",
           .amountColumns = "N:W",
           .columns = {C("date", 12),    C("invno", 25),      C("MYGSTIN", 20), C("SUPP", 50),
                       C("LEGSUPP", 50), C("rcm", 1),         C("GSTIN", 20),   C("state", 30),
                       C("TYPE", 1),     C("sta", 1),         C("FPERIOD", 15), C("rev", 1),
                       C("oinvdt", 12),  C("oinvno", 12),     N("tax", 12),     N("Rigst", 10),
                       N("igst", 10),    N("Rcgst", 10),      N("cgst", 10),    N("Rsgst", 10),
                       N("sgst", 10),    N("Rcess", 10),      N("cess", 10),    N("value", 12),
                       C("sta3b", 5),    C("filedt", 20),     C("rettime", 20), C("amdrettime", 20),
                       C("amdtype", 10), C("dtype", 40),      C("cncldt", 20),  N("gst", 5),
                       C("bill1", 25),   Field::date("days"), comment("com")},
           .bill1 = Bill1Source::CleanedInvno,
           .grouping = InvoiceGrouping::OriginalInvoice}),
      invoiceReader(
          {.route = {.method = "compuoffice",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = Always,
                     .noData = Question},
           .caption = "Compu \\<Office",
           .expected = "a Compu Office export",
           .dateColumn = "I",
           .amountColumns = "J:O",
           .columns = {C("srno", 6),     C("SUPP", 50),   C("GSTIN", 20), C("FPERIOD", 15),
                       C("RPERIOD", 15), C("invno", 25),  C("state", 30), C("pos", 30),
                       C("date", 12),    N("value", 15),  N("tax", 15),   N("igst", 15),
                       N("cgst", 15),    N("sgst", 15),   N("cess", 15),  C("sta3b", 5),
                       N("cfs", 5),      C("filedt", 20), C("sta", 1),    C("rev", 1),
                       C("TYPE", 3),     N("gst", 5),     C("amend", 12), C("timeAmnd", 12),
                       C("cncldt", 20),  C("bill1", 25),  C("dtype", 40), comment("com")}}),
      invoiceReader(
          {.route = {.method = "compugst",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "Compu \\<Gst",
           .expected = "a Compu GST export",
           .dateColumn = "C",
           .amountColumns = "J:O",
           .columns = {C("GSTIN", 20),   C("invno", 25), C("date", 12),     N("value", 15),
                       C("state", 30),   C("rev", 1),    C("TYPE", 3),      N("gst", 5),
                       N("tax", 15),     N("igst", 15),  N("cgst", 15),     N("sgst", 15),
                       N("cess", 15),    C("sta", 1),    N("Aigst", 15),    N("Acgst", 15),
                       N("Asgst", 15),   N("Acess", 15), C("SUPP", 50),     C("FPERIOD", 15),
                       C("RPERIOD", 15), C("pos", 30),   N("cfs", 5),       C("filedt", 20),
                       C("sta3b", 5),    C("amend", 12), C("timeAmnd", 12), C("cncldt", 20),
                       C("bill1", 25),   C("dtype", 40), comment("com")}}),
      invoiceReader(
          {.route = {.method = "gstzen",
                     .route = Csv,
                     .defaultSheet2a = "6",
                     .defaultSheet2b = "6",
                     .handling = Isolate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "Gst\\<Zen",
           .expected = "a GstZen export",
           .dateColumn = "G",
           .amountColumns = "K:P",
           .columns = {C("PGSTIN", 20),   C("FPERIOD", 15), C("sta", 1),    C("GSTIN", 20),
                       C("SUPP", 50),     C("invno", 25),   C("date", 12),  C("state", 30),
                       C("rev", 1),       C("TYPE", 1),     N("tax", 15),   N("igst", 15),
                       N("cgst", 15),     N("sgst", 15),    N("cess", 15),  N("value", 15),
                       N("gst", 5),       C("filedt", 20),  C("sta3b", 5),  C("amend", 12),
                       C("timeAmnd", 12), C("cncldt", 20),  C("bill1", 25), C("dtype", 40),
                       comment("com")}}),
      invoiceReader(
          {.route = {.method = "computax2b",
                     .route = Csv,
                     .defaultSheet2a = "1",
                     .defaultSheet2b = "1",
                     .handling = Activate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "Compu Tax New 2B",
           .expected = "a Compu Tax New 2B export",
           .dateColumn = "H",
           .amountColumns = "I:N",
           .columns = {C("TYPE", 3),   C("SUPP", 50),  C("GSTIN", 20),    C("FPERIOD", 10),
                       C("P2", 10),    C("invno", 25), C("state", 30),    C("date", 12),
                       N("value", 15), N("tax", 15),   N("igst", 15),     N("cgst", 15),
                       N("sgst", 15),  N("cess", 15),  C("sta", 10),      C("filedt", 20),
                       C("sta3b", 5),  C("amend", 12), C("timeAmnd", 12), C("cncldt", 20),
                       C("bill1", 25), C("dtype", 40), comment("com")},
           .grouping = InvoiceGrouping::NoRateColumns}),
      invoiceReader(
          {.route = {.method = "smartgst2b",
                     .route = Csv,
                     .defaultSheet2a = "3",
                     .defaultSheet2b = "3",
                     .handling = Activate,
                     .formats = After,
                     .gstinStart = FirstRow,
                     .noData = Question},
           .caption = "Smart GST New 2B",
           .expected = "a Smart GST New 2B export",
           .dateColumn = "E",
           .amountColumns = "H:N",
           .columns = {C("GSTIN", 20),  C("SUPP", 50),  C("invno", 25),   C("TYPE", 10),
                       C("date", 12),   N("value", 15), C("state", 30),   C("rev", 3),
                       N("gst", 5),     N("tax", 15),   N("igst", 15),    N("cgst", 15),
                       N("sgst", 15),   N("cess", 15),  C("FPERIOD", 10), C("filedt", 20),
                       C("sta", 10),    C("sta3b", 5),  C("amend", 12),   C("timeAmnd", 12),
                       C("cncldt", 20), C("bill1", 25), C("dtype", 40),   comment("com")},
           .grouping = InvoiceGrouping::PerRate})};
  return rows;
}

// The GST-software note exports, in the order of their page-1 buttons.
const std::vector<ReaderDescriptor>& noteRows() {
  // Columns are found differently from the invoice layouts: `picks` maps sheet letters to names,
  // and `rawFields` gives types and widths in an order of its own. No totals are asked for, so the
  // load hands on a default PageTotals. Two rate lines of one note, alike but for value 118 on
  // both and taxable 60 and 40, become one row with value 118, the largest, and taxable 100, the
  // sum.
  static const std::vector<ReaderDescriptor> rows{
      // The ClearTax note export on the Excel-5 route: columns A to Q and S picked by letter.
      ReaderDescriptor{
          .route = {.method = "cleartax_crdr",
                    .route = Excel5,
                    .fileFilter = "xls",
                    .defaultSheet2a = "6",
                    .defaultSheet2b = "6",
                    .handling = Isolate,
                    .formats = NoFormats,
                    .gstinStart = FirstRow,
                    .noData = Question},
          .caption = "\\<Clear Tax",
          .rawTable = kPortal2,
          .rawFields = {C("GSTIN", 20), C("SUPPLIER", 50), C("invno", 25), C("TYPE", 1),
                        C("days", 20), C("date", 20), N("value", 12), C("state", 30),
                        C("reverse", 1), N("gst", 5), N("taxable", 12), N("igst", 10),
                        N("cgst", 10), N("sgst", 10), N("cess", 10), C("status", 10),
                        C("dtype", 40), C("bill1", 25), comment("comments")},
          .picks = {{"A", "gstin"},
                    {"B", "supplier"},
                    {"C", "crno"},
                    {"D", "crdt"},
                    {"E", "type"},
                    {"F", "invno"},
                    {"G", "date"},
                    {"H", "reason"},
                    {"I", "state"},
                    {"J", "reverse"},
                    {"K", "value"},
                    {"L", "taxable"},
                    {"M", "gst"},
                    {"N", "igst"},
                    {"O", "cgst"},
                    {"P", "sgst"},
                    {"Q", "cess"},
                    {"S", "status"}},
          // The GSTIN loses its non-breaking spaces before the test, so a valid row is not dropped.
          .importSteps = {{.kind = ImportStepKind::TrimNbsp, .letter = "A"},
                          {.kind = ImportStepKind::GstinStart, .letter = "A"}},
          .rowSteps = {{.kind = RowStepKind::TrimNbsp, .fields = {"invno"}},
                       {.kind = RowStepKind::SignRule,
                        .fields = {"value", "taxable", "igst", "cgst",
                                   "sgst"}},  // cess keeps its sign
                       {.kind = RowStepKind::SerialDate, .fields = {"date"}}},
          .groupedTable = kPortal,
          .grouped = {{.name = "RE", .take = Take::Copy, .source = "GSTIN"},
                      {.name = "GSTIN"},
                      {.name = "SUPPLIER"},
                      {.name = "invno"},
                      {.name = "TYPE"},
                      {.name = "date"},
                      {.name = "value", .take = Take::Largest},
                      {.name = "reverse"},
                      {.name = "gst", .take = Take::Sum},
                      {.name = "taxable", .take = Take::Sum},
                      {.name = "igst", .take = Take::Sum},
                      {.name = "sgst", .take = Take::Sum},
                      {.name = "cgst", .take = Take::Sum},
                      {.name = "cess", .take = Take::Sum},
                      {.name = "status"},
                      {.name = "dtype"},
                      {.name = "comments"},
                      {.name = "bill1", .take = Take::KeyTrimmedOf, .source = "invno"}},
          .matchKey = noteKey(),
          .gridTable = kATemp1,
          .notInGrid = {"RE", "reverse"},
          .shape = {.expected = "a ClearTax note export", .gstinField = "GSTIN"}}};
  return rows;
}

// gstr_2a: the portal statement's B2B sheet. Its rate lines' cleaning, in order: the GSTIN
// trimmed of blanks and non-breaking spaces at both ends (a GSTIN behind a blank and a
// non-breaking space is still one), the GSTIN-start test, subtotal lines out, the number trimmed
// at both ends, serial dates. The comment `com` keeps what column X holds.
ReaderDescriptor portalInvoiceReader(import::Variant variant) {
  using enum RowStepKind;
  // The variant changes two things: the raw fields and the wording of a refusal. EmptyWhen::Never
  // makes readCsv report success even for no lines, so a statement without invoices can load as an
  // empty table instead of ending as no data. No step fills the raw `bill1`; the grouped `bill1`
  // is still made from the trimmed invoice number through KeyTrimmedOf.
  return {.route = {.method = "gstr_2a",
                    .route = Csv,
                    .defaultSheet2a = "2",
                    .defaultSheet2b = "4",
                    .handling = Isolate,
                    .formats = After,
                    .gstinStart = Always,
                    .noData = NoMessage},
          .formats = {{"A:D", Text}, {"E", Dmy}, {"F", Text}, {"J:N", Text}},
          .rawTable = kPortal2,
          .rawFields = workspace::portal2Fields(variant),
          .rowSteps = {{.kind = TrimNbsp, .fields = {"GSTIN"}},
                       {.kind = GstinStart, .fields = {"GSTIN"}},
                       {.kind = SubtotalFilter, .fields = {"invno"}, .text = "Total"},
                       {.kind = TrimNbsp, .fields = {"invno"}},
                       {.kind = SerialDate, .fields = {"date"}},
                       {.kind = TextDate, .fields = {"filedt", "cncldt"}}},
          .emptyWhen = EmptyWhen::Never,
          .totals = kInvoiceTotals,
          .groupedTable = kPortal,
          .grouped = invoiceGrouping(InvoiceGrouping::Standard),
          .matchKey = invoiceKey(),
          .gridTable = kATemp1,
          .notInGrid = {"RE"},
          .shape = {.expected = variant == import::Variant::Gstr2b
                                    ? "the B2B sheet of a monthly GSTR-2B statement"
                                    : "the B2B sheet of a monthly GSTR-2A download",
                    .gstinField = "GSTIN"}};
}

// The note sheet's letters and their `portal2` names. The GSTR-2B sheet holds the note number in
// column C and the type in column D, the GSTR-2A sheet the other way round.
std::vector<import::LetterPick> notePicks(std::string_view c, std::string_view d) {
  // `c` and `d` are the field names for columns C and D. With ("invno", "type") column C fills the
  // number and column D the type; in the wrong order the note's type would become the number from
  // which `bill1` and the match key are made. Column E is not picked.
  return {{"A", "GSTIN"}, {"B", "supplier"}, {"C", c},        {"D", d},
          {"F", "date"},  {"G", "value"},    {"H", "reason"}, {"I", "reverse"},
          {"J", "gst"},   {"K", "taxable"},  {"L", "igst"},   {"M", "cgst"},
          {"N", "sgst"},  {"O", "cess"},     {"P", "status"}, {"Q", "dtype"}};
}

// gstr_2a_crdr: the portal statement's note sheet on the Excel-5 route. Rate lines whose rate is
// the single character "-" carry no tax line of the note; the GSTIN loses its non-breaking spaces
// before the test. Amounts are made non-negative but for the cess.
ReaderDescriptor portalNoteReader(std::vector<import::LetterPick> picks, const char* expected) {
  // The import steps come before the row steps: the first work on sheet letters, the second on the
  // picked field names. `reverse` and `dtype` are picked but have no grouped column here, so they
  // reach neither the grouped table nor the grid, and `notInGrid` has to name `RE` alone. The two
  // variants share everything but the picks and the expected text.
  return {.route = {.method = "gstr_2a_crdr",
                    .route = Excel5,
                    .fileFilter = "xlsx",
                    .defaultSheet2a = "4",
                    .defaultSheet2b = "6",
                    .handling = Isolate,
                    .formats = NoFormats,
                    .gstinStart = FirstRow,
                    .noData = Question},
          .rawTable = kPortal2,
          .rawFields = workspace::notePortal2Fields(),
          .picks = std::move(picks),
          .importSteps = {{.kind = ImportStepKind::DropValue, .letter = "J", .text = "-"},
                          {.kind = ImportStepKind::TrimNbsp, .letter = "A"},
                          {.kind = ImportStepKind::GstinStart, .letter = "A"}},
          .rowSteps = {{.kind = RowStepKind::TrimNbsp, .fields = {"invno"}},
                       {.kind = RowStepKind::TrimNbsp, .fields = {"GSTIN"}},
                       {.kind = RowStepKind::SignRule,
                        .fields = {"value", "taxable", "igst", "cgst", "sgst"}},
                       {.kind = RowStepKind::SerialDate, .fields = {"date"}}},
          .groupedTable = kPortal,
          .grouped = {{.name = "RE", .take = Take::Copy, .source = "GSTIN"},
                      {.name = "GSTIN"},
                      {.name = "SUPPLIER"},
                      {.name = "invno"},
                      {.name = "TYPE"},
                      {.name = "date"},
                      {.name = "value", .take = Take::Largest},
                      {.name = "gst", .take = Take::Sum},
                      {.name = "taxable", .take = Take::Sum},
                      {.name = "igst", .take = Take::Sum},
                      {.name = "sgst", .take = Take::Sum},
                      {.name = "cgst", .take = Take::Sum},
                      {.name = "cess", .take = Take::Sum},
                      {.name = "status"},
                      {.name = "comments"},
                      {.name = "bill1", .take = Take::KeyTrimmedOf, .source = "invno"}},
          .matchKey = noteKey(),
          .gridTable = kATemp1,
          .notInGrid = {"RE"},
          .shape = {.expected = expected, .gstinField = "GSTIN"}};
}

// The GSTR-2A row, which hands the GSTR-2B window its own.
ReaderDescriptor withGstr2b(ReaderDescriptor gstr2a, const ReaderDescriptor& gstr2b) {
  // Only the address is kept: `gstr2b` has to live at least as long as the returned descriptor, so
  // never pass a temporary.
  gstr2a.gstr2b = &gstr2b;
  return gstr2a;
}

}  // namespace

// Blank rows are filtered out first, the GSTIN is cleaned and tested next, and only then are
// `bill1`, the number and the dates worked on, so the later steps see just the rows that stay. The
// mode of the GSTIN test comes from the route, which the pipeline gives to RowProgram, not from
// the step.
std::vector<RowStep> invoiceRowSteps(Bill1Source bill1, std::vector<std::string> dateFields) {
  using enum RowStepKind;
  // Used at one of two places or not at all: its place relative to the cleaning of `invno` is the
  // whole difference between the Bill1Source values.
  const RowStep copyBill1{.kind = CopyTrimmed, .fields = {"invno"}, .target = "bill1"};
  std::vector<RowStep> steps{
      {.kind = BlankRowFilter,
       .fields = {"date", "GSTIN", "SUPP", "invno"},
       .amounts = {"tax", "igst", "cgst", "sgst", "cess"}},
      // The GSTIN loses its non-breaking spaces before the test, so a valid row is not dropped.
      {.kind = TrimNbsp, .fields = {"GSTIN"}},
      {.kind = GstinStart, .fields = {"GSTIN"}}};
  // Taken here, the copy still holds non-breaking spaces. Raw `bill1` is a group key, so "INV-7"
  // and the same number with a non-breaking space before it stay two groups although their cleaned
  // `invno` are equal. Copied after the cleaning, both give "INV-7" and can share a group.
  if (bill1 == Bill1Source::TrimmedInvno) steps.push_back(copyBill1);
  // Runs for every Bill1Source: the grouped `bill1`, and with it the match key, is made from this
  // cleaned number, not from the raw `bill1`.
  steps.push_back({.kind = TrimNbsp, .fields = {"invno"}});
  if (bill1 == Bill1Source::CleanedInvno) steps.push_back(copyBill1);
  steps.push_back({.kind = TextDate, .fields = dateFields});
  return steps;
}

// The list's order is the column order of the grouped table, and of the grid unless a reader names
// its own grid columns. Take an invoice of 341 with 100 taxed at 5 and 200 at 18, both lines
// repeating the 341. Standard gives one row: `value` 341, `tax` 300, `gst` 23, a sum of rates and
// not a rate. PerRate gives two rows, `gst` 5 with `tax` 100 and `gst` 18 with `tax` 200, each
// with `value` 341, so adding up `value` over PerRate rows counts the invoice twice.
std::vector<GroupedColumn> invoiceGrouping(InvoiceGrouping grouping) {
  // Such a layout has no raw `rev` or `gst` to copy a type from, so the two entries bring a
  // `field` of their own; without it resolvedField would throw.
  const bool noRate = grouping == InvoiceGrouping::NoRateColumns;
  // Swaps names only: the two columns keep their places in the list, so the number of grouped
  // columns is the same for each grouping.
  const bool original = grouping == InvoiceGrouping::OriginalInvoice;
  const Take sum = Take::Sum;
  // Each name without a `field` must be found among the reader's raw fields, either itself or
  // through `source`. `RE` relies on the second: it takes type and width from `GSTIN`.
  return {{.name = "RE", .take = Take::Copy, .source = "GSTIN"},
          {.name = "GSTIN"},
          {.name = "SUPP"},
          {.name = "invno"},
          {.name = "TYPE"},
          {.name = "date"},
          {.name = "value", .take = Take::Largest},  // repeated on each rate line
          noRate ? GroupedColumn{.name = "rev", .take = Take::Blank, .field = Field::text("rev", 2)}
                 : GroupedColumn{.name = "rev"},
          noRate ? GroupedColumn{.name = "gst", .take = Take::Zero, .field = N("gst", 5)}
                 : GroupedColumn{.name = "gst",
                                 .take = grouping == InvoiceGrouping::PerRate ? Take::Key : sum},
          {.name = "tax", .take = sum},
          {.name = "igst", .take = sum},
          {.name = "sgst", .take = sum},
          {.name = "cgst", .take = sum},
          {.name = "cess", .take = sum},
          {.name = "sta"},
          {.name = "filedt"},
          {.name = "FPERIOD"},
          {.name = "sta3b"},
          {.name = original ? "oinvdt" : "amend"},
          {.name = original ? "oinvno" : "timeAmnd"},
          {.name = "cncldt"},
          {.name = "dtype"},
          {.name = "com"},
          {.name = "bill1", .take = Take::KeyTrimmedOf, .source = "invno"}};
}

// The returned GSTR-2A descriptor serves both windows; ReaderPipeline follows its `gstr2b` pointer
// when it is built for that variant.
const ReaderDescriptor& gstr_2a() {
  // Declared before `row`, which stores its address, and static for the same reason: a plain local
  // would leave `row` with a dangling pointer after the first call.
  static const ReaderDescriptor gstr2b = portalInvoiceReader(import::Variant::Gstr2b);
  static const ReaderDescriptor row =
      withGstr2b(portalInvoiceReader(import::Variant::Gstr2a), gstr2b);
  return row;
}

// Paired in the same way as gstr_2a, with the names for columns C and D exchanged between the two
// descriptors.
const ReaderDescriptor& gstr_2a_crdr() {
  static const ReaderDescriptor gstr2b = portalNoteReader(
      notePicks("invno", "type"), "the B2B-CDNR sheet of a monthly GSTR-2B statement");
  static const ReaderDescriptor row = withGstr2b(
      portalNoteReader(notePicks("type", "invno"), "the CDNR sheet of a monthly GSTR-2A download"),
      gstr2b);
  return row;
}
// The span views the static table without copying it, and the first call builds the whole table.
std::span<const ReaderDescriptor> invoicePortalReaders() { return invoiceRows(); }
std::span<const ReaderDescriptor> notePortalReaders() { return noteRows(); }

// The comparison is exact and case-sensitive, so "cleartax" finds the invoice layout and
// "cleartax_crdr" the note layout. "gstr_2a" throws, since the portal statement's readers are in
// neither table.
const ReaderDescriptor& portalReader(std::string_view method) {
  // The loop copies two spans, not the tables, so the returned reference points into static
  // storage and outlives the loop.
  for (const auto readers : {invoicePortalReaders(), notePortalReaders()}) {
    for (const ReaderDescriptor& r : readers) {
      if (r.route.method == method) return r;
    }
  }
  throw std::invalid_argument("no portal reader " + std::string(method));
}

}  // namespace hx::readers
