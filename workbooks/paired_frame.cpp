/*
 * Builds the sheet description the books-against-portal sheets share, and the list of their amount
 * fields. Nothing is written to a workbook here: pairedSheet only fills lists of merges, texts,
 * looks and sizes, taking what differs between sheets from the PairedFrame. The amount order of
 * pairedAmounts has to agree with the bands fixed in pairedSheet, since only position ties a field
 * to its caption.
 */
#include "workbooks/paired_frame.h"

#include "common/sheet/workbook.h"

namespace hx::workbooks {
namespace {

// A merged pair or run in row 5; a null `first` means the caption comes from the frame.
struct Band {
  const char* range;
  const char* first;
};

}  // namespace

SheetDescription pairedSheet(const PairedFrame& f) {
  SheetDescription d;
  d.name = f.name;
  const std::string& last = f.lastColumn;
  if (f.mergedTitle) d.merges.push_back("A3:V4");
  d.texts.push_back({"A3", f.title});
  d.looks.push_back({"A3:A3", look::kTitlePlace});
  d.looks.push_back({"A3:Q3", look::kTitleFont18});
  d.looks.push_back({"A3:" + last + "3", look::kWhite});
  d.looks.insert(d.looks.end(), f.titleFills.begin(), f.titleFills.end());
  d.looks.push_back({"A3:Q3", look::kBorder2});

  const Band bands[] = {{"C5:D5", nullptr},
                        {"E5:F5", nullptr},
                        {"G5:H5", "Taxable Value"},
                        {"I5:J5", "IGST"},
                        {"K5:L5", "CGST"},
                        {"M5:N5", "SGST"},
                        {"O5:P5", "CESS"},
                        {"Q5:U5", "Differece between Govt Portal Data and Client (Books) Data"}};
  for (const Band& b : bands) {
    d.merges.push_back(b.range);
    const std::string range(b.range);
    const std::string caption = b.first ? b.first : (range == "C5:D5" ? f.numberBand : f.dateBand);
    // The caption goes into the first cell of the merge, "C5" of "C5:D5"; two characters are
    // enough because each band starts in a one-letter column and a one-digit row.
    d.texts.push_back({range.substr(0, 2), caption});
  }
  d.looks.push_back({"A5:" + last + "5", look::kBand});
  d.freezeAt = "E7";
  d.selected = "A6";

  for (std::size_t i = 0; i < f.headings.size(); ++i) {
    d.texts.push_back({sheet::columnLetters(static_cast<int>(i)) + "6", f.headings[i]});
  }
  d.looks.push_back({"A6:" + last + "6", look::kHeading});
  d.looks.push_back({"A6:Q6", look::kSmallArial});
  d.looks.push_back({"Q6:" + last + "6", look::kWhite});
  d.heights.push_back({"A6:A6", 45});
  // This assignment replaces the whole list, so the trailing widths can only be appended after it.
  d.widths = {{"A:A", 20}, {"B:B", 30}, {"C:D", 20}, {"E:P", 12}, {"Q:U", f.differenceWidth}};
  d.widths.insert(d.widths.end(), f.trailingWidths.begin(), f.trailingWidths.end());
  d.looks.push_back({"A6:P6", look::kGreyFill});
  d.looks.push_back({"Q6:" + last + "6", look::kGreenFill});
  return d;
}

std::vector<DataColumn> pairedAmounts(const std::string& taxable) {
  std::vector<DataColumn> columns;
  for (const std::string& f : {taxable, std::string("igst"), std::string("cgst"),
                               std::string("sgst"), std::string("cess")}) {
    columns.push_back({"to_" + f, ValueKind::Amount});
    columns.push_back({f, ValueKind::Amount});
  }
  for (const std::string& f : {taxable, std::string("igst"), std::string("cgst"),
                               std::string("sgst"), std::string("cess")}) {
    columns.push_back({"dif_" + f, ValueKind::Amount});
  }
  return columns;
}

}  // namespace hx::workbooks
