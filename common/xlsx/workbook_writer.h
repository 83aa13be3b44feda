#pragma once
// A new workbook of built sheets, written as the package's XML straight into a zip stream (fast
// deflate, numbers in their shortest exact form): one shared cell format per distinct style,
// each cell written once as a string or number cell, styled blank cells kept.

#include <deque>
#include <string>

#include "common/ui/progress.h"
#include "common/xlsx/sheet_builder.h"

namespace hx::xlsx {

class WorkbookWriter {
 public:
  // Sheets in the order they are added; the reference stays valid.
  SheetBuilder& addSheet(const std::string& name);
  SheetBuilder& sheet(int position);  // 1-based
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  void setActiveSheet(int position);  // 1-based; the first sheet unless set

  // Saves under `path` with ".xlsx" added when missing, replacing an existing file, atomically.
  // Returns the path written; throws SheetError and leaves no partial file on failure.
  std::string save(const std::string& path, const ui::ProgressFn& progress = {}) const;

 private:
  void write(const std::string& file, const ui::ProgressFn& progress) const;

  std::deque<SheetBuilder> sheets_;
  int active_ = 1;
};

}  // namespace hx::xlsx
