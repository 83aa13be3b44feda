/*
 * Produces a worksheet part as a head, built in one go from the SheetBuilder, and a body, streamed
 * by a thread of its own. The building side hands over blocks of rows through a bounded queue; the
 * thread formats them into a buffer and passes that to the deflater whenever it grows large. The
 * block from finish() closes the XML and ends the thread, so it has to be the last one. A failure
 * on the thread is kept in the shared future and stops the queue, which brings it to the caller at
 * a later hand-over or in body().
 */
#include "common/xlsx/sheet_part.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"
#include "common/xlsx/cell_xml.h"

namespace hx::xlsx {
namespace {

constexpr std::size_t kMaxCellChars = 32767;
constexpr std::size_t kFlushAt = 1 << 20;  // bytes of sheet XML handed to the deflater at a time
constexpr std::size_t kBlocksWaiting = 4;  // blocks of rows queued for the body's thread
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Excel holds at most 32767 characters in a cell; a longer text is cut there, by characters.
// Invalid UTF-8 is repaired.
std::string cellText(std::string_view text) {
  // A character takes at least one byte, so a text within the limit in bytes is also within it in
  // characters.
  if (text.size() <= kMaxCellChars && sheet::isValidUtf8(text)) return std::string(text);
  std::string repaired;
  sheet::appendSanitizedUtf8(text, repaired);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < repaired.size(); ++i) {
    // Continuation bytes are not counted, so the cut falls on the first byte of character 32768
    // and never inside a character.
    if ((static_cast<unsigned char>(repaired[i]) & 0xC0) != 0x80 && ++chars > kMaxCellChars) {
      repaired.resize(i);
      break;
    }
  }
  return repaired;
}

// A column width in characters as Excel stores it: with the padding of its standard font.
std::string storedWidth(double width) {
  // Width 10 gives 70 + 5 = 75 pixels, and 75 / 7 rounded down to a 256th is 10.7109375. Below 1
  // there is no padding: 0.5 gives 6 pixels and is stored as 0.5.
  const double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
  const double stored = std::floor(pixels / (width < 1 ? 12 : 7) * 256) / 256;
  return cellNumberText(stored);
}

// Both arguments are 0-based: (0, 0) is "A1".
std::string refOf(int row, int column) {
  return sheet::columnLetters(column) + std::to_string(row + 1);
}

void appendViews(std::string& out, const SheetBuilder& sheet, bool active) {
  out += "<sheetViews><sheetView";
  if (active) out += " tabSelected=\"1\"";
  out += " workbookViewId=\"0\">";
  const CellRange* f = sheet.frozenAt();
  const CellRange* s = sheet.selected();
  const std::string selection =
      s ? " activeCell=\"" + refOf(s->firstRow, s->firstColumn) + "\" sqref=\"" +
              refOf(s->firstRow, s->firstColumn) +
              (s->lastRow != s->firstRow || s->lastColumn != s->firstColumn
                   ? ":" + refOf(s->lastRow, s->lastColumn)
                   : "") +
              "\""
        : "";
  // Freezing at A1 leaves nothing above or to the left, so no pane is written.
  if (f && (f->firstRow > 0 || f->firstColumn > 0)) {
    const bool rows = f->firstRow > 0, cols = f->firstColumn > 0;
    // The active pane is the one that scrolls. Frozen at B3, the sheet gets xSplit 1, ySplit 2 and
    // "bottomRight"; frozen at A2, only ySplit 1 and "bottomLeft".
    const char* pane = rows && cols ? "bottomRight" : (rows ? "bottomLeft" : "topRight");
    out += "<pane";
    if (cols) out += " xSplit=\"" + std::to_string(f->firstColumn) + "\"";
    if (rows) out += " ySplit=\"" + std::to_string(f->firstRow) + "\"";
    out += " topLeftCell=\"" + refOf(f->firstRow, f->firstColumn) + "\" activePane=\"" + pane +
           "\" state=\"frozen\"/>";
    if (rows && cols) out += "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>";
    out += std::string("<selection pane=\"") + pane + "\"" + selection + "/>";
  } else if (s) {
    out += "<selection" + selection + "/>";
  }
  out += "</sheetView></sheetViews>";
}

void appendColumns(std::string& out, const SheetBuilder& sheet) {
  const auto& widths = sheet.columnWidths();
  // The file format does not allow an empty cols element.
  if (widths.empty()) return;
  out += "<cols>";
  for (const auto& [column, width] : widths) {
    const std::string n = std::to_string(column + 1);
    out += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + storedWidth(width) +
           "\" customWidth=\"1\"/>";
  }
  out += "</cols>";
}

// The body's XML, streamed into its deflater in pieces.
class BodyXml {
 public:
  explicit BodyXml(EntryDeflater& out) : zip_(out) { out_ = "<sheetData>"; }

