#pragma once
// Workbooks that look like the exports of GST-return software: a company title row, a period
// row and a heading row above the lines, a foot total line, the data sheet among other sheets at
// the position the reader proposes. Each layout's column map is written out here on its own, so
// a reader whose map went wrong meets a fixture that shows it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/portal_fixtures.h"

namespace hx::test {

struct ExportLayout {
  std::string method{};                // the reader's name
  int sheet = 1;                       // position of the data sheet: the reader's default
  std::vector<std::string> columns{};  // field of each sheet column from A; "" for an empty one
};

// The nine layouts: eight invoice exports and the ClearTax note export ("cleartax_crdr").
const std::vector<ExportLayout>& exportLayouts();
const ExportLayout& exportLayout(std::string_view method);

// One line of an export: the cell of each field it fills (field names as the columns name them,
// letter case aside).
using ExportLine = std::map<std::string, FixtureCell>;

struct ExportShape {
  bool titles = true;      // company and period rows above the heading row (else it is row 1)
  bool headingRow = true;  // the column headings above the lines
  bool footTotal = true;   // a "Total" line summing the amounts below the lines
  int sheetCount = 0;      // sheets in the workbook; 0: the data sheet and two beyond it
};

void writeExport(const std::string& path, const ExportLayout& layout,
                 const std::vector<ExportLine>& lines, const ExportShape& shape = {});
// The same for large workbooks: `count` lines made by `line`, streamed to the file.
void writeExportLines(const std::string& path, const ExportLayout& layout, int count,
                      const std::function<ExportLine(int)>& line, const ExportShape& shape = {});

// The invoice lines every invoice reader is checked on: an invoice on one line (its SGST apart
// from its CGST), one on two rate lines behind a leading non-breaking space (GSTIN and number) with
// its date as text, and one with a 12-digit number in a number cell and a taxable value written as
// Indian-grouped text.
std::vector<ExportLine> invoiceLines();
// The note lines: a credit note with negative amounts (its SGST apart from its CGST) and a
// non-breaking space before its GSTIN, a debit note on two rate lines dated by a serial day number,
// and a note with a 12-digit number and Indian-grouped text.
std::vector<ExportLine> noteLines();

}  // namespace hx::test
