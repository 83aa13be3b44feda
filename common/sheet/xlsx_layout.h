#pragma once
// Where the parts of an xlsx/xlsm workbook live and what its workbook part says about them.

#include <string>
#include <vector>

#include "common/sheet/workbook.h"

namespace hx::sheet {

class ZipPackage;

struct XlsxSheetEntry {
  std::string name;
  std::string part;  // empty when the sheet's relationship is missing
};

struct XlsxLayout {
  std::string workbookPart;             // "xl/workbook.xml" as a rule
  std::vector<XlsxSheetEntry> sheets;   // workbook order, hidden ones included
  std::string sharedStringsPart;        // empty when there is none
  std::vector<FormatKind> cellFormats;  // by cell style index (the "s" of a cell)
  int activeSheet = 1;
  bool date1904 = false;
};

// Follows the package relationships to the workbook and reads its sheets, styles and settings.
// Throws SheetError when the package holds no workbook.
XlsxLayout readXlsxLayout(const ZipPackage& package, const std::string& path);

}  // namespace hx::sheet
