#include "merge/crdr_workbook.h"

#include <array>

#include "common/xlsx/atomic_save.h"
#include "common/xlsx/style_rules.h"
#include "common/xlsx/workbook_writer.h"
#include "merge/messages.h"

namespace hx::merge {

using xlsx::SheetBuilder;
using xlsx::StyleRule;
using xlsx::WorkbookWriter;
namespace align = xlsx::align;
namespace palette = xlsx::palette;
namespace {

enum class Put { Text, Plain, Number, Nothing };

struct NoteColumn {
  const char* heading;
  const char* field;  // of the grid table; none for the empty columns
  Put put;
  bool trim = false;  // surrounding blanks dropped
};

constexpr std::array<NoteColumn, 22> kColumns{{
    {"GSTIN of Supplier", "GSTIN", Put::Text},
    {"Supplier", "SUPP", Put::Plain, true},
    {"Note Type", "TYPE", Put::Plain},
    {"Note No", "INVNO", Put::Text, true},
    {"Note Supply Type", nullptr, Put::Nothing},
    {"Note Date", "DATE", Put::Text, true},
    {"Note Value", "VALUE", Put::Number},
    {"Place of Supply", "STATE", Put::Plain},
    {"Reverse Charges", "REV", Put::Plain},
    {"Rate", "GST", Put::Number},
    {"Taxable Value", "TAX", Put::Number},
    {"Integrrated Tax", "IGST", Put::Number},
    {"Central Tax", "CGST", Put::Number},
    {"State/UT Tax", "SGST", Put::Number},
    {"CESS", "CESS", Put::Number},
    {"Filling Status", "STA", Put::Plain},
    {"Filling Date", "FILEDT", Put::Plain},
    {"Filling Period", "FPERIOD", Put::Plain},
    {"GSTR3b-B Filling Status", "STA3B", Put::Plain},
    {"Amendment made, if any", nullptr, Put::Nothing},
    {"Tax Period in which Amended", nullptr, Put::Nothing},
    {"Effective date of cancellation", nullptr, Put::Nothing},
}};

constexpr const char* kTitle = "Goods And Service Tax - GSTR2A (Cr/Dr Note)";
constexpr const char* kSubtitle = "Taxable inward supplies received from registered person";
constexpr int kFirstRow = 6;  // 0-based: sheet row 7

const StyleRule kStyles[] = {
    {"A1:V1", {.fillIndex = palette::kDarkBlue}},
    {"A1",
     {.fontColour = palette::kWhite, .horizontal = align::kCentre, .vertical = align::kMiddle}},
    {"A1", {.bold = true, .font = "Arial", .size = 22}},
    {"A4:P4", {.horizontal = align::kCentre, .vertical = align::kMiddle}},
    {"A4:P4", {.bold = true, .font = "Arial", .size = 10}},
    {"A4:V4", {.fillIndex = palette::kGrey}},
    {"A5:V5",
     {.fillIndex = palette::kDarkBlue,
      .fontColour = palette::kWhite,
      .horizontal = align::kCentre,
      .vertical = align::kMiddle}},
    {"A5:O5", {.bold = true}},
    {"A5:P5", {.font = "Arial", .size = 10}},
    {"A5:V6", {.wrap = true}},
    {"A6:V6",
     {.fillIndex = palette::kGreen,
      .fontColour = palette::kWhite,
      .horizontal = align::kLeft,
      .vertical = align::kMiddle}},
    {"A6:V6", {.bold = true, .font = "Arial", .size = 9, .wrap = true}},
    {"D6", {.fillIndex = palette::kDarkBlue}},
    {"F6:H6", {.fillIndex = palette::kDarkBlue}},
    {"O6:V6", {.fillIndex = palette::kDarkBlue}},
};

void writeHeadings(SheetBuilder& sheet) {
  sheet.merge("A1:V3");
  sheet.text("A1", kTitle);
  sheet.merge("A4:O4");
  sheet.text("A4", kSubtitle);
  sheet.text("B5", "Trade Legal Name of");
  sheet.text("C5", "Invoice Detail");
  sheet.text("H5", "Supply Attract");
  sheet.text("K5", "Tax Amount");  // the merged K5:N5 shows its first cell
  sheet.text("O5", "Counter Party");
  sheet.merge("C5:F5");
  sheet.merge("K5:N5");
  for (std::size_t c = 0; c < kColumns.size(); ++c)
    sheet.text(5, static_cast<int>(c), kColumns[c].heading);
  xlsx::applyStyles(sheet, kStyles);
  sheet.rowHeight("A5:V6", 35);
  sheet.columnWidth("A:A", 20);
  sheet.columnWidth("B:B", 35);
  sheet.columnWidth("C:C", 10);
  sheet.columnWidth("D:W", 12);
}

std::string trimmedText(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string rowsQuery(const std::string& table) {
  std::string sql = "SELECT ";
  bool first = true;
  for (const NoteColumn& c : kColumns) {
    if (!c.field) continue;
    sql += (first ? "" : ", ") + std::string(c.field);
    first = false;
  }
  return sql + " FROM " + table::WorkingSet::quote(table) + " ORDER BY rowid";
}

}  // namespace

std::string noteWorkbookName(const std::string& gstin, const std::string& year) {
  return trimmedText(gstin) + "_" + trimmedText(year) + "_" + msg::kNoteFileName;
}

std::optional<std::string> writeNoteWorkbook(const table::WorkingSet& ws, const std::string& table,
                                             const std::string& path,
                                             const ui::ProgressFn& progress) {
  if (!ws.tableExists(table)) throw table::TableError("No table " + table + " to export");
  const std::int64_t total = ws.rowCount(table);
  if (total == 0) return std::nullopt;
  // Refused before the rows are built; the save checks again.
  xlsx::refuseWhenHeldOpen(xlsx::withXlsxExtension(path));
  WorkbookWriter book;
  SheetBuilder& sheet = book.addSheet("Sheet1");
  writeHeadings(sheet);
  int row = kFirstRow;
  ws.query(rowsQuery(table), {}, [&](const table::Row& r) {
    int at = 0;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      const NoteColumn& column = kColumns[c];
      if (column.put == Put::Nothing) continue;
      const int col = static_cast<int>(c);
      if (column.put == Put::Number) {
        sheet.number(row, col, r.money(at).toDouble());
      } else {
        // String cells, so a GSTIN, note number or date that looks like a number stays text.
        const std::string value = column.trim ? trimmedText(r.text(at)) : r.text(at);
        if (!value.empty()) sheet.text(row, col, value);
      }
      ++at;
    }
    if (progress && (row - kFirstRow) % 500 == 0) progress(row - kFirstRow, total);
    ++row;
    return true;
  });
  return book.save(path, progress);
}

}  // namespace hx::merge
