#pragma once
// A GSTR-2B-shaped B2B sheet: title block in rows 1-4, two heading rows, then invoice rows of
// 21 columns (A GSTIN .. U IRN) with values like the portal's.

#include <functional>
#include <string>
#include <variant>

#include "common/xlsx/workbook_writer.h"

namespace hx::bench {

inline constexpr int kB2bColumns = 21;
inline constexpr int kFirstDataRow = 7;

// One invoice row's values, column by column (0-based row and column; an empty text is no cell).
using CellValue = std::variant<std::string, double>;
void forEachInvoiceCell(int invoices,
                        const std::function<void(int row, int column, const CellValue&)>& cell);

// Adds the sheets of a GSTR-2B download with `invoices` rows on "B2B" (sheet 4).
void buildGstr2bWorkbook(xlsx::WorkbookWriter& book, int invoices);
// The same rows written by libxlsxwriter directly, with a shared string table as the portal's
// files have; no styles.
void writePortalLikeWorkbook(const std::string& path, int invoices);

}  // namespace hx::bench
