#include "shell/blank_layouts.h"

#include <array>

#include "common/xlsx/workbook_writer.h"

namespace hx::shell {
namespace {

// Excel palette indexes.
constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kGreen = 10;
constexpr int kDarkBlue = 11;
constexpr int kGrey = 15;
// Excel alignment codes.
constexpr int kLeft = 2;
constexpr int kCentre = 3;
constexpr int kMiddle = 2;

constexpr const char* kSheetName = "Sheet1";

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
  s.columnWidth("D:E", 20);
  s.fillIndex("A1:J1", kGrey);
  s.fontColorIndex("A1:J1", kBlack);
  s.horizontalAlign("A1:J1", kLeft);
  s.verticalAlign("A1:J1", kMiddle);
  s.bold("A1:J1");
  s.fontName("A1:J1", "Calibri");
  s.fontSize("A1:J1", 11);
  s.rowHeight("A1:A1", 35);
  s.wrap("A1:J2");
}

void buildGstr2Layout(xlsx::SheetBuilder& s) {
  s.merge("A1:O3");
  s.text("A1", "Goods And Service Tax - GSTR2A");
  s.horizontalAlign("A1:O3", kCentre);
  s.verticalAlign("A1:O3", kMiddle);
  s.bold("A1:P1");
  s.fontName("A1:P1", "Arial");
  s.fontSize("A1:P1", 22);
  s.fontColorIndex("A1:O1", kWhite);
  s.fillIndex("A1:O1", kDarkBlue);

  s.merge("A4:O4");
  s.text("A4", "Taxable inward supplies received from registered person");
  s.horizontalAlign("A4:P4", kCentre);
  s.verticalAlign("A4:P4", kMiddle);
  s.bold("A4:P4");
  s.fontName("A4:P4", "Arial");
  s.fontSize("A4:P4", 10);
  s.fillIndex("A4:O4", kGrey);

  s.text("B5", "Trade Legal Name of");
  s.merge("C5:F5");
  s.text("C5", "Invoice Detail");
  s.text("H5", "Supply Attract");
  s.merge("K5:N5");
  s.text("K5", "Tax Amount");
  s.text("O5", "Counter Party");
  s.fontColorIndex("A5:O5", kWhite);
  s.bold("A5:O5");
  s.fillIndex("A5:O5", kDarkBlue);
  s.horizontalAlign("A5:O5", kCentre);
  s.fontName("A5:P5", "Arial");
  s.fontSize("A5:P5", 10);
  s.verticalAlign("A5:P5", kMiddle);
  s.rowHeight("A5:A5", 35);
  s.wrap("A5:P6");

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
  headings(s, 5, kHeadings.data(), static_cast<int>(kHeadings.size()));
  s.fillIndex("A6:P6", kGreen);
  s.fontColorIndex("A6:P6", kWhite);
  s.horizontalAlign("A6:P6", kLeft);
  s.verticalAlign("A6:P6", kMiddle);
  s.wrap("A6:P6");
  s.bold("A6:P6");
  s.fontName("A6:P6", "Arial");
  s.fontSize("A6:P6", 10);
  s.rowHeight("A6:A6", 35);
  for (const char* range : {"D6:D6", "F6:H6", "O6:O6"}) s.fillIndex(range, kDarkBlue);

  s.columnWidth("A:A", 20);
  s.columnWidth("B:B", 35);
  s.columnWidth("C:C", 20);
}

std::string writeOwnRecordLayout(const std::string& path) {
  xlsx::WorkbookWriter book;
  buildOwnRecordLayout(book.addSheet(kSheetName));
  return book.save(path);
}

std::string writeGstr2Layout(const std::string& path) {
  xlsx::WorkbookWriter book;
  buildGstr2Layout(book.addSheet(kSheetName));
  return book.save(path);
}

}  // namespace hx::shell
