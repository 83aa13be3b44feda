#include "common/xlsx/workbook_writer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <set>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/cell_xml.h"
#include "common/xlsx/messages.h"
#include "common/xlsx/styles_xml.h"
#include "common/xlsx/zip_stream.h"

namespace hx::xlsx {
namespace {

constexpr std::size_t kMaxCellChars = 32767;
constexpr int kDeflateLevel = 1;           // the workbooks are written often and read once
constexpr std::size_t kFlushAt = 1 << 20;  // bytes of sheet XML handed to the deflater at a time
constexpr auto kProgressEvery = std::chrono::milliseconds(50);  // while the parts are written
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Excel holds at most 32767 characters in a cell; a longer text is cut there, by characters.
// Invalid UTF-8 is repaired.
std::string cellText(std::string_view text) {
  if (text.size() <= kMaxCellChars && sheet::isValidUtf8(text)) return std::string(text);
  std::string repaired;
  sheet::appendSanitizedUtf8(text, repaired);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < repaired.size(); ++i) {
    if ((static_cast<unsigned char>(repaired[i]) & 0xC0) != 0x80 && ++chars > kMaxCellChars) {
      repaired.resize(i);
      break;
    }
  }
  return repaired;
}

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

// A column width in characters as Excel stores it: with the padding of its standard font.
std::string storedWidth(double width) {
  const double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
  const double stored = std::floor(pixels / (width < 1 ? 12 : 7) * 256) / 256;
  return cellNumberText(stored);
}

std::string refOf(int row, int column) {
  return sheet::columnLetters(column) + std::to_string(row + 1);
}

// One worksheet's XML, streamed into its deflater in pieces. `xf`: the sheet's style ids to
// the workbook's cell formats.
class SheetXml {
 public:
  SheetXml(EntryDeflater& out, const SheetBuilder& sheet, const std::vector<int>& xf, bool active)
      : zip_(out), sheet_(sheet), xf_(xf), active_(active) {}

