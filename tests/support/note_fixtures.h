#pragma once
// Note workbooks in the real layouts, written with the loader tests' fixture writer: the GSTR-2A
// download (notes on sheet 4 "CDNR"), the GSTR-2B statement (notes on sheet 6 "B2B-CDNR") and a
// Tally note workbook.

#include <string>

#include "common/import/variant.h"
#include "tests/support/portal_fixtures.h"

namespace hx::test {

// The portal workbook of `variant` with its note sheet at the real position:
//  - CN/21-22/101 of 27AAACR5055K1Z7 on two rate lines (12% and 18%), negative amounts;
//  - DN-55 of 29AABCT1332L1ZT, a negative debit note with cess -2.00;
//  - CN-9, a line whose rate is "-";
//  - 4500123 (a number cell) behind a non-breaking space in the GSTIN, dated by the text
//    "2021-06-03".
// The amendment sheet after it holds its headings only. `lastColumn` (0-based) cuts every row
// after that column, to make a sheet that is too narrow.
void writePortalNotes(const std::string& path, import::Variant variant, int lastColumn = 99);

// A Tally note workbook (columns A to R, a title row and a heading row):
//  - CN/21-22/101 of 27AAACR5055K1Z7, the portal amounts as negative numbers;
//  - DN-55 of 29AABCT1332L1ZT with IGST 170 against the portal's 180;
//  - CN-77 of 27AAACR5055K1Z7 behind a non-breaking space, taxable -500, CGST -45, SGST -45,
//    cess -2, dated by the text 44338;
//  - two lines of CN-88 whose numbers differ by a leading blank.
void writeTallyNotes(const std::string& path, int lastColumn = 99);

}  // namespace hx::test