  // Every row of the block that has a cell or a height; `rowDone` after each row.
  template <typename RowDone>
  void rows(const RowBlock& block, const std::vector<int>& xf, RowDone rowDone) {
    for (int row = block.firstRow; row < block.endRow; ++row) {
      const auto at = static_cast<std::size_t>(row - block.firstRow);
      const auto h = block.heights.find(row);
      // The block may reach past its stored rows when the lowest ones have only a height; those
      // have no cells to look at.
      const std::vector<BuiltCell>* cells = at < block.rows.size() ? &block.rows[at] : nullptr;
      const bool any = cells && std::any_of(cells->begin(), cells->end(),
                                            [](const BuiltCell& c) { return c.present(); });
      if (any || h != block.heights.end()) {
        out_ += "<row r=\"";
        appendInteger(row + 1);
        out_ += '"';
        if (h != block.heights.end()) {
          out_ += " ht=\"" + cellNumberText(h->second) + "\" customHeight=\"1\"";
        }
        out_ += ">";
        if (cells) {
          // Column letters are worked out once and kept for all later rows; the list grows to the
          // widest row met.
          while (letters_.size() < cells->size()) {
            letters_.push_back(sheet::columnLetters(static_cast<int>(letters_.size())));
          }
          for (std::size_t c = 0; c < cells->size(); ++c) cell((*cells)[c], xf, c, row);
        }
        out_ += "</row>";
      }
      // Tested between rows, so the buffer can pass the limit by up to one row.
      if (out_.size() > kFlushAt) flush();
      rowDone();
    }
  }

  // Closes the worksheet element that sheetHead opened. The schema fixes the order: merges after
  // the rows, margins after the merges.
  void end(const std::vector<CellRange>& merges) {
    out_ += "</sheetData>";
    if (!merges.empty()) {
      out_ += "<mergeCells count=\"" + std::to_string(merges.size()) + "\">";
      for (const CellRange& r : merges) {
        out_ += "<mergeCell ref=\"" + refOf(r.firstRow, r.firstColumn) + ":" +
                refOf(r.lastRow, r.lastColumn) + "\"/>";
      }
      out_ += "</mergeCells>";
    }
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

  void cell(const BuiltCell& c, const std::vector<int>& xf, std::size_t column, int row) {
    if (!c.present()) return;
    // XML numbers cannot be infinite or NaN. Such a cell is dropped when it has no style, and
    // otherwise written below as an empty cell that keeps its style.
    if (c.kind == BuiltCell::Kind::Number && !std::isfinite(c.number) && c.style == 0) return;
    out_ += "<c r=\"";
    out_ += letters_[column];
    appendInteger(row + 1);
    out_ += '"';
    // `xf` needs an entry for each style id used in the block. Format 0 is the default and is left
    // out.
    if (const int s = xf[c.style]; s != 0) {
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
      // Gives the shortest digits that read back as the same double, whatever the locale; 32 bytes
      // are enough for any of them.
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
          // An underscore is on the list because spreadsheet strings read a run such as _x0041_ as
          // an escaped character.
          return u < 0x20 || u >= 0x80 || ch == '&' || ch == '<' || ch == '>' || ch == '_';
        });
    if (plain) {
      out_ += text;
    } else {
      // The cut comes before escaping, so "&" counts as one character and no entity is cut in
      // half.
      out_ += escapeXml(cellTextForXml(cellText(text)));
    }
  }

  EntryDeflater& zip_;
  std::string out_;
  std::vector<std::string> letters_;
};

}  // namespace

// Leaves the worksheet element open, so the result is valid only with the body's XML right after
// it.
std::string sheetHead(const SheetBuilder& sheet, bool active) {
  std::string out = kXmlHead;
  out += std::string("<worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships + "\">";
  appendViews(out, sheet, active);
  out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
  appendColumns(out, sheet);
  return out;
}

SheetBodyWriter::SheetBodyWriter(DeflateWorkers& workers) : queue_(kBlocksWaiting) {
  // The thread uses queue_ and rows_ at once, so body_ has to stay the last member declared.
  // `workers` is held by reference and must outlive the thread.
  body_ = std::async(std::launch::async, [this, &workers] { return write(workers); }).share();
}

SheetBodyWriter::~SheetBodyWriter() {
  queue_.stop();
  // The thread still uses this object's members, so they may not go before it ends. wait() does
  // not rethrow, so a failure stays in the future.
  body_.wait();
}

DeflatedEntry SheetBodyWriter::write(DeflateWorkers& workers) {
  try {
    EntryDeflater out(workers, true);  // parked: the finished sheets wait on disk, not in memory
    BodyXml xml(out);
    Block block;
    while (queue_.take(block)) {
      // Relaxed is enough, as the count only reports progress and guards no other data.
      xml.rows(block.rows, block.xf, [this] { rows_.fetch_add(1, std::memory_order_relaxed); });
      if (block.last) {
        xml.end(block.merges);
        return out.finish();
      }
      block = Block{};  // lets the rows written go before the next block comes
    }
    // Reached when the queue ends before a last block came, as when the writer is destroyed before
    // finish().
    throw sheet::SheetError("The sheet was not written to its end");
  } catch (...) {
    queue_.stop();  // the builder's next hand-over ends and finds the failure
    throw;
  }
}

void SheetBodyWriter::hand(Block block) {
  if (!queue_.put(std::move(block))) body_.get();  // the thread stopped: its failure is thrown
}

void SheetBodyWriter::add(RowBlock rows, std::vector<int> xf) {
  hand({.rows = std::move(rows), .xf = std::move(xf)});
}

void SheetBodyWriter::finish(RowBlock rows, std::vector<int> xf, std::vector<CellRange> merges) {
  hand({.rows = std::move(rows), .xf = std::move(xf), .last = true, .merges = std::move(merges)});
}

// Also true once the writing has failed; body() then throws the failure.
bool SheetBodyWriter::waitFor(std::chrono::milliseconds time) const {
  return body_.wait_for(time) == std::future_status::ready;
}

}  // namespace hx::xlsx
