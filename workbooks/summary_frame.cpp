/*
 * Describes a summary sheet as data and names the columns that fill it, in two functions that must
 * agree column by column. The frame is placed relative to the title row: with the title in row 3
 * the band is row 5, the headings row 6, and the data start in row 7. summaryColumns gives two
 * particulars, ten amounts and five differences, which fill A to Q, so the counts begin at R. Both
 * functions only build values; render() does the writing.
 */
#include "workbooks/summary_frame.h"

#include "common/sheet/workbook.h"

namespace hx::workbooks {
namespace {

struct Band {
  std::string first, last, caption;
  xlsx::Look fill;
};

std::string range(const std::string& first, const std::string& last, int row) {
  return rangeAt(first, last, row);
}

}  // namespace

SheetDescription summarySheet(const SummaryFrame& f) {
  SheetDescription d;
  d.name = f.name;
  const int t = f.titleRow, band = f.titleRow + 2, heading = f.titleRow + 3;
  const std::string& last = f.lastColumn;
  d.merges.push_back(range("A", last, t));
  d.texts.push_back({cellAt("A", t), f.title});
  d.looks.push_back({range("A", "A", t), f.titlePlace});
  d.looks.push_back({range("A", last, t), look::kTitleFont11});
  d.looks.push_back({range("A", f.titleFillLast, t), look::kTitleFill});
  d.looks.push_back({range("A", last, t), look::kBorder2});
  // Spans title to headings, so it is put together by hand: range() covers a single row. With
  // title row 3 and last column AA it is A3:AA6.
  d.looks.push_back({"A" + std::to_string(t) + ":" + cellAt(last, heading), look::kBold});

  const std::string counts = f.firstCountColumn;
  // The differences end one column before the counts: with counts from R, index 17, this gives Q,
  // and M to Q holds the five differences.
  const std::string beforeCounts = sheet::columnLetters(sheet::columnIndex(counts) - 1);
  const std::vector<Band> bands{
      {"A", "B", "Particular", look::kParticularFill},
      {"C", "D", "Taxable Value", look::kBlackFill},
      {"E", "F", "IGST", look::kBlackFill},
      {"G", "H", "CGST", look::kBlackFill},
      {"I", "J", "SGST", look::kBlackFill},
      {"K", "L", "CESS", look::kBlackFill},
      {"M", beforeCounts, "Differece in Amount between Govt Portal Data and Client (Our) Data",
       look::kGreenFill},
      {counts, last, "Differece in No of Records between Govt Portal Data and Client (Our) Data",
       look::kTitleFill}};
  for (const Band& b : bands) {
    d.merges.push_back(range(b.first, b.last, band));
    d.texts.push_back({cellAt(b.first, band), b.caption});
    d.looks.push_back({range(b.first, b.last, band), b.fill});
  }
  d.looks.push_back({range("A", last, band), look::kBand});
  d.looks.push_back({"A" + std::to_string(band) + ":" + cellAt(last, heading), look::kWhite});
  d.widths = {{"A:A", 20}, {"B:B", 30}, {"C:" + last, 16}};
  d.freezeAt = "C5";
  d.selected = "C5";

  for (std::size_t i = 0; i < f.headings.size(); ++i) {
    d.texts.push_back({cellAt(sheet::columnLetters(static_cast<int>(i)), heading), f.headings[i]});
  }
  d.heights.push_back({range("A", "A", heading), 45});
  // Laid before the group fills, since a later look wins where both name the same property.
  d.looks.push_back({range("A", last, heading), look::kSummaryHeading});
  d.looks.push_back({range("A", "B", heading), look::kParticularFill});
  d.looks.push_back({range("C", "L", heading), look::kBlackFill});
  d.looks.push_back({range("M", beforeCounts, heading), look::kGreenFill});
  d.looks.push_back({range(counts, last, heading), look::kTitleFill});
  d.firstDataRow = heading + 1;
  return d;
}

std::vector<DataColumn> summaryColumns(const std::string& supplier, const std::string& taxable,
                                       const std::vector<std::string>& counts) {
  std::vector<DataColumn> columns{{"GSTIN"}, {supplier}};
  const std::string amounts[] = {taxable, "IGST", "CGST", "SGST", "CESS"};
  // Each pair sits under one band: IGST gives TO_IGST in E and IGST in F. A new order here needs
  // the same order in the bands of summarySheet, or amounts land under the wrong caption.
  for (const std::string& a : amounts) {
    columns.push_back({"TO_" + a, ValueKind::Amount});
    columns.push_back({a, ValueKind::Amount});
  }
  for (const std::string& a : amounts) columns.push_back({"DIF_" + a, ValueKind::Amount});
  for (const std::string& c : counts) columns.push_back({c, ValueKind::Count});
  return columns;
}

}  // namespace hx::workbooks
