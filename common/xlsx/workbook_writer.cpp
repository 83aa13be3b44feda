#include "common/xlsx/workbook_writer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <set>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/cell_xml.h"
#include "common/xlsx/messages.h"
#include "common/xlsx/sheet_part.h"
#include "common/xlsx/styles_xml.h"
#include "common/xlsx/zip_stream.h"

namespace hx::xlsx {
namespace {

constexpr int kDeflateLevel = 1;  // the workbooks are written often and read once
constexpr auto kProgressEvery = std::chrono::milliseconds(50);  // while the parts are written
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Excel's own sheet-name rules: 1 to 31 characters, none of []:*?/\, no apostrophe at either
// end, each name once (letter case aside).
void checkSheetNames(const std::deque<SheetBuilder>& sheets, const std::string& file) {
  std::set<std::string> seen;
  for (const SheetBuilder& s : sheets) {
    const std::string& n = s.name();
    std::size_t chars = 0;
    for (char c : n) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const bool bad = chars == 0 || chars > 31 || n.find_first_of("[]:*?/\\") != std::string::npos ||
                     n.front() == '\'' || n.back() == '\'' || !sheet::isValidUtf8(n) ||
                     !seen.insert(text::lowerAscii(n)).second;
    if (bad) throw sheet::SheetError(msg::kCannotWrite + file + ": sheet name \"" + n + "\"");
  }
}

std::string contentTypes(std::size_t sheets) {
  std::string x = std::string(kXmlHead) +
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" "
                  "ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/styles.xml\" "
                  "ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  for (std::size_t i = 1; i <= sheets; ++i) {
    x += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
         ".xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  return x + "</Types>";
}

std::string workbookXml(const std::deque<SheetBuilder>& sheets, int active) {
  std::string x = std::string(kXmlHead) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" +
                  kRelationships + "\"><bookViews><workbookView activeTab=\"" +
                  std::to_string(active - 1) + "\"/></bookViews><sheets>";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    x += "<sheet name=\"" + escapeXml(sheets[i].name()) + "\" sheetId=\"" + n + "\" r:id=\"rId" +
         n + "\"/>";
  }
  return x + "</sheets></workbook>";
}

std::string workbookRels(std::size_t sheets) {
  std::string x = std::string(kXmlHead) +
                  "<Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 1; i <= sheets; ++i) {
    x += "<Relationship Id=\"rId" + std::to_string(i) + "\" Type=\"" + kRelationships +
         "/worksheet\" Target=\"worksheets/sheet" + std::to_string(i) + ".xml\"/>";
  }
  x += "<Relationship Id=\"rId" + std::to_string(sheets + 1) + "\" Type=\"" + kRelationships +
       "/styles\" Target=\"styles.xml\"/>";
  return x + "</Relationships>";
}

std::string packageRels() {
  return std::string(kXmlHead) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         kRelationships + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

}  // namespace

// The sheets, the workers and the writers of the sheets whose rows are being written out (the
// finished ones and at most one after them), with the cell formats they use.
struct WorkbookWriter::Parts {
  DeflateWorkers& deflaters() {
    if (!workers) workers = std::make_unique<DeflateWorkers>(kDeflateLevel);
    return *workers;
  }
  void streamRows(std::size_t sheet);
  void finish(std::size_t sheet);
  std::vector<int> cellFormats(std::size_t sheet);

  std::deque<SheetBuilder> sheets;
  std::unique_ptr<DeflateWorkers> workers;  // before the writers: they deflate on it to the end
  StylesXml styles;
  std::vector<std::vector<int>> xf;  // per writer: its sheet's style ids to cell formats
  std::vector<std::unique_ptr<SheetBodyWriter>> writers;
  std::size_t finished = 0;  // sheets finished, in order
};

// The sheet's styles, mapped in the order the sheet made them; each mapped once.
std::vector<int> WorkbookWriter::Parts::cellFormats(std::size_t sheet) {
  std::vector<int>& ids = xf[sheet];
  const std::vector<CellStyle>& all = sheets[sheet].styles();
  for (std::size_t i = ids.size(); i < all.size(); ++i) ids.push_back(styles.xfOf(all[i]));
  return ids;
}

