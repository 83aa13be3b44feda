#pragma once
// Fills a copy of an existing .xlsx template: values go into cells of sheets given by position
// (rows from a first data row down, and single cells such as C2); styles, other sheets, widths
// and everything else of the package are kept. The template itself is only read.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/xlsx_layout.h"
#include "common/ui/progress.h"
#include "common/xlsx/fill_value.h"
#include "common/xlsx/sheet_fill.h"

namespace hx::xlsx {

class TemplateFiller {
 public:
  // Throws SheetError when the template is missing or no workbook.
  explicit TemplateFiller(const std::string& templatePath);

  int sheetCount() const { return static_cast<int>(layout_.sheets.size()); }
  // Sheets are 1-based positions, hidden ones counted.
  void setCell(int sheet, std::string_view ref, FillValue value);
  // rows[0] goes into row `firstRow` (1-based), values from column A on.
  void setRows(int sheet, int firstRow, const std::vector<std::vector<FillValue>>& rows);
  void setActiveSheet(int sheet);

  // Saves the filled copy under `path` (".xlsx" added when missing), atomically; returns the
  // path written. Throws SheetError and leaves no partial file on failure.
  std::string save(const std::string& path, const ui::ProgressFn& progress = {}) const;

 private:
  SheetFills& fillsOf(int sheet);
  void write(const std::string& file, const ui::ProgressFn& progress) const;
  std::map<std::string, std::string> changedParts(const ui::ProgressFn& progress) const;

  std::string path_;
  sheet::XlsxLayout layout_;
  std::map<int, SheetFills> fills_;  // by 1-based sheet
  int active_ = 0;                   // 0: as the template has it
};

}  // namespace hx::xlsx
