#pragma once
// Reading one section sheet of one monthly workbook into the section's working table: the sheet
// is found by its name, the title and heading rows are skipped by content (rows before the first
// whose key field has the anchor shape), the section's filters, the blank-key rule and the GSTIN
// rule drop non-data rows, and the kept rows are appended in sheet order. A failed read adds no
// row; rows that go without being data are counted so the run can name them.

#include <cstdint>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "merge/layout.h"

namespace hx::merge {

// The section table's fields, as the section's sheet fields give them.
std::vector<table::Field> sectionFields(const Section& section);
// Creates the section's table, empty (replacing one of a previous run).
void createSectionTable(table::WorkingSet& ws, const Section& section);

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

// A section's kept rows of one month, read without a working set, so that months can be read
// side by side.
struct SectionRows {
  ReadStatus status = ReadStatus::Read;
  std::string error;
  std::string sheetFound;         // failed: the name of the sheet where the section's should be
  std::int64_t unrecognised = 0;  // rows from the first data row on that no data row starts
  std::int64_t blankKey = 0;      // rows left out for a blank key field

  // Each row's values packed in field order, joined by '\0': texts as the table holds them,
  // amounts as whole paise.
  std::vector<std::string> rows;
};

// A packed row's values as texts, as the section's table would give them back: texts cut to their
// field's width, amounts as rupees.
std::vector<std::string> packedTexts(const Section& section, std::string_view packed);

// The kept rows of the section's sheet of `book`; never throws.
SectionRows readSection(const Section& section, sheet::Workbook& book);
// Appends rows read by readSection to the section's table.
MonthRead appendRows(table::WorkingSet& ws, const Section& section, const SectionRows& rows);
// Both for the workbook at `path`.
MonthRead readMonth(table::WorkingSet& ws, const Section& section, const std::string& path);

}  // namespace hx::merge
