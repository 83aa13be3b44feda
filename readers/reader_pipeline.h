#pragma once
// The one pipeline every reader runs, the workspaces' own loaders among them, portal side and
// books side: the reader route into a raw table, the reader's row steps in its order, the no-data
// check, the grouping into one row per document as the rows stream in (with the page totals), the
// match key and the grid table. A reader is a ReaderDescriptor, data only; the pipeline holds no
// knowledge of any one program.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/column_formats.h"
#include "common/import/reader_route.h"
#include "common/import/route_params.h"
#include "common/import/row_grouper.h"
#include "common/import/sheet_import.h"
#include "common/import/sheet_loader.h"
#include "common/import/variant.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "docno/removal_list.h"
#include "readers/reader_shape.h"
#include "workspace/page_totals.h"

namespace hx::readers {

// A cleaning or filter step on one raw row (fields named as the raw table names them). The steps
// run in the descriptor's order while the sheet streams in.
enum class RowStepKind {
  TrimNbsp,        // `fields`: non-breaking spaces and blanks off both ends
  BlankRowFilter,  // drops the row when every one of `fields` is blank and `amounts` are zero
  GstinStart,      // `fields[0]`: the GSTIN-start test in the route's mode
  CopyTrimmed,     // `target` := `fields[0]` trimmed of blanks
  SignRule,        // `fields`: a negative amount becomes its absolute value
  SerialDate,      // `fields`: a serial day or a day/month/year text becomes its dd-mm-yyyy date
  TextDate,        // `fields`: a day/month/year text becomes its dd-mm-yyyy date
  Upper,           // `fields`: upper-cased
  KeepFirst,       // `fields`: their first `width` characters
  TrimLeading,     // `fields`: blanks off the start
  SubtotalFilter,  // drops the row when `fields[0]`, trailing blanks aside, ends with `text`
};

struct RowStep {
  RowStepKind kind = RowStepKind::TrimNbsp;
  std::vector<std::string> fields{};
  std::vector<std::string> amounts{};  // BlankRowFilter only
  std::string target{};                // CopyTrimmed only
  int width = 0;                       // KeepFirst only
  std::string text{};                  // SubtotalFilter only
};

// A step on one column of the Excel-5 route's Import work table, before the pick (rows it drops
// are gone for good, so the no-data check counts what is left).
enum class ImportStepKind {
  TrimNbsp,    // non-breaking spaces and blanks off both ends
  GstinStart,  // the GSTIN-start test in the route's mode
  DropValue,   // drops the rows whose value is exactly `text`
};

struct ImportStep {
  ImportStepKind kind = ImportStepKind::TrimNbsp;
  std::string letter{};
  std::string text{};  // DropValue only
};

// When the no-data check stops a CSV-route load.
enum class EmptyWhen {
  NoLine,     // the sheet held nothing below row 1 (removed rows still count)
  NoRowLeft,  // no row survived the row steps (the raw table is compacted after them)
  Never,      // a sheet of which no row survives gives empty tables
};

// How one column of the grouped table comes from the raw rows of a document.
enum class Take {
  Key,           // a group key
  KeyTrimmedOf,  // a group key whose grouped value is `source` trimmed (the match key's input)
  Sum,           // summed over the document's lines
  Largest,       // repeated on every line of a document: taken once
  Copy,          // the value of the group key `source` (RE repeats the GSTIN)
  Blank,         // not read: blank text
  Zero,          // not read: 0
  FirstRecord,   // the record number of the document's first raw row
};

struct GroupedColumn {
  std::string name{};
  Take take = Take::Key;
  std::string source{};  // Copy and KeyTrimmedOf
  // Type and width; by default those of the raw field `name`, else of `source`.
  std::optional<table::Field> field{};
};

// The match key of each grouped row: field `key` becomes the key of field `source` under `list`
// (the normaliser's changeportal or changebill), as the row goes into the grouped table.
struct MatchKey {
  std::string source{};
  std::string key{};
  docno::List list = docno::List::InvoicePortal;
};

struct ReaderDescriptor {
  // Method name, dialog, sheet, formats timing, GSTIN-start mode, messages.
  import::RouteParams route{};
  // The caption of its page button, with its "\<" hot-key marker (the readers a page lists).
  const char* caption = nullptr;
  // Books readers: the layout code of the shape their rows take ('T' Tally, 'O' own-record).
  char layoutCode = 0;
  std::vector<import::ColumnFormatRange> formats{};
  std::string rawTable{};
  // CSV route: one field per sheet column from A, in order. Excel-5 route: the raw table's
  // fields, which the pick fills by name.
  std::vector<table::Field> rawFields{};
  std::vector<import::LetterPick> picks{};  // Excel-5 route: each letter and its name
  std::vector<ImportStep> importSteps{};    // Excel-5 route, before the pick
  // CSV route: fields whose line breaks and outer blanks go as the sheet holds them, before
  // any value is cut to its width; like "before" formats they reach only the sheet the workbook
  // opens on.
  std::vector<std::string> lineBreakFields{};
  std::vector<RowStep> rowSteps{};
  EmptyWhen emptyWhen = EmptyWhen::NoLine;  // CSV route (Excel-5: no row left before the pick)
  // Page totals over the raw rows, when the page has them.
  std::optional<workspace::TotalFields> totals{};
  std::string groupedTable{};
  std::vector<GroupedColumn> grouped{};  // in the grouped table's order; rows in key order
  std::string dropBlankAfterGrouping{};  // grouped rows whose field of this name is blank go
  std::optional<MatchKey> matchKey{};
  std::string gridTable{};
  std::vector<std::string> notInGrid{};  // grouped columns the grid table leaves out
  // When given, the grid table's columns after its record number, in this order and spelling
  // (notInGrid is not used then).
  std::vector<std::string> gridColumns{};
  // How a sheet of another layout is told apart and refused.
  ShapeChecks shape{};
  // The GSTR-2B window's own row, where that window's sheet differs from the GSTR-2A one's.
  const ReaderDescriptor* gstr2b = nullptr;
};

// A value as a sheet cleanup of line breaks leaves it: every carriage return and line feed
// removed, then the blanks at both ends.
void removeLineBreaks(std::string& value);

// The loader of every reader: the shared skeleton's route and load, with the descriptor's steps as
// its sheet load.
class ReaderPipeline : public hx::import::SheetLoader {
 public:
  ReaderPipeline(table::WorkingSet& ws, const ReaderDescriptor& reader, hx::import::Variant variant,
                 ui::ProgressFn progress = {});

