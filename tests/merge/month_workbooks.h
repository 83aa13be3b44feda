#pragma once
// Monthly portal workbooks as users download them, for the merge tests, the benchmark and the
// fixture tool: GSTR-2A (12 sheets, data from row 7, row 8 on the amendment sheets), GSTR-2B
// (11 sheets, likewise) and the later GSTR-2A layout (data from row 4), each named as the merge
// windows look for them.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hx::merge::test {

// One cell of a fixture row.
struct Cell {
  enum Kind { Empty, Text, Number, Date } kind = Empty;
  std::string text;
  double number = 0;
  int year = 0, month = 0, day = 0;
};
Cell T(std::string text);
Cell N(double number);
Cell D(int year, int month, int day);  // a date cell shown dd-mm-yyyy
inline const Cell E{};
using Row = std::vector<Cell>;

inline const std::string kNbsp = "\xC2\xA0";

enum class Layout { Gstr2a, Gstr2b, LaterGstr2a };

// The data rows of one month: sheet position -> rows, written below the sheet's headings.
using MonthRows = std::map<int, std::vector<Row>>;

// Writes one month's workbook: the "Read me" sheet with the GSTIN and the month, then every
// section sheet with its title and heading rows and its data rows. `sheets` below the layout's
// count leaves the later sheets out; `deleted` (a sheet position) leaves that one sheet out, so
// the later ones move up.
void writeMonth(Layout layout, const std::filesystem::path& path, const std::string& gstin,
                const std::string& key, const MonthRows& rows, int sheets = 0, int deleted = 0);

// The row a section's data starts on, and the layout's sheet count.
int firstDataRow(Layout layout, int sheet);
int sheetCount(Layout layout);

// The month workbook's name as the merge windows build it (a GSTR-2B name carries a 16-character
// tail, the later layout a 14-character one).
std::string monthFileName(Layout layout, const std::string& gstin, const std::string& key);

// Sample rows of month `m` (1..12) for every section of the layout; B2B holds `b2bLines` lines
// beyond its special rows (a two-rate invoice, a "-Total" row, a leading-zero and a non-breaking
// space invoice number).
MonthRows sampleMonth(Layout layout, int m, int b2bLines = 3);

// A GSTR-2A year from April 2024 into `folder` whose months go wrong each their own way
// (1-based positions): 2 holds headings only; 3 stands twice in other letter case (the
// "_R2A.xlsx" one with rows, the "_r2a.xlsx" one headings only); 4 lacks its B2BA sheet; 5's B2B
// GSTINs are a character short; 7 is missing; 9 has five sheets. Month 1 carries a user's total
// row without GSTIN in B2B and an import row without reference date. Returns the month keys.
std::vector<std::string> writeTroubledYear(const std::filesystem::path& folder,
                                           const std::string& gstin);

// The note sheet of month `m` (1..12) of a GSTR-2A workbook for the credit/debit-note merge:
// a credit note on three rate lines (its value 1770 repeated on each), a debit note numbered
// "0" m "45" (its date the text serial 43922 in month 4), a negative credit note whose number
// starts with a non-breaking space, a debit note on two lines with two places of supply, and a
// line whose rate is "-".
std::vector<Row> noteLines(int m);

}  // namespace hx::merge::test
