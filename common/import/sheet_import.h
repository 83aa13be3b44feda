#pragma once
// The CSV route of the reader route (values by position into the loader's raw table, sheet row 1
// skipped), and what the Excel-5 route shares with it: the column formats that reach the chosen
// sheet, the raw fields, and the pick by letter out of the rows the Import work table would hold.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/column_formats.h"
#include "common/import/route_params.h"
#include "common/import/row_pool.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"

namespace hx::import {

// The formats that reach the chosen sheet: "before" formats go to the sheet the workbook opens
// on, so they reach the chosen sheet only when that is the one.
ColumnFormats formatsReaching(const RouteParams& params, const sheet::Workbook& book, int sheet,
                              std::span<const ColumnFormatRange> formats);

// A loader's cleaning of one raw row while the sheet streams in: `values` holds one text per
// field of the raw table, each cut to its field's width as the table would hold it. Returns false
// to drop the row. Runs on the reading thread: it must not touch the working set.
using RawRowCleaner = std::function<bool(std::vector<std::string>& values)>;
// Work a loader does on a row's values as the sheet holds them, before they are cut to their
// fields' widths (a loader that rewrites cells in the sheet before its save). Reading thread too.
using SheetValueStep = std::function<void(std::vector<std::string>& values)>;
// Takes each row the raw table got, right after it got it, on the caller's thread.
using KeptRowFn = std::function<void(std::vector<std::string>&& values)>;

// CSV route: creates `table` with `fields` (replacing it) and appends the sheet's rows below row 1,
// the k-th column into the k-th field; values past the last field are dropped, missing ones are
// blank or zero; `clean`, when given, cleans or drops each row first (after `sheetStep`, when
// given); `kept`, when given, takes each row appended. An empty `table` writes no table: the rows
// go to `kept` only (a loader that groups them as they stream and never reads them again).
// With `reuse`, the rows are filled into those `kept`'s taker gives back to it.
// Returns the number of data lines read, dropped ones included.
std::int64_t readCsvRoute(table::WorkingSet& ws, sheet::Workbook& book, int sheet,
                          const ColumnFormats& formats, const std::string& table,
                          const std::vector<table::Field>& fields, const RawRowCleaner& clean = {},
                          const ui::ProgressFn& progress = {}, const SheetValueStep& sheetStep = {},
                          const KeptRowFn& kept = {}, RowPool* reuse = nullptr);

// The position of field `name` in `fields` (letter case aside); throws TableError when missing.
std::size_t fieldIndex(const std::vector<table::Field>& fields, std::string_view name);

// Name of the Excel-5 route's Import work table in the window's working set.
inline constexpr const char* kImportTable = "Import";
// Width of the Import work table's text fields.
inline constexpr int kImportWidth = 254;

// A column letter of the Import work table and the field name it is picked under.
struct LetterPick {
  std::string_view letter;
  std::string_view name;
};

// For each of `rawFields`, the position in `picks` of the pick that feeds it: the last one of
// its name, letter case aside; -1 when none does.
std::vector<int> pickSources(std::span<const LetterPick> picks,
                             const std::vector<table::Field>& rawFields);

}  // namespace hx::import
