#pragma once
// The books export of page 2: the rows of `aTemp2`, corrections and alteration marker included,
// written in the layout a books loader reads back: `export` the own-record layout (read by "Own
// Books"), `export1` the Tally ERP 9 layout (read by "Tally Format"), each with a last column
// "Alter Status". Each layout is a column table over one sheet description.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "common/xlsx/sheet_builder.h"

namespace hx::readers {

// What one column of the export holds.
enum class ExportValue {
  Fixed,   // the column's fixed text on every row
  Text,    // an `aTemp2` text field, trimmed
  Number,  // an `aTemp2` amount
  Marker,  // `to_chk` as held
  Empty,   // nothing
};

struct ExportColumn {
  std::string_view heading;
  ExportValue value;
  std::string_view field;  // the `aTemp2` field, or the fixed text
};

struct ColumnWidth {
  std::string_view columns;  // whole columns: "A:A", "E:Q"
  double width;
};

struct BooksExportLayout {
  std::string_view method;
  char layoutCode;  // the books shape it writes: 'O' or 'T'
  std::string_view defaultName;
  bool waitLabel;  // shows the page-2 wait label while it writes
  std::span<const ExportColumn> columns;
  std::span<const ColumnWidth> widths;
};

extern const BooksExportLayout kOwnRecordExport;  // `export`
extern const BooksExportLayout kTallyExport;      // `export1`

// The export layout of a Layout code; none for a blank one.
const BooksExportLayout* exportLayoutFor(char layoutCode);

// The sheet: the heading row, styled, then one row per `aTemp2` row in its order. Throws
// TableError when `aTemp2` is missing.
void buildBooksExport(const table::WorkingSet& ws, const BooksExportLayout& layout,
                      xlsx::SheetBuilder& sheet);
// Writes the workbook under `path` (".xlsx" added when missing), whole or not at all; returns the
// path written. Throws with the cause on failure.
std::string writeBooksExport(const table::WorkingSet& ws, const BooksExportLayout& layout,
                             const std::string& path, const ui::ProgressFn& progress = {});

// The page-2 "Export" for one layout: the save dialog (cancel ends quietly), `wait(true)` when
// the layout shows the wait label, the workbook (a typed ".xls" gives way to ".xlsx"),
// `wait(false)`, then the done message or the failure with its cause (the fixed message when
// the workbook is open in a spreadsheet program). Returns the path written, or nullopt.
std::optional<std::string> exportBooks(ui::Prompter& prompter, const table::WorkingSet& ws,
                                       const BooksExportLayout& layout,
                                       const std::function<void(bool)>& wait = {},
                                       const ui::ProgressFn& progress = {});

}  // namespace hx::readers
