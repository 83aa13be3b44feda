#pragma once
// A merge layout as data: which sections a run reads from the monthly workbooks, where each
// field sits on the month's sheet, which rows are dropped, what the window's grid shows, and
// where the section lands in the combined workbook. The engine has no section of its own.

#include <string>
#include <vector>

namespace hx::merge {

// How a sheet cell becomes a field value.
enum class FieldKind {
  Text,        // the cell as the sheet shows it; a number with all its digits
  Date,        // a date cell, or a real day written d/m/y or d-m-y, as dd-mm-yyyy; other text stays
  SerialDate,  // as Date, and a text that is a plain number (Excel serial day) or y-m-d too
  Amount,      // a number, two decimals; empty or non-numeric text reads as 0
};

// One field of a section: the sheet's columns fill a section's fields in order from column A.
struct SheetField {
  std::string name;  // field of the section table
  FieldKind kind = FieldKind::Text;
  int width = 0;  // Text and date fields: characters kept (a longer value is cut)
};

// The first data row of a month's sheet: the first row whose anchor field has this shape.
enum class AnchorShape { Gstin, Date };

// Rows dropped before the GSTIN rule.
enum class RowFilter {
  None,
  InvnoEndsTotal,   // invoice number ends in "Total" (subtotal rows)
  AmountsZero,      // `tax`, `igst` and `cess` all 0
  DashGstin,        // GSTIN "-"
  RateDashOrBlank,  // the rate cell holds "-" (total lines) or nothing; a real rate of 0 stays
};

enum class GstinRule {
  None,
  // When the first row left has no 15-character GSTIN, rows whose GSTIN does not start as a
  // state code does are dropped.
  UnlessFirstIs15,
  // When the first row left has a 15-character GSTIN that does not start as a state code does,
  // such rows are dropped.
  IfFirstIs15NotState,
};

// The window grid's layouts: invoice captions (the GSTR-2B window heads columns 15 to 21 its own
// way), note captions, or each field under its own caption.
enum class GridKind { Invoices, Invoices2b, Notes, Fields };

// Where a section lands in the combined workbook: its sheet, first row and the fields written
// from column A on (a field the section lacks leaves its cell blank).
struct Output {
  int sheet = 0;
  int firstRow = 7;
  std::vector<std::string> fields;
  // Column headings of the default template; empty: each field's usual heading.
  std::vector<std::string> headings;
};

struct Section {
  std::string name;          // "B2B": summary texts and the default template's sheet name
  std::string table;         // working table of the section, "b2b"
  int sheet = 0;             // 1-based position in the monthly workbook
  std::string sheetName;     // the sheet's name there, which finds it wherever it stands
  int firstDataRow = 7;      // where the portal writes the first data row, below the headings
  std::string labelText;     // "B2B" in the progress label
  std::string notFoundText;  // progress label when the month's workbook is missing
  std::vector<SheetField> fields;
  // The key field: the first data row is the first whose key has the anchor shape, and a row
  // whose key is blank is dropped (and counted).
  std::string anchorField;
  AnchorShape anchorShape = AnchorShape::Gstin;
  std::vector<RowFilter> filters;
  GstinRule gstinRule = GstinRule::UnlessFirstIs15;
  std::string gstinField = "GSTIN";
  bool trimInvno = false;      // non-breaking spaces and blanks off both ends of `invno`
  bool billFromInvno = false;  // `bill1` takes `invno`
  GridKind grid = GridKind::Invoices;
  std::vector<std::string> gridFields;  // after the record number, in grid order
  Output output;
};

// How the twelve monthly workbook names are made.
enum class MonthNaming {
  Gstr2a,      // GSTIN "_" key "_R2A.XLSX"
  Gstr2b,      // key "_" GSTIN, the picked stem's last 16 characters, the picked extension
  LaterGstr2a  // GSTIN "_R2A_" key, the picked full name's last 14 characters
};

// What Proceed does: gather sections into a combined workbook, or store each month's notes as
// a Month table and join them (the credit/debit-note merge).
enum class RunKind { Sections, NoteMonths };

struct MergeLayout {
  std::string window;   // "multicsv1"
  std::string caption;  // the window's caption until a year is chosen
  RunKind run = RunKind::Sections;
  std::string templateName;  // "COMBINE.XLSX", in the working folder
  std::string savedSuffix;   // "_COMBINE"
  MonthNaming naming = MonthNaming::Gstr2a;
  int activeSheet = 0;                      // the sheet the saved workbook opens on
  std::vector<std::string> templateSheets;  // sheet names of the default template, in order
  std::string templateTitle;                // first line of the default template's sheets
  std::vector<Section> sections;            // in the order of the run
};

const MergeLayout& gstr2aLayout();
const MergeLayout& gstr2bLayout();
const MergeLayout& laterGstr2aLayout();
// The credit/debit-note merge: one section, the note sheet of the monthly GSTR-2A workbook.
const MergeLayout& noteLayout();

}  // namespace hx::merge