// A sheet's complete rows go to its writer once every sheet before it is finished; until then
// they wait in the builder.
void WorkbookWriter::Parts::streamRows(std::size_t sheet) {
  if (sheet != finished) return;
  if (writers.size() == sheet) {
    writers.push_back(std::make_unique<SheetBodyWriter>(deflaters()));
    xf.emplace_back();
  }
  RowBlock rows = sheets[sheet].takeCompleteRows();
  if (!rows.rows.empty() || !rows.heights.empty()) {
    writers[sheet]->add(std::move(rows), cellFormats(sheet));
  }
}

void WorkbookWriter::Parts::finish(std::size_t sheet) {
  SheetBuilder& s = sheets[sheet];
  s.finish();
  streamRows(sheet);  // starts the writer when the sheet had none yet
  writers[sheet]->finish(s.takeCompleteRows(), cellFormats(sheet), s.merges());
  ++finished;
}

WorkbookWriter::WorkbookWriter() : parts_(std::make_unique<Parts>()) {}
WorkbookWriter::~WorkbookWriter() = default;
WorkbookWriter::WorkbookWriter(WorkbookWriter&&) noexcept = default;

int WorkbookWriter::sheetCount() const { return static_cast<int>(parts_->sheets.size()); }

SheetBuilder& WorkbookWriter::addSheet(const std::string& name) {
  SheetBuilder& s = parts_->sheets.emplace_back(name);
  s.onRowsComplete(
      [parts = parts_.get(), at = parts_->sheets.size() - 1] { parts->streamRows(at); });
  return s;
}

SheetBuilder& WorkbookWriter::sheet(int position) {
  if (position < 1 || position > sheetCount()) {
    throw sheet::SheetError("The workbook has no sheet " + std::to_string(position));
  }
  return parts_->sheets[static_cast<std::size_t>(position - 1)];
}

void WorkbookWriter::setActiveSheet(int position) {
  sheet(position);
  active_ = position;
}

void WorkbookWriter::finishSheets(int position) {
  sheet(position);
  while (parts_->finished < static_cast<std::size_t>(position)) parts_->finish(parts_->finished);
}

std::string WorkbookWriter::save(const std::string& path, const ui::ProgressFn& progress) {
  if (parts_->sheets.empty()) throw sheet::SheetError(msg::kCannotWrite + path);
  const std::string target = withXlsxExtension(path);
  checkSheetNames(parts_->sheets, target);
  saveAtomically(target, [&](const std::string& file) { write(file, progress); });
  return target;
}

// Every sheet is finished and its rows written out, the rows written reported as they go; then
// the zip is put together, each sheet's head made now in front of its body.
void WorkbookWriter::write(const std::string& file, const ui::ProgressFn& progress) {
  finishSheets(sheetCount());
  const auto& sheets = parts_->sheets;
  const auto& writers = parts_->writers;
  std::int64_t total = 0;
  for (const auto& s : sheets) total += s.rowCount();
  for (const auto& w : writers) {
    while (!w->waitFor(kProgressEvery)) {
      if (!progress) continue;
      std::int64_t done = 0;
      for (const auto& other : writers) done += other->rowsWritten();
      progress(std::min(done, total), total);
    }
  }
  DeflateWorkers& workers = parts_->deflaters();
  ZipStream zip(file);
  zip.add("[Content_Types].xml", deflateEntry(workers, contentTypes(sheets.size())));
  zip.add("_rels/.rels", deflateEntry(workers, packageRels()));
  zip.add("xl/workbook.xml", deflateEntry(workers, workbookXml(sheets, active_)));
  zip.add("xl/_rels/workbook.xml.rels", deflateEntry(workers, workbookRels(sheets.size())));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const DeflatedEntry head =
        deflateEntry(workers, sheetHead(sheets[i], static_cast<int>(i) + 1 == active_),
                     EntryDeflater::Ending::Opening);
    zip.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", {&head, &writers[i]->body()});
  }
  zip.add("xl/styles.xml", deflateEntry(workers, parts_->styles.xml()));
  zip.close();
  if (progress) progress(1, 1);
}

}  // namespace hx::xlsx
