#pragma once
// A new workbook of built sheets, written as the package's XML into a zip (fast deflate on
// worker threads, numbers in their shortest exact form): one shared cell format per distinct
// style, each cell written once as a string or number cell, styled blank cells kept. Each sheet's
// rows are written out on a thread of its own as they are declared complete or the sheet is
// finished, while the rest is built, and let go; the save finishes every sheet and puts the zip
// together. Rows stream only once the sheets before are finished, so the cell formats are
// numbered in sheet order whatever the order of building.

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
  int sheetCount() const;
  void setActiveSheet(int position);  // 1-based; the first sheet unless set

  // Every sheet up to `position` (1-based) is complete and starts being written out; a finished
  // sheet refuses any change (SheetBuilder throws SheetError).
  void finishSheets(int position);

  // Finishes every sheet and saves under `path` with ".xlsx" added when missing, replacing an
  // existing file, atomically. Returns the path written; throws SheetError and leaves no partial
  // file on failure.
  std::string save(const std::string& path, const ui::ProgressFn& progress = {});

 private:
  struct Parts;
  void write(const std::string& file, const ui::ProgressFn& progress);

  int active_ = 1;
  std::unique_ptr<Parts> parts_;  // the sheets and their writers, where a move leaves them
};

}  // namespace hx::xlsx