  void write(const std::function<void()>& rowDone) {
    out_ = kXmlHead;
    out_ += std::string("<worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships + "\">";
    views();
    out_ += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    columns();
    rows(rowDone);
    merges();
    out_ +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/></worksheet>";
    flush();
  }

 private:
  void flush() {
    zip_.write(out_);
    out_.clear();
  }

  void views() {
    out_ += "<sheetViews><sheetView";
    if (active_) out_ += " tabSelected=\"1\"";
    out_ += " workbookViewId=\"0\">";
    const CellRange* f = sheet_.frozenAt();
    const CellRange* s = sheet_.selected();
    const std::string selection =
        s ? " activeCell=\"" + refOf(s->firstRow, s->firstColumn) + "\" sqref=\"" +
                refOf(s->firstRow, s->firstColumn) +
                (s->lastRow != s->firstRow || s->lastColumn != s->firstColumn
                     ? ":" + refOf(s->lastRow, s->lastColumn)
                     : "") +
                "\""
          : "";
    if (f && (f->firstRow > 0 || f->firstColumn > 0)) {
      const bool rows = f->firstRow > 0, cols = f->firstColumn > 0;
      const char* pane = rows && cols ? "bottomRight" : (rows ? "bottomLeft" : "topRight");
      out_ += "<pane";
      if (cols) out_ += " xSplit=\"" + std::to_string(f->firstColumn) + "\"";
      if (rows) out_ += " ySplit=\"" + std::to_string(f->firstRow) + "\"";
      out_ += " topLeftCell=\"" + refOf(f->firstRow, f->firstColumn) + "\" activePane=\"" + pane +
              "\" state=\"frozen\"/>";
      if (rows && cols) out_ += "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>";
      out_ += std::string("<selection pane=\"") + pane + "\"" + selection + "/>";
    } else if (s) {
      out_ += "<selection" + selection + "/>";
    }
    out_ += "</sheetView></sheetViews>";
  }

  void columns() {
    const auto& widths = sheet_.columnWidths();
    if (widths.empty()) return;
    out_ += "<cols>";
    for (const auto& [column, width] : widths) {
      const std::string n = std::to_string(column + 1);
      out_ += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + storedWidth(width) +
              "\" customWidth=\"1\"/>";
    }
    out_ += "</cols>";
  }

  void rows(const std::function<void()>& rowDone) {
    const auto& heights = sheet_.rowHeights();
    const auto& all = sheet_.rows();
    int lastRow = static_cast<int>(all.size()) - 1;
    if (!heights.empty()) lastRow = std::max(lastRow, heights.rbegin()->first);
    std::vector<std::string> letters;
    out_ += "<sheetData>";
    for (int row = 0; row <= lastRow; ++row) {
      const auto h = heights.find(row);
      const std::vector<BuiltCell>* cells = static_cast<std::size_t>(row) < all.size()
                                                ? &all[static_cast<std::size_t>(row)]
                                                : nullptr;
      const bool any = cells && std::any_of(cells->begin(), cells->end(),
                                            [](const BuiltCell& c) { return c.present(); });
      if (any || h != heights.end()) {
        out_ += "<row r=\"" + std::to_string(row + 1) + "\"";
        if (h != heights.end()) {
          out_ += " ht=\"" + cellNumberText(h->second) + "\" customHeight=\"1\"";
        }
        out_ += ">";
        if (cells) {
          while (letters.size() < cells->size()) {
            letters.push_back(sheet::columnLetters(static_cast<int>(letters.size())));
          }
          for (std::size_t c = 0; c < cells->size(); ++c) cell((*cells)[c], letters, c, row);
        }
        out_ += "</row>";
      }
      if (out_.size() > kFlushAt) flush();
      rowDone();
    }
    out_ += "</sheetData>";
  }

  void cell(const BuiltCell& c, const std::vector<std::string>& letters, std::size_t column,
            int row) {
    if (!c.present()) return;
    if (c.kind == BuiltCell::Kind::Number && !std::isfinite(c.number) && c.style == 0) return;
    out_ += "<c r=\"";
    out_ += letters[column];
    appendInteger(row + 1);
    out_ += '"';
    if (const int s = xf_[c.style]; s != 0) {
      out_ += " s=\"";
      appendInteger(s);
      out_ += '"';
    }
    if (c.kind == BuiltCell::Kind::Text) {
      out_ += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
      appendText(c.text);
      out_ += "</t></is></c>";
    } else if (c.kind == BuiltCell::Kind::Number && std::isfinite(c.number)) {
      out_ += "><v>";
      char buf[32];
      out_.append(buf, std::to_chars(buf, buf + sizeof buf, c.number).ptr);
      out_ += "</v></c>";
    } else {
      out_ += "/>";
    }
  }

  void appendInteger(int v) {
    char buf[16];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }

  // Most texts need no repair or escape and go out as they stand.
  void appendText(std::string_view text) {
    const bool plain =
        text.size() <= kMaxCellChars && std::none_of(text.begin(), text.end(), [](char ch) {
          const auto u = static_cast<unsigned char>(ch);
          return u < 0x20 || u >= 0x80 || ch == '&' || ch == '<' || ch == '>' || ch == '_';
        });
    if (plain) {
      out_ += text;
    } else {
      out_ += escapeXml(cellTextForXml(cellText(text)));
    }
  }

  void merges() {
    const auto& m = sheet_.merges();
    if (m.empty()) return;
    out_ += "<mergeCells count=\"" + std::to_string(m.size()) + "\">";
    for (const CellRange& r : m) {
      out_ += "<mergeCell ref=\"" + refOf(r.firstRow, r.firstColumn) + ":" +
              refOf(r.lastRow, r.lastColumn) + "\"/>";
    }
    out_ += "</mergeCells>";
  }

  EntryDeflater& zip_;
  const SheetBuilder& sheet_;
  const std::vector<int>& xf_;
  bool active_;
  std::string out_;
};

std::vector<int> cellFormatsOf(const SheetBuilder& sheet, StylesXml& styles) {
  std::vector<int> xf;
  for (const CellStyle& st : sheet.styles()) xf.push_back(styles.xfOf(st));
  return xf;
}

// A sheet's part being written on a thread of its own, with the rows it has written so far
// (the entry last: it is let go first, once the thread has ended).
struct SheetPart {
  std::vector<int> xf{};
  bool active = false;  // written as the selected tab
  std::unique_ptr<std::atomic<std::int64_t>> rows{};
  std::shared_future<DeflatedEntry> entry{};
};

SheetPart startPart(DeflateWorkers& workers, const SheetBuilder& sheet, std::vector<int> xf,
                    bool active) {
  SheetPart part{.xf = std::move(xf),
                 .active = active,
                 .rows = std::make_unique<std::atomic<std::int64_t>>(0)};
  part.entry = std::async(std::launch::async, [&workers, &sheet, xf = part.xf, active,
                                               rows = part.rows.get()] {
                 EntryDeflater out(workers);
                 SheetXml(out, sheet, xf, active).write([rows] {
                   rows->fetch_add(1, std::memory_order_relaxed);
                 });
                 return out.finish();
               }).share();
  return part;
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

// The workers and the parts of the finished sheets, with the cell formats they use.
struct WorkbookWriter::Parts {
  DeflateWorkers& deflaters() {
    if (!workers) workers = std::make_unique<DeflateWorkers>(kDeflateLevel);
    return *workers;
  }

  std::unique_ptr<DeflateWorkers> workers;  // before the parts: they deflate on it to the end
  StylesXml styles;
  std::vector<SheetPart> finished;
};

WorkbookWriter::WorkbookWriter() : parts_(std::make_unique<Parts>()) {}
WorkbookWriter::~WorkbookWriter() = default;
WorkbookWriter::WorkbookWriter(WorkbookWriter&&) noexcept = default;

SheetBuilder& WorkbookWriter::addSheet(const std::string& name) {
  return sheets_.emplace_back(name);
}

SheetBuilder& WorkbookWriter::sheet(int position) {
  if (position < 1 || position > sheetCount()) {
    throw sheet::SheetError("The workbook has no sheet " + std::to_string(position));
  }
  return sheets_[static_cast<std::size_t>(position - 1)];
}

void WorkbookWriter::setActiveSheet(int position) {
  sheet(position);
  active_ = position;
}

void WorkbookWriter::finishSheets(int position) {
  sheet(position);
  for (auto i = parts_->finished.size(); i < static_cast<std::size_t>(position); ++i) {
    SheetBuilder& s = sheets_[i];
    s.finish();
    parts_->finished.push_back(startPart(parts_->deflaters(), s, cellFormatsOf(s, parts_->styles),
                                         static_cast<int>(i) + 1 == active_));
  }
}

std::string WorkbookWriter::save(const std::string& path, const ui::ProgressFn& progress) const {
  if (sheets_.empty()) throw sheet::SheetError(msg::kCannotWrite + path);
  const std::string target = withXlsxExtension(path);
  checkSheetNames(sheets_, target);
  saveAtomically(target, [&](const std::string& file) { write(file, progress); });
  return target;
}

// Every sheet's part is written side by side (a finished one again only when the active sheet
// moved to or from it), the rows written reported as they go; then the zip is put together.
void WorkbookWriter::write(const std::string& file, const ui::ProgressFn& progress) const {
  DeflateWorkers& workers = parts_->deflaters();
  StylesXml styles = parts_->styles;
  std::vector<SheetPart> unfinished;
  unfinished.reserve(sheets_.size());
  std::vector<const SheetPart*> parts;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const bool active = static_cast<int>(i) + 1 == active_;
    if (i < parts_->finished.size()) {
      SheetPart& f = parts_->finished[i];
      if (f.active != active) {
        f.entry.wait();  // the part written before counts its rows until it ends
        f = startPart(workers, sheets_[i], f.xf, active);
      }
      parts.push_back(&f);
    } else {
      parts.push_back(&unfinished.emplace_back(
          startPart(workers, sheets_[i], cellFormatsOf(sheets_[i], styles), active)));
    }
  }
  std::int64_t total = 0;
  for (const auto& s : sheets_) total += static_cast<std::int64_t>(s.rows().size());
  for (const SheetPart* part : parts) {
    while (part->entry.wait_for(kProgressEvery) != std::future_status::ready) {
      if (!progress) continue;
      std::int64_t done = 0;
      for (const SheetPart* p : parts) done += p->rows->load(std::memory_order_relaxed);
      progress(std::min(done, total), total);
    }
  }
  ZipStream zip(file);
  zip.add("[Content_Types].xml", deflateEntry(workers, contentTypes(sheets_.size())));
  zip.add("_rels/.rels", deflateEntry(workers, packageRels()));
  zip.add("xl/workbook.xml", deflateEntry(workers, workbookXml(sheets_, active_)));
  zip.add("xl/_rels/workbook.xml.rels", deflateEntry(workers, workbookRels(sheets_.size())));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    zip.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", parts[i]->entry.get());
  }
  zip.add("xl/styles.xml", deflateEntry(workers, styles.xml()));
  zip.close();
  if (progress) progress(1, 1);
}

}  // namespace hx::xlsx
