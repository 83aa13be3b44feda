/*
 * Gathers fills, row sources and the active sheet in memory, then on save rebuilds only the XML
 * parts they touch and copies the other zip entries across from the template. The constructor
 * reads just the sheet layout; the setters check against it and store. save() has write() produce
 * the file: changedParts() makes the new parts and copyPackage() queues the entries of the result.
 * The template is opened again at each save, so it has to stay at its path with the same layout.
 */
#include "common/xlsx/template_filler.h"

#include <zip.h>

#include <deque>
#include <map>
#include <memory>

#include "common/sheet/sheet_limits.h"
#include "common/sheet/small_xml.h"
#include "common/sheet/workbook.h"
#include "common/sheet/zip_package.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/cell_range.h"
#include "common/xlsx/deflated_source.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

// Sheets are parsed keeping their declaration and whitespace-only texts (xml:space runs).
void loadPart(const sheet::ZipPackage& package, const std::string& name, pugi::xml_document& doc) {
  loadSmallXml(package, name, doc, pugi::parse_declaration | pugi::parse_ws_pcdata_single,
               sheet::limits::kMaxPartBytes);
}

// A large filled sheet is deflated at the fastest level, by the deflate workers side by side:
// saving stays quick, the file small.
constexpr std::size_t kLargePart = std::size_t{1} << 20;
constexpr int kLargePartLevel = 1;

// The large changed parts, deflated.
std::map<std::string, DeflatedEntry> deflateLarge(
    const std::map<std::string, std::string>& changed) {
  std::map<std::string, DeflatedEntry> deflated;
  std::unique_ptr<DeflateWorkers> workers;
  for (const auto& [name, bytes] : changed) {
    if (bytes.size() <= kLargePart) continue;
    // Made at the first part above 1 MiB, so a save with only small parts makes no workers.
    if (!workers) workers = std::make_unique<DeflateWorkers>(kLargePartLevel);
    deflated[name] = deflateEntry(*workers, bytes);
  }
  return deflated;
}

// The source of the `index`th entry of `source`: a changed part from memory, else the entry.
zip_source_t* entrySource(zip_t* source, zip_t* target, zip_uint64_t index, const char* name,
                          const std::map<std::string, std::string>& changed,
                          std::map<std::string, DeflatedEntry>& deflated) {
  // A large part is in both maps, so its deflated form is looked up first. It is handed over by
  // move, so each name can be served from here once.
  if (const auto d = deflated.find(name); d != deflated.end())
    return deflatedSource(target, std::move(d->second));
  // The buffer is not copied and, with the last argument 0, not freed by libzip: `changed` has to
  // outlive the target's zip_close.
  if (const auto c = changed.find(name); c != changed.end())
    return zip_source_buffer(target, c->second.data(), c->second.size(), 0);
  return zip_source_zip(target, source, index, 0, 0, -1);
}

// Copies every entry of `source` into `target`, the changed parts from memory.
void copyPackage(zip_t* source, zip_t* target, const std::map<std::string, std::string>& changed,
                 const std::string& templatePath) {
  std::map<std::string, DeflatedEntry> deflated = deflateLarge(changed);
  const zip_int64_t count = zip_get_num_entries(source, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto at = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(source, at, 0);
    if (!name) throw sheet::SheetError(msg::kTemplateBroken + templatePath);
    zip_source_t* data = entrySource(source, target, at, name, changed, deflated);
    // A successful add passes the source to the target; after a failed one it is still ours to
    // free. Without an overwrite flag, a repeated entry name fails here.
    const zip_int64_t index = data ? zip_file_add(target, name, data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      throw sheet::SheetError(zip_strerror(target));
    }
  }
}

// The workbook's first view, made when the workbook has none (it then opens on the first tab).
pugi::xml_node workbookView(pugi::xml_node workbook) {
  pugi::xml_node views = sheet::childByLocalName(workbook, "bookViews");
  if (!views) {
    const std::string name = workbook.name();
    // New elements need the workbook element's own namespace prefix: x:workbook gives "x:", a
    // plain workbook gives none.
    const std::string prefix =
        name.substr(0, name.find(':') == std::string::npos ? 0 : name.find(':') + 1);
    // The schema wants bookViews ahead of sheets.
    pugi::xml_node sheets = sheet::childByLocalName(workbook, "sheets");
    views = sheets ? workbook.insert_child_before((prefix + "bookViews").c_str(), sheets)
                   : workbook.append_child((prefix + "bookViews").c_str());
    views.append_child((prefix + "workbookView").c_str());
  }
  return sheet::childByLocalName(views, "workbookView");
}

}  // namespace

TemplateFiller::TemplateFiller(const std::string& templatePath) : path_(templatePath) {
  sheet::ZipPackage package(templatePath);
  layout_ = readXlsxLayout(package, templatePath);
  if (layout_.sheets.empty()) throw sheet::SheetError(msg::kTemplateBroken + templatePath);
}

