#pragma once
// The sheets of the invoice workbook that list result rows one per line: the six detail sheets
// over `RECON3` (books beside portal, differences, filing status and date, comment), the
// Alteration sheet over `correct` and the Duplicate Record sheet over `curDupli`.

#include <string>

#include "common/import/variant.h"
#include "workbooks/sheet_description.h"

namespace hx::workbooks {

// "Bulk Result": every row of RECON3.
SheetDescription sheet();
// "Reverse Charge": the rows whose `rev` is "Y" or "y".
SheetDescription sheet02();
// The kinds listed by `sheet06` under their titles.
enum class DetailKind { Matched, Mismatched, Difference, ItcNotAvailable };
// "Matched", "Mismathed", "Difference" or "ITC Not Available" with `capt` in A3.
SheetDescription sheet06(DetailKind kind, const std::string& capt, import::Variant variant);
// "Alteration": the rows of `correct`.
SheetDescription sheet04();
// "Duplicate Record" with `capt` in A3; `listed` false leaves it empty but for its name.
SheetDescription sheet07(const std::string& capt, bool listed);

}  // namespace hx::workbooks
