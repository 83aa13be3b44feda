#include "merge/combined_workbook.h"

#include <algorithm>

#include "common/files/folder_files.h"
#include "common/sheet/workbook.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/template_filler.h"
#include "merge/default_template.h"
#include "merge/gstin.h"
#include "merge/messages.h"

namespace hx::merge {

using xlsx::FillValue;
using xlsx::RowSink;
using xlsx::TemplateFiller;
namespace {

namespace fs = std::filesystem;

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A financial year as the year table writes it: digits around one hyphen.
bool isSession(const std::string& s) {
  const auto dash = s.find('-');
  return !s.empty() && dash != std::string::npos && dash > 0 && dash + 1 < s.size() &&
         std::ranges::all_of(s, [](char c) { return (c >= '0' && c <= '9') || c == '-'; }) &&
         s.find('-', dash + 1) == std::string::npos;
}

// Per output column, the table column it reads and whether it is an amount; -1: a field the
// section lacks (its cells stay blank).
struct OutputColumn {
  int source = -1;
  bool amount = false;
};

std::vector<OutputColumn> outputColumns(const table::WorkingSet& ws, const Section& section) {
  const std::vector<table::Field>& fields = ws.fields(section.table);
  std::vector<OutputColumn> columns;
  for (const std::string& name : section.output.fields) {
    OutputColumn c;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name == name) {
        c = {static_cast<int>(i), fields[i].type == table::FieldType::Number};
        break;
      }
    }
    columns.push_back(c);
  }
  return columns;
}

FillValue cellOf(const table::Row& row, const OutputColumn& c) {
  if (c.source < 0) return {};
  if (c.amount) return FillValue::ofNumber(row.money(c.source).toDouble());
  std::string text = trimmed(row.text(c.source));
  if (text.empty()) return {};
  return FillValue::ofText(std::move(text));
}

// The section's rows go to the writer one by one while it saves, never all at once.
void fillSection(TemplateFiller& filler, const table::WorkingSet& ws, const Section& section) {
  filler.setRowSource(
      section.output.sheet, section.output.firstRow,
      [&ws, &section, columns = outputColumns(ws, section)](const RowSink& sink) {
        std::vector<FillValue> cells(columns.size());
        ws.query("SELECT * FROM " + table::WorkingSet::quote(section.table) + " ORDER BY rowid", {},
                 [&](const table::Row& row) {
                   for (std::size_t c = 0; c < columns.size(); ++c)
                     cells[c] = cellOf(row, columns[c]);
                   sink(cells);
                   return true;
                 });
      });
}

}  // namespace

fs::path templatePath(const MergeLayout& layout, const fs::path& workingFolder) {
  if (auto found = files::findNoCase(workingFolder, layout.templateName)) return *found;
  const fs::path path = workingFolder / layout.templateName;
  writeDefaultTemplate(layout, path);
  return path;
}

std::string combinedName(const MergeLayout& layout, const std::string& gstin,
                         const std::string& session) {
  return gstin + "_" + session + layout.savedSuffix + ".xlsx";
}

std::optional<std::string> genexcel(const table::WorkingSet& ws, const MergeLayout& layout,
                                    const std::string& gstin, const std::string& session,
                                    const fs::path& folder, const fs::path& workingFolder,
                                    const ui::ProgressFn& progress) {
  const std::string year = trimmed(session);
  if (!isGstin(gstin)) throw sheet::SheetError(std::string(msg::kGstnoError.text) + gstin);
  if (!isSession(year)) throw sheet::SheetError(msg::kBadSession + year);
  const bool anyRows = std::ranges::any_of(layout.sections, [&](const Section& s) {
    return ws.tableExists(s.table) && ws.rowCount(s.table) > 0;
  });
  if (!anyRows) return std::nullopt;
  const std::string target = (folder / combinedName(layout, gstin, year)).string();
  xlsx::refuseWhenHeldOpen(target);  // before the sections are filled; the save checks again

  TemplateFiller filler(templatePath(layout, workingFolder).string());
  int needed = layout.activeSheet;
  for (const Section& s : layout.sections) needed = std::max(needed, s.output.sheet);
  if (filler.sheetCount() < needed)
    throw sheet::SheetError(msg::kTemplateTooSmall + layout.templateName);
  filler.setCell(1, "C2", FillValue::ofText(gstin));
  filler.setCell(1, "E3", FillValue::ofText(year));
  for (const Section& s : layout.sections) {
    if (ws.tableExists(s.table) && ws.rowCount(s.table) > 0) fillSection(filler, ws, s);
  }
  filler.setActiveSheet(layout.activeSheet);
  return filler.save(target, progress);
}

}  // namespace hx::merge
