#pragma once
// The credit/debit-note workbook: the rows of the note merge's grid table in one sheet under a
// title block, group headings and 22 column headings; no template, no totals.

#include <optional>
#include <string>

#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx::merge {

// The save dialog's default name: GSTIN "_" year "_" CRDR.
std::string noteWorkbookName(const std::string& gstin, const std::string& year);

// Writes the rows of `table` (the grid table after a run) to `path`, atomically; returns the
// path saved, or none when the table holds no row (nothing is written then). Throws TableError
// when the table is missing or lacks a column, SheetError when the save fails.
std::optional<std::string> writeNoteWorkbook(const table::WorkingSet& ws, const std::string& table,
                                             const std::string& path,
                                             const ui::ProgressFn& progress = {});

}  // namespace hx::merge
