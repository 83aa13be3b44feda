#pragma once
// The frame shared by the sheets that set the books side beside the portal side: title in row 3,
// band row 5 over merged pairs (document number, date, five amounts, the differences), headings
// in row 6, panes frozen at E7, data from row 7. The invoice detail sheets, the Alteration sheet
// and the note workbook's Result and Correction sheets differ only in what this holds.

#include <string>
#include <vector>

#include "workbooks/sheet_description.h"

namespace hx::workbooks {

struct PairedFrame {
  std::string name{};
  std::string title{};
  std::string lastColumn{};  // "X" (detail sheets) or "V"
  bool mergedTitle = false;  // A3:V4 merged into one cell before the title is written
  std::vector<xlsx::StyleRule> titleFills{};
  std::string numberBand{};              // caption over C5:D5
  std::string dateBand{};                // caption over E5:F5
  std::vector<std::string> headings{};   // row 6, from column A
  double differenceWidth = 12;           // columns Q to U
  std::vector<SizeAt> trailingWidths{};  // columns after U
};

// The description of a paired sheet; the caller adds the row selection and totals.
SheetDescription pairedSheet(const PairedFrame& frame);

// The 15 amount fields of a paired sheet in their column order G to U: books and portal amount
// of taxable value, IGST, CGST, SGST and cess, then the five differences. `taxable` names the
// taxable-value field ("tax" for invoices, "taxable" for notes).
std::vector<DataColumn> pairedAmounts(const std::string& taxable);

}  // namespace hx::workbooks
