#pragma once
// Purchase registers as the accounting packages export them, for the books reader tests, the
// benchmark and the fixture tool: title rows, headings and the rows a real register holds.

#include <string>
#include <vector>

#include "tests/support/portal_fixtures.h"

namespace hx::test {

inline constexpr const char* kGstinA = "27AAACR5055K1Z7";  // Maharashtra
inline constexpr const char* kGstinB = "29AABCT1332L1ZU";  // Karnataka
inline constexpr const char* kGstinC = "24AAACC1206D1ZM";  // Gujarat

// Tally ERP 9: company, address, "Purchase Register" and period rows, a blank row, the heading
// row of ledger columns, the purchases (one supplier name broken over two lines, one amount
// given as Indian-grouped text, one invoice on two lines), then the "Grand Total" row.
void writeTallyErp9(const std::string& path);
// TallyPrime: two heading rows, the purchases from row 3, an unregistered supplier's row.
void writeTallyPrime(const std::string& path);
// ACE: one row per item line; one invoice on three lines at 18 %.
void writeAce(const std::string& path);
// Marg and Busy: a heading row, the purchases, a row without GSTIN, the marker in lower case
// ("alter", "Alter"), a date given as an Excel day number in text.
void writeMarg(const std::string& path);
void writeBusy(const std::string& path);
// A workbook with the heading row of the named layout only.
void writeHeadingsOnly(const std::string& path);

// A Tally ERP 9 register of `lines` purchases (the benchmark's input).
void writeLargeTallyErp9(const std::string& path, int lines);

}  // namespace hx::test
