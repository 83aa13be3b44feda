/*
 * Turns the rows of `aTemp2` into a one-sheet workbook, driven by a column table. The same table
 * feeds three steps that must agree: the headings, the SELECT that fetches the fields, and the
 * walk that puts each fetched field into its sheet column. exportBooks asks for the path and
 * handles the wait label and the messages, writeBooksExport builds the sheet and then saves it.
 * Exceptions from building or saving are caught in exportBooks, which shows a message and returns
 * nullopt.
 */
#include "readers/books_export.h"

#include "common/import/table_sql.h"
#include "common/sheet/workbook.h"
#include "common/table/money.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/style_rules.h"
#include "common/xlsx/workbook_writer.h"
#include "readers/messages.h"
#include "workspace/books_shapes.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using enum ExportValue;

// The order here is the order on the sheet, A to K. For a Fixed entry the third value is the text
// itself, so "Invoice" goes on each row and no field is read.
constexpr ExportColumn kOwnRecordColumns[] = {
    {"Documents Type", Fixed, "Invoice"},  {"GSTIN of Supplier", Text, "to_gstin"},
    {"Name of Supplier", Text, "to_supp"}, {"Invoice No", Text, "to_invno"},
    {"Invoice Date", Text, "to_date"},     {"Taxable Amt", Number, "to_tax"},
    {"Integrated Tax", Number, "to_igst"}, {"Central Tax", Number, "to_cgst"},
    {"State/UT tax", Number, "to_sgst"},   {"CESS Amt", Number, "to_cess"},
    {"Alter Status", Marker, "to_chk"}};
constexpr ColumnWidth kOwnRecordWidths[] = {
    {"A:A", 10}, {"B:B", 20}, {"C:C", 25}, {"D:D", 20}, {"E:J", 15}};

// The Empty entries hold places, so that the later amounts stay in the columns where the Tally
// reader's raw column list expects them: to_tax is the eighth entry, hence column H.
constexpr ExportColumn kTallyColumns[] = {{"Supplier Name", Text, "to_supp"},
                                          {"GSTIN of Supplier", Text, "to_gstin"},
                                          {"Invoice No", Text, "to_invno"},
                                          {"Invoice Date", Text, "to_date"},
                                          {"Invoice Value", Number, "to_value"},
                                          {"Place of Supply", Empty, ""},
                                          {"Status", Empty, ""},
                                          {"Total Taxable Value", Number, "to_tax"},
                                          {"Integrated Tax Amount", Number, "to_igst"},
                                          {"ITC Available Integrated Tax", Empty, ""},
                                          {"Central Tax Amount", Number, "to_cgst"},
                                          {"ITC Available Central Tax", Empty, ""},
                                          {"State Tax Amount", Number, "to_sgst"},
                                          {"ITC Available State Tax", Empty, ""},
                                          {"CESS Amount", Number, "to_cess"},
                                          {"ITC Available Cess Tax", Empty, ""},
                                          {"Alter Status", Marker, "to_chk"}};
constexpr ColumnWidth kTallyWidths[] = {
    {"A:A", 45}, {"B:B", 18}, {"C:C", 20}, {"D:D", 12}, {"E:Q", 15}};

// The heading row: pale cyan, black, centred; bold Calibri 11.
constexpr xlsx::Look kHeadingColours{.fillIndex = xlsx::palette::kPaleCyan,
                                     .fontColour = xlsx::palette::kBlack,
                                     .horizontal = xlsx::align::kCentre,
                                     .vertical = xlsx::align::kMiddle};
constexpr xlsx::Look kHeadingFont{.bold = true, .font = "Calibri", .size = 11};
constexpr double kHeadingHeight = 35;

// columnLetters gets a zero-based index: 11 columns give 10 and "K", 17 give 16 and "Q". A layout
// needs at least one column, as none would give -1.
std::string lastColumn(const BooksExportLayout& layout) {
  return sheet::columnLetters(static_cast<int>(layout.columns.size()) - 1);
}

void styleHeading(const BooksExportLayout& layout, xlsx::SheetBuilder& sheet) {
  const std::string last = lastColumn(layout);
  const std::string heading = "A1:" + last + "1";
  // The wrap rule reaches down to row 2, so the first data row is covered too, while colours and
  // font stop at row 1.
  const xlsx::StyleRule rules[] = {
      {heading, kHeadingColours}, {heading, kHeadingFont}, {"A1:" + last + "2", {.wrap = true}}};
  xlsx::applyStyles(sheet, rules);
  sheet.rowHeight("A1:A1", kHeadingHeight);
  for (const ColumnWidth& w : layout.widths) sheet.columnWidth(w.columns, w.width);
}

