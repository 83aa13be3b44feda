#include "merge/default_template.h"

#include <map>

#include "common/sheet/workbook.h"
#include "common/xlsx/style_rules.h"
#include "common/xlsx/workbook_writer.h"
#include "merge/combined_workbook.h"

namespace hx::merge {

using ui::Rgb;
using ui::rgb;
using xlsx::SheetBuilder;
using xlsx::WorkbookWriter;
namespace {

const std::map<std::string, std::string>& headings() {
  static const std::map<std::string, std::string> h{
      {"GSTIN", "GSTIN of Supplier"},
      {"SUPP", "Trade/Legal name of the Supplier"},
      {"invno", "Document number"},
      {"TYPE", "Type"},
      {"STYPE", "Supply type"},
      {"date", "Document date"},
      {"value", "Document Value (₹)"},
      {"state", "Place of supply"},
      {"rev", "Supply Attract Reverse Charge"},
      {"gst", "Rate (%)"},
      {"tax", "Taxable Value (₹)"},
      {"igst", "Integrated Tax (₹)"},
      {"cgst", "Central Tax (₹)"},
      {"sgst", "State/UT tax (₹)"},
      {"cess", "Cess (₹)"},
      {"sta", "GSTR-1/5 Filing Status"},
      {"filedt", "GSTR-1/5 Filing Date"},
      {"fperiod", "GSTR-1/5 Filing Period"},
      {"sta3b", "GSTR-3B Filing Status"},
      {"amend", "Amendment made, if any"},
      {"timeAmnd", "Tax Period in which Amended"},
      {"cncldt", "Effective date of cancellation"},
      {"Oinvno", "Original Invoice number"},
      {"Odate", "Original Invoice date"},
      {"oTYPE", "Original Note type"},
      {"oinvno", "Original Document number"},
      {"odate", "Original Document date"},
      {"dtype", "Document type"},
      {"crno", "Credit Note number"},
      {"crdt", "Credit Note date"},
      {"doctype", "Document type (amended)"},
      {"docinv", "Document number (amended)"},
      {"docdt", "Document date (amended)"},
      {"Aperiod", "Amended Tax Period"},
      {"EGSTIN", "GSTIN of E-commerce Operator"},
      {"ESUPP", "Trade/Legal name of the Operator"},
      {"VALUE", "Gross Value of Supplies (₹)"},
      {"rtnvalue", "Value of Supplies Returned (₹)"},
      {"tcsamt", "Net Amount Liable for TCS (₹)"},
      {"REFDATE", "ICEGATE Reference Date"},
      {"PORTCODE", "Port Code"},
      {"ammend", "Amended (Yes/No)"},
      {"Source", "Source"},
      {"einvoice", "IRN"},
  };
  return h;
}

const Rgb kHeadingFill = rgb(0, 128, 192);
constexpr int kThinBorder = 1;

const Section* sectionOnSheet(const MergeLayout& layout, int sheet) {
  for (const Section& s : layout.sections)
    if (s.output.sheet == sheet) return &s;
  return nullptr;
}

void headSection(SheetBuilder& sheet, const Section& section) {
  const int headingRow = section.output.firstRow - 2;  // 0-based row above the first data row
  sheet.text(3, 0, section.name);
  const auto& fields = section.output.fields;
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const std::string heading =
        c < section.output.headings.size() ? section.output.headings[c] : headingOf(fields[c]);
    sheet.text(headingRow, static_cast<int>(c), heading);
  }
  const std::string last = sheet::columnLetters(static_cast<int>(fields.size()) - 1);
  const std::string range =
      "A" + std::to_string(headingRow + 1) + ":" + last + std::to_string(headingRow + 1);
  const xlsx::StyleRule rules[] = {{range, {.bold = true, .fill = kHeadingFill}},
                                   {range, {.fontColour = xlsx::palette::kWhite, .wrap = true}},
                                   {range, {.border = kThinBorder}}};
  xlsx::applyStyles(sheet, rules);
  sheet.columnWidth("A1:" + last + "1", 18);
  sheet.freezePanes("A" + std::to_string(section.output.firstRow));
}

}  // namespace

std::string headingOf(const std::string& field) {
  const auto it = headings().find(field);
  return it == headings().end() ? field : it->second;
}

void writeDefaultTemplate(const MergeLayout& layout, const std::filesystem::path& path) {
  WorkbookWriter book;
  for (std::size_t i = 0; i < layout.templateSheets.size(); ++i) {
    SheetBuilder& sheet = book.addSheet(layout.templateSheets[i]);
    sheet.text(0, 0, layout.templateTitle);
    xlsx::apply(sheet, "A1:A1", {.bold = true});
    if (i == 0) {
      sheet.text("B2", "GSTIN");
      sheet.text("D3", "Financial Year");
      sheet.columnWidth("B1:E1", 20);
    } else if (const Section* s = sectionOnSheet(layout, static_cast<int>(i) + 1)) {
      headSection(sheet, *s);
    }
  }
  book.save(path.string());
}

}  // namespace hx::merge
