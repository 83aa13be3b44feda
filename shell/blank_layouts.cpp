/*
 * Writes the two blank layouts by direct calls on a sheet builder. Each write function creates a
 * workbook, lets its build function fill the one sheet and saves it. The contents match
 * kOlderOwnRecord and kOlderPortal in readers/templates.cpp, so the two places stay alike only if
 * they are changed together.
 */
#include "shell/blank_layouts.h"

#include <array>

#include "common/xlsx/style_rules.h"
#include "common/xlsx/workbook_writer.h"

namespace hx::shell {
namespace {

using xlsx::StyleRule;
using xlsx::align::kCentre;
using xlsx::align::kLeft;
using xlsx::align::kMiddle;
using xlsx::palette::kBlack;
using xlsx::palette::kDarkBlue;
using xlsx::palette::kGreen;
using xlsx::palette::kGrey;
using xlsx::palette::kWhite;

constexpr const char* kSheetName = "Sheet1";

// Row and column count from 0 here, unlike the cell names used elsewhere: row 0 is Excel's row 1,
// and the first text goes to column A.
void headings(xlsx::SheetBuilder& s, int row, const char* const* texts, int count) {
  for (int c = 0; c < count; ++c) s.text(row, c, texts[c]);
}

}  // namespace

void buildOwnRecordLayout(xlsx::SheetBuilder& s) {
  static constexpr std::array<const char*, 10> kHeadings{
      "Documents Type", "GSTIN of Supplier", "Name of Supplier", "Invoice No",   "Invoice Date",
      "Taxable Amt",    "Integrated Tax",    "Central Tax",      "State/UT tax", "CESS Amt"};
  headings(s, 0, kHeadings.data(), static_cast<int>(kHeadings.size()));
  s.columnWidth("A:A", 10);
  s.columnWidth("B:B", 15);
  s.columnWidth("C:C", 25);
  // One range for two columns, D and E. F to J are not mentioned and keep the default width.
  s.columnWidth("D:E", 20);
  static const StyleRule kStyles[] = {
      {"A1:J1",
       {.fillIndex = kGrey, .fontColour = kBlack, .horizontal = kLeft, .vertical = kMiddle}},
      {"A1:J1", {.bold = true, .font = "Calibri", .size = 11}},
      {"A1:J2", {.wrap = true}},
  };
  // The rules are laid on in their listed order. The wrap rule also takes in row 2, below the
  // headings.
  xlsx::applyStyles(s, kStyles);
  s.rowHeight("A1:J1", 35);
}

void buildGstr2Layout(xlsx::SheetBuilder& s) {
  // Each merged text goes into the top left cell of its range, the one Excel shows: A1 for A1:O3,
  // C5 for C5:F5.
  s.merge("A1:O3");
  s.text("A1", "Goods And Service Tax - GSTR2A");
  s.merge("A4:O4");
  s.text("A4", "Taxable inward supplies received from registered person");
  s.text("B5", "Trade Legal Name of");
  s.merge("C5:F5");
  s.text("C5", "Invoice Detail");
  s.text("H5", "Supply Attract");
  s.merge("K5:N5");
  s.text("K5", "Tax Amount");
  s.text("O5", "Counter Party");
  static constexpr std::array<const char*, 16> kHeadings{"GSTIN of Supplier",
                                                         "Supplier",
                                                         "Invoice/Note No",
                                                         "Invoice Type",
                                                         "Invoice/Note Date",
                                                         "Invoice/Note Value",
                                                         "Place of Supply",
                                                         "Reverse Charges",
                                                         "Rate",
                                                         "Taxable Value",
                                                         "Integrrated Tax",
                                                         "Central Tax",
                                                         "State/UT Tax",
                                                         "CESS",
                                                         "Return Status",
                                                         "Documents Type"};
  // Row 5 counted from 0 is Excel's row 6, directly under the group texts written to row 5 by cell
  // name. The sixteen headings fill A6 to P6, and each must keep its place in the list to stay
  // under its group: the eleventh to fourteenth are the tax columns K to N below "Tax Amount".
  headings(s, 5, kHeadings.data(), static_cast<int>(kHeadings.size()));

  // Title, section line, group row, heading row; the heading row's dark-blue cells last.
  static const StyleRule kStyles[] = {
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
  // The order matters in row 6: A6:P6 turns green first, then D6, F6 to H6 and O6 are filled dark
  // blue. Were the single cells listed earlier, the green of the whole row would cover them.
  xlsx::applyStyles(s, kStyles);
  s.rowHeight("A5:P6", 35);

  // Only the first three columns get a width; D to P keep the default.
  s.columnWidth("A:A", 20);
  s.columnWidth("B:B", 35);
  s.columnWidth("C:C", 20);
}

std::string writeOwnRecordLayout(const std::string& path) {
  xlsx::WorkbookWriter book;
  // The sheet belongs to the workbook, so it is filled through the builder while book is alive,
  // and before the save.
  buildOwnRecordLayout(book.addSheet(kSheetName));
  return book.save(path);
}

// Same steps as writeOwnRecordLayout; the path returned is the one save reports.
std::string writeGstr2Layout(const std::string& path) {
  xlsx::WorkbookWriter book;
  buildGstr2Layout(book.addSheet(kSheetName));
  return book.save(path);
}

}  // namespace hx::shell