  // The page button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window lays out its grids and shows the grid table.
  hx::import::LoadResult run(ui::Prompter& prompter,
                             const std::function<void(const workspace::PageTotals&)>& loaded = {});
  // One load of sheet `sheet` of an open workbook, all or nothing; false when the no-data check
  // stopped it (nothing changed then). Throws on failure (nothing changed either).
  bool loadSheet(sheet::Workbook& book, int sheet) override;

  // The page totals of the last successful load (zero when the reader has none).
  const workspace::PageTotals& totals() const { return totals_; }

 private:
  bool readCsv(sheet::Workbook& book, int sheet, import::RowGrouper& documents);
  bool readExcel5(sheet::Workbook& book, int sheet, import::RowGrouper& documents);
  // Each row the raw table gets: counted for the shape check, then grouped.
  void keep(import::RowGrouper& documents, import::RowGrouper::Row&& row);
  // Throws ShapeRefused when the rows read are not of the reader's layout.
  void checkRowsRead(sheet::Workbook& book, int sheet, const import::RowGrouper& documents);
  std::string gstinColumn() const;
  void insertDocuments(const import::RowGrouper& documents);
  void makeGridTable();

  const ReaderDescriptor& reader_;
  workspace::PageTotals totals_;
  import::GstinShapeCount gstins_;
  std::size_t gstinAt_ = 0;  // the counted field's position in the raw row
};

// The fields of the grouped table, resolved against the raw fields.
std::vector<table::Field> groupedFields(const ReaderDescriptor& reader);

}  // namespace hx::readers
