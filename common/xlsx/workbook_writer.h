#pragma once
// A new workbook of built sheets, written as the package's XML into a zip (fast deflate on
// worker threads, numbers in their shortest exact form): one shared cell format per distinct
// style, each cell written once as a string or number cell, styled blank cells kept. A sheet
// marked finished is written out in the background while the later sheets are built; the save
// writes the rest, every sheet's part on a thread of its own, and puts the zip together.

#include <deque>
#include <memory>
#include <string>

#include "common/ui/progress.h"
#include "common/xlsx/sheet_builder.h"

namespace hx::xlsx {

class WorkbookWriter {
 public:
  WorkbookWriter();
  ~WorkbookWriter();  // waits for the sheets being written
  WorkbookWriter(WorkbookWriter&&) noexcept;
  WorkbookWriter& operator=(WorkbookWriter&&) = delete;

  // Sheets in the order they are added; the reference stays valid.
  SheetBuilder& addSheet(const std::string& name);
  SheetBuilder& sheet(int position);  // 1-based
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  void setActiveSheet(int position);  // 1-based; the first sheet unless set

  // Every sheet up to `position` (1-based) is complete and starts being written out; a finished
  // sheet refuses any change (SheetBuilder throws SheetError).
  void finishSheets(int position);

  // Saves under `path` with ".xlsx" added when missing, replacing an existing file, atomically.
  // Returns the path written; throws SheetError and leaves no partial file on failure.
  std::string save(const std::string& path, const ui::ProgressFn& progress = {}) const;

 private:
  struct Parts;
  void write(const std::string& file, const ui::ProgressFn& progress) const;

  std::deque<SheetBuilder> sheets_;
  int active_ = 1;
  std::unique_ptr<Parts> parts_;  // after the sheets: destroyed first, once its writers end
};

}  // namespace hx::xlsx