// The SELECT of the layout's fields from `aTemp2`, texts trimmed of blanks, in its order.
std::string selectFields(const BooksExportLayout& layout) {
  std::string cols;
  for (const ExportColumn& c : layout.columns) {
    // Fixed and Empty columns fetch nothing, so the SELECT has fewer columns than the sheet.
    // buildBooksExport must pass over the same two kinds when it counts fields.
    if (c.value != Text && c.value != Number && c.value != Marker) continue;
    const std::string name = import::sqlName(c.field);
    // coalesce turns a NULL text into an empty one, which later leaves its cell unwritten. Amounts
    // and the marker are fetched as held.
    cols += (cols.empty() ? "" : ", ") +
            (c.value == Text ? "trim(coalesce(" + name + ", ''), ' ')" : name);
  }
  return "SELECT " + cols + " FROM aTemp2 ORDER BY rowid";
}

}  // namespace

const BooksExportLayout kOwnRecordExport{.method = "export",
                                         .layoutCode = workspace::kOwnRecordCode,
                                         .defaultName = msg::kOwnRecordExportName,
                                         .waitLabel = true,
                                         .columns = kOwnRecordColumns,
                                         .widths = kOwnRecordWidths};

const BooksExportLayout kTallyExport{.method = "export1",
                                     .layoutCode = workspace::kTallyCode,
                                     .defaultName = msg::kTallyExportName,
                                     .waitLabel = false,
                                     .columns = kTallyColumns,
                                     .widths = kTallyWidths};

// The pointer refers to a global layout and must not be deleted. A code other than the two gives
// nullptr, which the caller has to check.
const BooksExportLayout* exportLayoutFor(char layoutCode) {
  if (layoutCode == kOwnRecordExport.layoutCode) return &kOwnRecordExport;
  if (layoutCode == kTallyExport.layoutCode) return &kTallyExport;
  return nullptr;
}

void buildBooksExport(const table::WorkingSet& ws, const BooksExportLayout& layout,
                      xlsx::SheetBuilder& sheet) {
  // Checked before the first cell is written, so a missing table leaves the sheet untouched.
  if (!ws.tableExists(workspace::kATemp2)) throw table::TableError(msg::kNoBooksRows);
  for (std::size_t c = 0; c < layout.columns.size(); ++c)
    sheet.text(0, static_cast<int>(c), layout.columns[c].heading);
  styleHeading(layout, sheet);
  int row = 1;
  ws.query(selectFields(layout), {}, [&](const table::Row& r) {
    // Counts the fetched fields apart from the sheet columns. In the Tally layout to_tax sits at
    // column 7 but is field 5, because "Place of Supply" and "Status" before it fetch nothing.
    int field = 0;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
      const ExportColumn& col = layout.columns[c];
      const int column = static_cast<int>(c);
      switch (col.value) {
        case Fixed:
          sheet.text(row, column, col.field);
          break;
        case Text:
        case Marker:
          if (const std::string t = r.text(field++); !t.empty()) sheet.text(row, column, t);
          break;
        case Number:
          // Amounts become numeric cells, so a zero is written as 0, where an empty text would
          // leave no cell.
          sheet.number(row, column, r.money(field++).toDouble());
          break;
        case Empty:
          break;
      }
    }
    ++row;
    return true;
  });
}

std::string writeBooksExport(const table::WorkingSet& ws, const BooksExportLayout& layout,
                             const std::string& path, const ui::ProgressFn& progress) {
  xlsx::WorkbookWriter book;
  buildBooksExport(ws, layout, book.addSheet(msg::kExportSheet));
  return book.save(path, progress);
}

std::optional<std::string> exportBooks(ui::Prompter& prompter, const table::WorkingSet& ws,
                                       const BooksExportLayout& layout,
                                       const std::function<void(bool)>& wait,
                                       const ui::ProgressFn& progress) {
  const auto path =
      prompter.saveFile(msg::kExportPrompt, std::string(layout.defaultName), msg::kExportType);
  if (!path) return std::nullopt;
  // Calling an empty std::function throws, so the label is used only when the caller passed one.
  const bool showWait = layout.waitLabel && wait;
  if (showWait) wait(true);
  std::string written;
  try {
    written = writeBooksExport(ws, layout, xlsx::withXlsxInPlaceOfXls(*path), progress);
  } catch (const xlsx::HeldOpenError&) {
    // Each way out after the label went up lowers it before showing its message, so it does not
    // stay up behind the dialog.
    if (showWait) wait(false);
    prompter.show(msg::kAlreadyOpen);
    return std::nullopt;
  } catch (const std::exception& e) {
    if (showWait) wait(false);
    prompter.show(msg::kExportFailed, e.what());
    return std::nullopt;
  }
  if (showWait) wait(false);
  prompter.show(msg::kExportDone);
  return written;
}

}  // namespace hx::readers
