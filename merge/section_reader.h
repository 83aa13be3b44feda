#pragma once
// Reading one section sheet of one monthly workbook into the section's working table: the
// title and heading rows are skipped by content (rows before the first whose anchor field has
// its shape), the section's filters and GSTIN rule drop non-data rows, and the kept rows are
// appended in sheet order. A failed read adds no row.

#include "merge/platform.h"
#include <cstdint>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "merge/layout.h"

namespace hx::merge {

// The section table's fields, as the section's sheet fields give them.
std::vector<Field> sectionFields(const Section& section);
// Creates the section's table, empty (replacing one of a previous run).
void createSectionTable(WorkingSet& ws, const Section& section);

enum class ReadStatus {
  Read,    // the sheet was read (it may have held no data row)
  Empty,   // the sheet holds no row below its first
  Failed,  // the workbook or its sheet could not be read
};

struct MonthRead {
  ReadStatus status = ReadStatus::Read;
  std::int64_t rows = 0;  // rows appended
  std::string error;      // the cause of a failure
};

// Appends the kept rows of the section's sheet of the workbook at `path`; never throws.
MonthRead readMonth(WorkingSet& ws, const Section& section, const std::string& path,
                    const ProgressFn& progress = {});
// The same from a workbook already open (a run opens each month's workbook once).
MonthRead readMonth(WorkingSet& ws, const Section& section, Workbook& book,
                    const ProgressFn& progress = {});

}  // namespace hx::merge
