#pragma once
// Workbooks written for the loader tests, in the layouts users really load.

#include <string>
#include <vector>

namespace hx::test {

// One cell of a fixture row.
struct FixtureCell {
  enum Kind { Empty, Text, Number, Date } kind = Empty;
  std::string text;
  double number = 0;
  int year = 0, month = 0, day = 0;
};
FixtureCell T(std::string text);
FixtureCell N(double number);
FixtureCell D(int year, int month, int day);  // a date cell shown dd-mm-yyyy
inline const FixtureCell E{};

using FixtureRow = std::vector<FixtureCell>;

struct FixtureSheet {
  std::string name;
  std::vector<FixtureRow> rows;           // from sheet row 1
  std::vector<std::string> mergedTitles;  // ranges such as "A1:X3", written with their first cell
};

// Writes the sheets in order; `active` (1-based) is the sheet the workbook opens on.
void writeWorkbook(const std::string& path, const std::vector<FixtureSheet>& sheets,
                   int active = 1);

inline const std::string kNbsp = "\xC2\xA0";

// A GSTR-2A download (12 sheets, B2B second) and a GSTR-2B statement (11 sheets, B2B fourth), each
// B2B sheet with its title rows, two heading rows and `lines` from row 7.
void writeGstr2a(const std::string& path, const std::vector<FixtureRow>& lines);
void writeGstr2b(const std::string& path, const std::vector<FixtureRow>& lines);
// The B2B lines the tests check (columns A..X of a GSTR-2A and A..V of a GSTR-2B sheet).
std::vector<FixtureRow> gstr2aLines();
std::vector<FixtureRow> gstr2bLines();

// Portal workbooks of another shape, with made-up parties. The financial-year GSTR-2A download:
// its B2B sheet holds the tax period ("042022") in column A and the invoice columns one further
// right. The annual GSTR-2B summary: its B2B sheet (fourth) holds one row per supplier and
// period: a serial number, the GSTIN, the number of records, the name, then the amounts.
void writeFinancialYearGstr2a(const std::string& path);
void writeAnnualGstr2bSummary(const std::string& path);

// An own-record purchase workbook: the eleven headings in row 1 ("Documents Type" .. "Alter
// Status"), then `rows`.
void writeOwnRecord(const std::string& path, const std::vector<FixtureRow>& rows);
std::vector<FixtureRow> ownRecordRows();

// A fresh path in the test's temporary folder.
std::string tempPath(const std::string& name);

}  // namespace hx::test
