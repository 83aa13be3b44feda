#pragma once
// A sheet of a reconciliation workbook as data: its fixed cells (titles, bands, headings), its
// merges and looks in the order they are laid on, widths, heights and panes, the selection of
// working-table rows it lists from a given row down, and the totals row computed from them.
// render() turns a description into a SheetBuilder sheet; the sheets' own files only describe.

#include <optional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/xlsx/sheet_builder.h"
#include "workbooks/listed_rows.h"
#include "workbooks/looks.h"
#include "workbooks/pass_along.h"

namespace hx::workbooks {

// How a selected field is written: trimmed text as a string cell, an amount held in paise as a
// number, a whole count as a number. A null leaves the cell empty.
enum class ValueKind { Text, Amount, Count };

struct DataColumn {
  std::string field{};
  ValueKind kind = ValueKind::Text;
};

// The rows a sheet lists: `columns` of the rows of `table` that `where` (SQL over the table's
// fields, values bound from `params`) selects, in the table's stored order. Data columns stand
// from column A on, one per entry.
struct RowSelection {
  std::string table{};
  std::vector<DataColumn> columns{};
  std::string where{};
  std::vector<table::SqlValue> params{};
};

// A row of sums under the data: written when more than `moreThan` rows were listed, `gap` empty
// rows below the last one; `label` in column `labelColumn`, the sums of the numeric data columns
// from `firstSum` to `lastSum` under them, `bordered` (a column range such as "A:U") on the row.
// A column whose every value was null keeps its cell empty.
struct TotalsRow {
  int moreThan = 2;
  int gap = 2;
  std::string labelColumn{};
  std::string label = "Total : ";
  std::string firstSum{};
  std::string lastSum{};
  std::string bordered{};
};

struct TextAt {
  std::string cell{};
  std::string text{};
};
struct NumberAt {
  std::string cell{};
  double value = 0;
};
// A look laid on a column once the data stand: `column` ("W") from the first data row down to
// the row after the last one.
struct ColumnLook {
  std::string column{};
  xlsx::Look look{};
};
struct SizeAt {
  std::string range{};  // columns ("A:B") for widths, rows ("6:6") or cells for heights
  double size = 0;
};

struct SheetDescription {
  std::string name{};
  std::vector<std::string> merges{};
  std::vector<TextAt> texts{};
  std::vector<NumberAt> numbers{};
  std::vector<xlsx::StyleRule> looks{};  // laid on in order, each changing only what it names
  std::vector<SizeAt> widths{};
  std::vector<SizeAt> heights{};
  std::string freezeAt{};  // empty: no frozen panes
  std::string selected{};  // the cell left selected; empty: none
  std::optional<RowSelection> rows{};
  int firstDataRow = 7;  // 1-based
  std::optional<TotalsRow> totals{};
  std::vector<ColumnLook> afterData{};  // {"W", date format}
};

// The step that writes the table a sheet lists, run by render() once the frame stands so the rows
// are listed as they are written instead of read back: it hands them over in the table's order
// and returns true, or returns false when it wrote them without (render() then reads the table).
using RowFeed = std::function<bool(const RowHandOver&)>;

// Where a sheet's rows come from other than its own statement, and what rides on its statement.
struct RowSources {
  RowFeed feed{};                    // rows handed over as they are written, when they are
  const PassAlong* along = nullptr;  // sees every row of a selection without condition
};

// Writes the description into `sheet`: frame, data rows (progress reported per row, each block
// of rows declared complete once written, so the workbook can write it out), totals; the rows
// from `sources.feed` when it hands them over. Returns the number of data rows written. Throws
// TableError or SheetError.
std::int64_t render(const SheetDescription& description, const table::WorkingSet& ws,
                    xlsx::SheetBuilder& sheet, const ui::ProgressFn& progress = {},
                    const RowSources& sources = {});

// "A7" from a column's letters and a 1-based row.
std::string cellAt(const std::string& column, int row);
// "A7:U7".
std::string rangeAt(const std::string& first, const std::string& last, int row);

}  // namespace hx::workbooks