// Making the entry is part of the job: changedParts() fills only sheets that have one in fills_. A
// sheet without a part is refused like a position out of range.
SheetFills& TemplateFiller::fillsOf(int sheet) {
  if (sheet < 1 || sheet > sheetCount() ||
      layout_.sheets[static_cast<std::size_t>(sheet - 1)].part.empty()) {
    throw sheet::SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  return fills_[sheet];
}

void TemplateFiller::setCell(int sheet, std::string_view ref, FillValue value) {
  const CellRange r = parseRange(ref);
  if (r.wholeColumns) throw sheet::SheetError("Not a cell: " + std::string(ref));
  // Rows are keyed from 1 and columns from 0, as in setRows: C2 lands at row 2, column 2.
  fillsOf(sheet)[r.firstRow + 1][r.firstColumn] = std::move(value);
}

void TemplateFiller::setRows(int sheet, int firstRow,
                             const std::vector<std::vector<FillValue>>& rows) {
  SheetFills& fills = fillsOf(sheet);
  // The last row is firstRow - 1 + size, so 3 rows from row 5 end at 7; the sum is 64-bit to hold
  // a huge row count.
  if (firstRow < 1 ||
      firstRow - 1 + static_cast<std::int64_t>(rows.size()) > sheet::limits::kMaxRows) {
    throw sheet::SheetError("Rows outside the sheet from row " + std::to_string(firstRow));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].size() > static_cast<std::size_t>(sheet::limits::kMaxColumns)) {
      throw sheet::SheetError("Row wider than a sheet: " + std::to_string(firstRow + i));
    }
    // Values merge into what the row already holds: the same cell is replaced, others stay.
    auto& row = fills[firstRow + static_cast<int>(i)];
    for (std::size_t c = 0; c < rows[i].size(); ++c) row[static_cast<int>(c)] = rows[i][c];
  }
}

void TemplateFiller::setRowSource(int sheet, int firstRow,
                                  std::function<void(const RowSink&)> rows) {
  // Also leaves an entry, if only an empty one, without which the source would be passed over at
  // save.
  fillsOf(sheet);  // checks the sheet
  if (firstRow < 1 || firstRow > sheet::limits::kMaxRows)
    throw sheet::SheetError("Rows outside the sheet from row " + std::to_string(firstRow));
  sources_[sheet] = RowSource{firstRow, std::move(rows)};
}

void TemplateFiller::setActiveSheet(int sheet) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw sheet::SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  active_ = sheet;
}

// The parts that change: the filled sheets, and for a new active sheet the workbook part and
// every sheet whose tab selection flips.
std::map<std::string, std::string> TemplateFiller::changedParts(
    const ui::ProgressFn& progress) const {
  sheet::ZipPackage package(path_);
  std::map<std::string, std::string> parts;
  int done = 0;
  for (int s = 1; s <= sheetCount(); ++s) {
    const std::string& part = layout_.sheets[static_cast<std::size_t>(s - 1)].part;
    const auto fill = fills_.find(s);
    const auto source = sources_.find(s);
    // With an active sheet set, unfilled sheets are read too, as any of them may carry the old tab
    // selection.
    if (part.empty() || (fill == fills_.end() && active_ == 0)) continue;
    pugi::xml_document doc;
    loadPart(package, part, doc);
    // Done before the fill so that the filled text carries the new selection as well.
    const bool reselected = active_ != 0 && setTabSelected(doc, s == active_);
    if (fill != fills_.end()) {
      parts[part] =
          fillSheetXml(doc, fill->second, source == sources_.end() ? nullptr : &source->second);
    } else if (reselected) {
      parts[part] = xmlText(doc);
    }
    if (progress) progress(++done, sheetCount());
  }
  if (active_ != 0) {
    const std::string& wbPart = layout_.workbookPart;
    pugi::xml_document wb;
    loadPart(package, wbPart, wb);
    pugi::xml_node view = workbookView(wb.document_element());
    // activeTab counts from 0: sheet 3 is tab 2.
    const int tab = active_ - 1;
    (view.attribute("activeTab") ? view.attribute("activeTab") : view.append_attribute("activeTab"))
        .set_value(tab);
    // firstSheet is the leftmost tab shown; 4 with tab 2 active comes down to 2, or the active tab
    // would be scrolled out of view.
    if (view.attribute("firstSheet").as_int() > tab) view.attribute("firstSheet").set_value(tab);
    parts[wbPart] = xmlText(wb);
  }
  return parts;
}

void TemplateFiller::write(const std::string& file, const ui::ProgressFn& progress) const {
  // Built before either zip handle is opened, so a throw here leaves none behind, and held until
  // the target is closed, since its buffers are read then.
  const auto parts = changedParts(progress);
  int error = 0;
  zip_t* source = zip_open(path_.c_str(), ZIP_RDONLY, &error);
  if (!source) throw sheet::SheetError(msg::kTemplateBroken + path_);
  zip_t* target = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!target) {
    zip_discard(source);
    zip_error_t cause;
    zip_error_init_with_code(&cause, error);
    const std::string text = zip_error_strerror(&cause);
    zip_error_fini(&cause);
    throw sheet::SheetError(text);
  }
  try {
    copyPackage(source, target, parts, path_);
  } catch (...) {
    zip_discard(target);
    zip_discard(source);
    throw;
  }
  // libzip reads the sources and writes the file here, so the template must still be open. A
  // failed close leaves the target allocated, hence the discard below.
  const bool written = zip_close(target) == 0;
  std::string cause;
  if (!written) {
    // The text belongs to the archive, so it is copied before the discard.
    cause = zip_strerror(target);
    zip_discard(target);
  }
  zip_discard(source);
  if (!written) throw sheet::SheetError(cause);
}

std::string TemplateFiller::save(const std::string& path, const ui::ProgressFn& progress) const {
  const std::string target = withXlsxExtension(path);
  saveAtomically(target, [&](const std::string& file) { write(file, progress); });
  return target;
}

}  // namespace hx::xlsx
