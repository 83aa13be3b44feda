/*
 * Defines the blank layouts as constant tables and gives them out by reference. Each
 * TemplateLayout only holds spans over the column, text, merge, style and height arrays beside it,
 * so those arrays need static storage and several layouts can share one. The older layouts are
 * derived from the newer ones at compile time where they overlap: a changed heading in kOwnColumns
 * or in the first sixteen of kPortalColumns reaches both generations, apart from the headings the
 * older portal replaces.
 */
#include "readers/templates.h"

#include <array>

#include "common/xlsx/style_rules.h"

namespace hx::readers {
namespace {

using xlsx::StyleRule;
using xlsx::align::kCentre;
using xlsx::align::kLeft;
using xlsx::align::kMiddle;
using xlsx::palette::kBlack;
using xlsx::palette::kDarkBlue;
using xlsx::palette::kGreen;
using xlsx::palette::kGrey;
using xlsx::palette::kPaleCyan;
using xlsx::palette::kWhite;

constexpr int kContinuous = 1;  // border line style
constexpr ui::Rgb kPaleGreen = ui::rgb(214, 246, 214);

// ---- Tally ERP 9 ------------------------------------------------------------------------------
// The "* " marks the values the reconciliation takes from a books row.
constexpr std::array<TemplateColumn, 16> kTallyColumns{{
    {.column = "A", .upper = "* Supplier Name", .width = 30},
    {.column = "B", .upper = "* Supplier GSTIN", .width = 20},
    {.column = "C", .upper = "* Invoice No", .width = 20},
    {.column = "D", .upper = "* Invoice Date", .width = 15},
    {.column = "E", .upper = "Total Invoice Value", .width = 16},
    {.column = "F", .upper = "Place of Supply", .width = 16},
    {.column = "G", .upper = "Status", .width = 16},
    {.column = "H", .upper = "* Total Taxable Amt", .width = 16},
    {.column = "I", .upper = "* Integrated Tax Value", .width = 16},
    {.column = "J", .upper = "ITC Available Integrated Tax", .width = 16},
    {.column = "K", .upper = "* Central Tax Value", .width = 16},
    {.column = "L", .upper = "ITC Available Central Tax", .width = 16},
    {.column = "M", .upper = "* State Tax Amount", .width = 16},
    {.column = "N", .upper = "ITC Available State Tax", .width = 16},
    {.column = "O", .upper = "* CESS Amt", .width = 16},
    {.column = "P", .upper = "ITC Available Cess", .width = 16},
}};
// Laid on in order: the first two rules cover the same cells but set different properties, so the
// heading row gets them all. Wrapping alone goes on to row 2, the first row below the headings.
// The array needs no constexpr for the constexpr layout below, which takes just its address and
// length.
const StyleRule kTallyStyles[] = {
    {"A1:P1", {.fill = kPaleGreen, .horizontal = kCentre, .vertical = kMiddle}},
    {"A1:P1", {.bold = true, .font = "Arial", .size = 9}},
    {"A1:P2", {.wrap = true}},
};
constexpr TemplateHeight kTallyHeights[] = {{"A1:P1", 35}};

// The rows and the selection keep their defaults: headings in row 1, no lower heading row, cell A1
// selected. The success message therefore comes after the wait label has gone.
constexpr TemplateLayout kTallyErp9{.defaultName = "Tallyformat",
                                    .columns = kTallyColumns,
                                    .styles = kTallyStyles,
                                    .heights = kTallyHeights};

// Copying the layout copies its spans, not the arrays, so both Tally layouts read the same
// columns, styles and heights. Only the save name and the dropped prefix differ: "* Invoice No" is
// written as "Invoice No", while "Status", which has no prefix, stays as it is.
constexpr TemplateLayout olderTally() {
  TemplateLayout older = kTallyErp9;
  older.defaultName = "";
  older.droppedPrefix = "* ";
  return older;
}
constexpr TemplateLayout kOlderTally = olderTally();

// ---- Own record -------------------------------------------------------------------------------
constexpr std::array<TemplateColumn, 10> kOwnColumns{{
    {.column = "A", .upper = "Documents Type", .width = 10},
    {.column = "B", .upper = "GSTIN of Supplier", .width = 20},
    {.column = "C", .upper = "Name of Supplier", .width = 25},
    {.column = "D", .upper = "Invoice No", .width = 20},
    {.column = "E", .upper = "Invoice Date", .width = 15},
    {.column = "F", .upper = "Taxable Amt", .width = 15},
    {.column = "G", .upper = "Integrated Tax", .width = 15},
    {.column = "H", .upper = "Central Tax", .width = 15},
    {.column = "I", .upper = "State/UT tax", .width = 15},
    {.column = "J", .upper = "CESS Amt", .width = 15},
}};
const StyleRule kOwnStyles[] = {
    {"A1:J1",
     {.fillIndex = kPaleCyan, .fontColour = kBlack, .horizontal = kCentre, .vertical = kMiddle}},
    {"A1:J1", {.bold = true, .font = "Calibri", .size = 11}},
    {"A1:J2", {.wrap = true}},
};
// Shared with kOlderOwnRecord, so a new height here changes both own-record layouts.
constexpr TemplateHeight kOwnHeights[] = {{"A1:J1", 35}};

// Like the Tally layout this has a single heading row, so its columns fill in only the upper text.
constexpr TemplateLayout kOwnRecord{.defaultName = "OwnRecord",
                                    .columns = kOwnColumns,
                                    .styles = kOwnStyles,
                                    .heights = kOwnHeights};

// ---- Portal B2B sheet of a GSTR-2A return -------------------------------------------------------
// Row 5 is the band over the headings of row 6; data rows begin at row 7.
constexpr std::array<TemplateColumn, 21> kPortalColumns{{
    {.column = "A", .lower = "GSTIN of Supplier", .width = 20},
    {.column = "B", .upper = "Trade Legal Name of", .lower = "Supplier", .width = 35},
    {.column = "C", .upper = "Invoice Detail", .lower = "Invoice/Note No", .width = 20},
    {.column = "D", .lower = "Invoice Type", .width = 20},
    {.column = "E", .lower = "Invoice/Note Date", .width = 20},
    {.column = "F", .lower = "Invoice/Note Value", .width = 20},
    {.column = "G", .lower = "Place of Supply", .width = 20},
    {.column = "H", .upper = "Supply Attract", .lower = "Reverse Charges"},
    {.column = "I", .lower = "Rate"},
    {.column = "J", .lower = "Taxable Value", .width = 15},
    {.column = "K", .upper = "Tax Amount", .lower = "Integrrated Tax", .width = 15},
    {.column = "L", .lower = "Central Tax", .width = 15},
    {.column = "M", .lower = "State/UT Tax", .width = 15},
    {.column = "N", .lower = "CESS", .width = 15},
    {.column = "O", .upper = "Counter Party", .lower = "GSTR-1/5 Filing Status", .width = 15},
    {.column = "P", .lower = "GSTR-1/5 Filing Date", .width = 15},
    {.column = "Q", .lower = "GSTR-1/5 Filing Period", .width = 15},
    {.column = "R", .lower = "GSTR-3B Filing Status", .width = 15},
    {.column = "S", .lower = "Amendment made, if any", .width = 15},
    {.column = "T", .lower = "Tax Period in which Amended", .width = 15},
    {.column = "U", .lower = "Effective date of cancellation", .width = 15},
}};
// A1 and A4 are the top left cells of the merges A1:O3 and A4:O4. Excel shows a merged range's
// text from that cell, so a title has to move together with its merge. The older portal layout
// uses these titles too.
constexpr std::array<TemplateText, 2> kPortalTitles{{
    {"A1", "Goods And Service Tax - GSTR2A"},
    {"A4", "Taxable inward supplies received from registered person"},
}};
// The last two merges spread a band text over its group: "Invoice Detail" in C5 spans the headings
// C6 to F6, and "Tax Amount" in K5 spans the four tax columns K6 to N6. The band texts themselves
// come from the upper field of columns C and K. Shared with the older portal layout, so no merge
// may reach past that layout's last column, P.
constexpr std::array<const char*, 4> kPortalMerges{"A1:O3", "A4:O4", "C5:F5", "K5:N5"};
// Row 1 is navy from A to U, so the merged title block and P1 to U1 are; rows 5 and 6 too.
const StyleRule kPortalStyles[] = {
    {"A1:O3", {.fontColour = kWhite, .horizontal = kCentre, .vertical = kMiddle}},
    {"A1:O3", {.bold = true, .font = "Arial", .size = 22}},
    {"A1:U1", {.fillIndex = kDarkBlue}},
    {"A4:O4", {.horizontal = kCentre, .vertical = kMiddle}},
    {"A4:O4", {.bold = true, .font = "Arial", .size = 10}},
    {"A5:U6",
     {.fillIndex = kDarkBlue, .fontColour = kWhite, .horizontal = kCentre, .vertical = kMiddle}},
    {"A5:U6", {.bold = true, .font = "Arial", .size = 10}},
    {"A5:P5", {.wrap = true}},
    {"A6:U6", {.wrap = true}},
};
// Heights apply to whole rows, so ending at P in one range and at U in the other makes no
// difference: row 5 gets 25 points and row 6 gets 35.
constexpr TemplateHeight kPortalHeights[] = {{"A5:P5", 25}, {"A6:U6", 35}};

// The column texts start at row 5 because rows 1 to 4 belong to the merged titles. A column
// without an upper text, such as A, has its heading in row 6 only. This is the one layout here
// that sets messageWhileWaiting, which makes save show the success message before the wait label
// is hidden.
constexpr TemplateLayout kPortal{.defaultName = "GovtPortal",
                                 .upperRow = 5,
                                 .lowerRow = 6,
                                 .columns = kPortalColumns,
                                 .texts = kPortalTitles,
                                 .merges = kPortalMerges,
                                 .styles = kPortalStyles,
                                 .heights = kPortalHeights,
                                 .selected = "A6",
                                 .messageWhileWaiting = true};

// ---- TallyPrime -------------------------------------------------------------------------------
constexpr std::array<TemplateColumn, 20> kTallyPrimeColumns{{
    {.column = "A", .upper = "Date", .width = 15},
    {.column = "B", .upper = "Particulars", .width = 25},
    {.column = "C", .upper = "Section", .width = 10},
    {.column = "D", .upper = "Party GSTIN/UIN", .width = 17},
    {.column = "E", .upper = "Vch Type", .width = 12},
    {.column = "F", .upper = "Vch No.", .width = 12},
    {.column = "G", .upper = "Doc No.", .width = 15},
    {.column = "H", .upper = "Doc", .lower = "Date", .width = 15},
    {.column = "I", .upper = "Invoice Type", .width = 15},
    {.column = "J", .upper = "Place of Supply", .width = 15},
    {.column = "K", .upper = "Reverse Charge", .lower = "Amount", .width = 15},
    {.column = "L", .upper = "Taxable", .lower = "Amount", .width = 15},
    {.column = "M", .upper = "IGST", .lower = "Amount", .width = 15},
    {.column = "N", .upper = "CGST", .lower = "Amount", .width = 15},
    {.column = "O", .upper = "SGST", .lower = "Amount", .width = 15},
    {.column = "P", .upper = "Cess", .lower = "Amount", .width = 15},
    {.column = "Q", .upper = "Taxable", .lower = "Amount", .width = 15},
    {.column = "R", .upper = "Invoice", .lower = "Amount", .width = 15},
    {.column = "S", .upper = "ITC", .lower = "vailable", .width = 17},
    {.column = "T", .upper = "Reason for ITC", .lower = "Unavailability", .width = 17},
}};
// All three rules cover both heading rows, so a column with one text gets the same fill and border
// in row 2 as one with two. Wrapping ends with the headings here.
const StyleRule kTallyPrimeStyles[] = {
    {"A1:T2", {.fill = kPaleGreen, .horizontal = kCentre, .vertical = kMiddle}},
    {"A1:T2", {.bold = true, .font = "Arial", .size = 10, .wrap = true}},
    {"A1:T2", {.border = kContinuous}},
};
// The range names rows 1 and 2, the two heading rows.
constexpr TemplateHeight kTallyPrimeHeights[] = {{"A1:T2", 17}};

// upperRow keeps its default of 1, so a heading in two parts reads downwards: column H has "Doc"
// in H1 and "Date" in H2. Columns with no lower text, such as A, leave their cell in row 2 empty.
constexpr TemplateLayout kTallyPrime{.defaultName = "TallyPrimeFormat",
                                     .lowerRow = 2,
                                     .columns = kTallyPrimeColumns,
                                     .styles = kTallyPrimeStyles,
                                     .heights = kTallyPrimeHeights};

// ---- Older own record: the main window's books layout
// -------------------------------------------- The own-record headings, on grey, aligned left, with
// only the first five columns widened.
constexpr std::array<TemplateColumn, 10> olderOwnColumns() {
  // A copy, so the new widths below leave kOwnColumns alone while the letters and headings stay
  // common to both layouts.
  std::array<TemplateColumn, 10> columns = kOwnColumns;
  constexpr std::array<double, 5> kWidths{10, 15, 25, 20, 20};
  // The first five columns take their width from the list: B goes from 20 to 15 and E from 15 to
  // 20, while A, C and D get the values they had. From F on the width is 0, which keeps Excel's
  // default. The size test also stops kWidths from being read past its fifth entry.
  for (std::size_t c = 0; c < columns.size(); ++c)
    columns[c].width = c < kWidths.size() ? kWidths[c] : 0;
  return columns;
}
// The result needs a named object of static storage, because the layout keeps only a span over it;
// a span over the function's temporary result would dangle.
constexpr std::array<TemplateColumn, 10> kOlderOwnColumns = olderOwnColumns();
const StyleRule kOlderOwnStyles[] = {
    {"A1:J1", {.fillIndex = kGrey, .fontColour = kBlack, .horizontal = kLeft, .vertical = kMiddle}},
    {"A1:J1", {.bold = true, .font = "Calibri", .size = 11}},
    {"A1:J2", {.wrap = true}},
};

// A null selected means that no selection is written, unlike the default "A1". The row height is
// the one of the newer own-record layout.
constexpr TemplateLayout kOlderOwnRecord{.defaultName = "",
                                         .columns = kOlderOwnColumns,
                                         .styles = kOlderOwnStyles,
                                         .heights = kOwnHeights,
                                         .selected = nullptr};

// ---- Older portal: the main window's GSTR-2A layout ------------------------------------------
// The portal's titles and first sixteen columns, its last two headed "Return Status" and
// "Documents Type"; only A to C widened.
constexpr std::array<TemplateColumn, 16> olderPortalColumns() {
  // The size of this smaller array bounds the loop, so it copies A to P and leaves out Q to U of
  // the newer layout.
  std::array<TemplateColumn, 16> columns{};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    columns[c] = kPortalColumns[c];
    // Index 3 is column D. A, B and C keep their widths of 20, 35 and 20, and D onwards falls back
    // to Excel's default.
    if (c >= 3) columns[c].width = 0;
  }
  // Indexes 14 and 15 are columns O and P. Only the lower texts change, so "Counter Party" still
  // stands in O5 above "Return Status". These lines must follow the loop, which would otherwise
  // overwrite them.
  columns[14].lower = "Return Status";
  columns[15].lower = "Documents Type";
  return columns;
}
// Named and static for the same reason as kOlderOwnColumns: kOlderPortal points into it.
constexpr std::array<TemplateColumn, 16> kOlderPortalColumns = olderPortalColumns();
// Title, section line, group row, heading row; the heading row's dark-blue cells last.
const StyleRule kOlderPortalStyles[] = {
    {"A1:O3", {.horizontal = kCentre, .vertical = kMiddle}},
    {"A1:P1", {.bold = true, .font = "Arial", .size = 22}},
    {"A1:O1", {.fillIndex = kDarkBlue, .fontColour = kWhite}},
    {"A4:P4", {.horizontal = kCentre, .vertical = kMiddle}},
    {"A4:P4", {.bold = true, .font = "Arial", .size = 10}},
    {"A4:O4", {.fillIndex = kGrey}},
    {"A5:O5", {.fillIndex = kDarkBlue, .fontColour = kWhite, .horizontal = kCentre}},
    {"A5:O5", {.bold = true}},
    {"A5:P5", {.vertical = kMiddle}},
    {"A5:P5", {.font = "Arial", .size = 10}},
    {"A5:P6", {.wrap = true}},
    {"A6:P6",
     {.fillIndex = kGreen, .fontColour = kWhite, .horizontal = kLeft, .vertical = kMiddle}},
    {"A6:P6", {.bold = true, .font = "Arial", .size = 10, .wrap = true}},
    {"D6:D6", {.fillIndex = kDarkBlue}},
    {"F6:H6", {.fillIndex = kDarkBlue}},
    {"O6:O6", {.fillIndex = kDarkBlue}},
};
// One range for band and headings alike, where the newer portal layout gives row 5 a smaller
// height.
constexpr TemplateHeight kOlderPortalHeights[] = {{"A5:P6", 35}};

// Titles and merges are reused from the newer portal layout and fit because they end at column O,
// inside the sixteen columns. The rows must therefore stay at 5 and 6 as well, or the merges C5:F5
// and K5:N5 would no longer lie over the band texts.
constexpr TemplateLayout kOlderPortal{.defaultName = "",
                                      .upperRow = 5,
                                      .lowerRow = 6,
                                      .columns = kOlderPortalColumns,
                                      .texts = kPortalTitles,
                                      .merges = kPortalMerges,
                                      .styles = kOlderPortalStyles,
                                      .heights = kOlderPortalHeights,
                                      .selected = nullptr};

}  // namespace

// These references are to constants that live as long as the program, so callers may keep their
// addresses, as setupTemplates does in its callbacks.
const TemplateLayout& tallyErp9Template() { return kTallyErp9; }
const TemplateLayout& ownRecordTemplate() { return kOwnRecord; }
const TemplateLayout& portalTemplate() { return kPortal; }
const TemplateLayout& tallyPrimeTemplate() { return kTallyPrime; }
const TemplateLayout& olderTallyTemplate() { return kOlderTally; }
const TemplateLayout& olderOwnRecordTemplate() { return kOlderOwnRecord; }
const TemplateLayout& olderPortalTemplate() { return kOlderPortal; }

}  // namespace hx::readers
