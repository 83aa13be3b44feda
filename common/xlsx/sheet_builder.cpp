/*
 * Builds one worksheet in memory and gives its finished rows away in blocks, so that a long sheet
 * need not be held whole. Cells hold a style id and a view into shared text blocks.
 * completeRowsBefore marks the rows above a line as final and runs the callback; takeCompleteRows
 * moves those rows out and advances firstHeld_, the sheet row that slot 0 of rows_ stands for.
 * Rows already marked complete refuse new cells, styles and heights, and a finished sheet refuses
 * every change.
 */
#include "common/xlsx/sheet_builder.h"

#include <algorithm>

#include "common/sheet/workbook.h"

namespace hx::xlsx {
namespace {

constexpr int kMaxRow = 1048575;
constexpr int kMaxColumn = 16383;
constexpr std::size_t kTypicalWidth = 32;  // cells reserved for a row begun under an empty one
constexpr std::int64_t kMaxStyledCells = 20'000'000;  // one range operation
constexpr std::size_t kTextBlock = 1 << 18;           // bytes of texts held in one block

std::int32_t paletteValue(int index) {
  const auto colour = paletteColor(index);
  if (!colour) throw sheet::SheetError("No such palette colour: " + std::to_string(index));
  return static_cast<std::int32_t>(colour->value());
}

CellRange boundedRange(std::string_view text) {
  const CellRange r = parseRange(text);
  // Styling visits cells one by one, and a whole column would mean 1048576 of them.
  if (r.wholeColumns)
    throw sheet::SheetError("A style needs a bounded range: " + std::string(text));
  return r;
}

bool overlap(const CellRange& a, const CellRange& b) {
  // Both ends are inclusive, so one shared cell is enough: A1:B2 overlaps B2:C3 but not C1:C2.
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
         b.firstColumn <= a.lastColumn;
}

}  // namespace

SheetBuilder::SheetBuilder(std::string name) : name_(std::move(name)) {}

void SheetBuilder::checkOpen() const {
  if (finished_) throw sheet::SheetError("The sheet \"" + name_ + "\" is already finished");
}

void SheetBuilder::checkRows(int firstRow) const {
  if (firstRow < complete_) {
    throw sheet::SheetError("Row " + std::to_string(firstRow + 1) + " of the sheet \"" + name_ +
                            "\" is already written");
  }
}

// Returns the cell, growing the sheet to reach it. The reference holds only until the next call,
// which may enlarge the row and move its cells.
BuiltCell& SheetBuilder::cell(int row, int column) {
  checkOpen();
  if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumn) {
    throw sheet::SheetError("Cell outside the sheet: row " + std::to_string(row + 1));
  }
  checkRows(row);
  // With firstHeld_ at 100, row 102 is slot 2. The check above keeps the difference from going
  // negative, as rows are taken only up to complete_.
  const auto at = static_cast<std::size_t>(row - firstHeld_);
  if (at >= rows_.size()) rows_.resize(at + 1);
  auto& cells = rows_[at];
  if (cells.empty()) {
    // Rows are filled left to right, and mostly as wide as the row above.
    const std::size_t above = at > 0 ? rows_[at - 1].size() : 0;
    cells.reserve(above > 0 ? std::max(above, static_cast<std::size_t>(column) + 1)
                            : kTypicalWidth);
  }
  if (static_cast<std::size_t>(column) >= cells.size()) {
    cells.resize(static_cast<std::size_t>(column) + 1);
  }
  return cells[static_cast<std::size_t>(column)];
}

int SheetBuilder::rowCount() const {
  const int held = firstHeld_ + static_cast<int>(rows_.size());
  // A height may be set below the last cell: five held rows from row 0 and a height on row index 9
  // count as 10 rows.
  return heights_.empty() ? held : std::max(held, heights_.rbegin()->first + 1);
}

void SheetBuilder::completeRowsBefore(int row) {
  // The mark only moves forward, so a repeated or lower row is ignored and does not run the
  // callback again.
  if (finished_ || row <= complete_) return;
  // Set before the callback, so that one which takes the rows at once sees the new mark.
  complete_ = row;
  if (rowsComplete_) rowsComplete_();
}

void SheetBuilder::finish() {
  finished_ = true;
  // One past the last possible row, so the next takeCompleteRows gets all that is left. The
  // callback is not run here.
  complete_ = kMaxRow + 1;
}

RowBlock SheetBuilder::takeCompleteRows() {
  // With firstHeld_ 100, complete_ 300 and 250 rows in the sheet, the block ends at 250. The outer
  // max yields an empty block when nothing new is complete.
  const int end = std::max(firstHeld_, std::min(complete_, rowCount()));
  RowBlock block{.firstRow = firstHeld_, .endRow = end};
  // The span can be longer than rows_ when its last rows have a height but no cells.
  const auto taken = std::min(rows_.size(), static_cast<std::size_t>(end - firstHeld_));
  if (taken == rows_.size()) {
    block.rows = std::move(rows_);
    // A moved-from vector has no promised content, so it is emptied explicitly before reuse.
    rows_.clear();
  } else {
    const auto last = rows_.begin() + static_cast<std::ptrdiff_t>(taken);
    block.rows.assign(std::make_move_iterator(rows_.begin()), std::make_move_iterator(last));
    rows_.erase(rows_.begin(), last);
  }
  block.heights.insert(heights_.lower_bound(firstHeld_), heights_.lower_bound(end));
  // The block shares ownership of the text storage, so the views in its cells stay valid after the
  // store is cleared. While rows are still held the store is kept, and later blocks share it too.
  block.texts = texts_.blocks();
  if (rows_.empty()) texts_.clear();  // no cell held points into them any more
  firstHeld_ = end;
  return block;
}

// Copies the text into a block and returns where it starts. Blocks are never resized, so earlier
// pointers stay good, but no terminator is written: the pointer is of use only together with the
// length.
const char* TextStore::add(std::string_view text) {
  if (text.empty()) return "";
  // Beyond 65536 bytes a text leaves the current block as it is, with its free space still open to
  // the next short text.
  if (text.size() > kTextBlock / 4) {  // a long text has a block of its own
    auto own = std::make_shared_for_overwrite<char[]>(text.size());
    std::copy(text.begin(), text.end(), own.get());
    blocks_.push_back(own);
    return own.get();
  }
  // The tail of the old block is abandoned, which costs less than 65536 bytes because longer texts
  // never get here.
  if (text.size() > free_) {
    current_ = std::make_shared_for_overwrite<char[]>(kTextBlock);
    blocks_.push_back(current_);
    free_ = kTextBlock;
  }
  char* at = current_.get() + (kTextBlock - free_);
  std::copy(text.begin(), text.end(), at);
  free_ -= text.size();
  return at;
}

void TextStore::clear() {
  blocks_.clear();
  current_.reset();
  // Zero free bytes force the next short text to open a new block, which it must, as current_ is
  // now null.
  free_ = 0;
}

void SheetBuilder::text(int row, int column, std::string_view value) {
  BuiltCell& c = cell(row, column);
  c.kind = BuiltCell::Kind::Text;
  c.text = {texts_.add(value), value.size()};
}

void SheetBuilder::number(int row, int column, double value) {
  BuiltCell& c = cell(row, column);
  c.kind = BuiltCell::Kind::Number;
  c.number = value;
  // Drops the view left by an earlier text; the cell keeps its style.
  c.text = {};
}

void SheetBuilder::text(std::string_view ref, std::string_view value) {
  // Only the top left cell is written, even when the reference names a larger range.
  const CellRange r = boundedRange(ref);
  text(r.firstRow, r.firstColumn, value);
}

void SheetBuilder::number(std::string_view ref, double value) {
  const CellRange r = boundedRange(ref);
  number(r.firstRow, r.firstColumn, value);
}

std::uint32_t SheetBuilder::intern(const CellStyle& style) {
  // An id is the style's index in styles_, so the map and the vector must grow together.
  auto [it, added] = styleIds_.try_emplace(style, static_cast<std::uint32_t>(styles_.size()));
  if (added) styles_.push_back(style);
  return it->second;
}

// Applies `change` to the style of every cell of the range; cells that share a style before
// share one after.
template <typename Change>
void SheetBuilder::restyle(std::string_view range, Change change) {
  const CellRange r = boundedRange(range);
  checkOpen();
  // The first row is the topmost, so checking it covers the whole range.
  checkRows(r.firstRow);
  const std::int64_t area =
      std::int64_t{r.lastRow - r.firstRow + 1} * (r.lastColumn - r.firstColumn + 1);
  if (area > kMaxStyledCells)
    throw sheet::SheetError("Range too large to style: " + std::string(range));
  // Maps each old style id to its new one, so `change` and the style lookup run once per distinct
  // style: 1000 cells of one style need a single pass through them.
  std::unordered_map<std::uint32_t, std::uint32_t> done;
  for (int row = r.firstRow; row <= r.lastRow; ++row) {
    for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
      // Cells that did not exist are created, so styling an empty range lengthens the sheet.
      BuiltCell& c = cell(row, column);
      auto it = done.find(c.style);
      if (it == done.end()) {
        // Works on a copy, because other cells may still use the old style and `intern` may move
        // the vector's elements.
        CellStyle s = styles_[c.style];
        change(s);
        it = done.emplace(c.style, intern(s)).first;
      }
      c.style = it->second;
    }
  }
}

void SheetBuilder::bold(std::string_view range, bool on) {
  restyle(range, [on](CellStyle& s) { s.bold = on; });
}
void SheetBuilder::fontName(std::string_view range, std::string_view name) {
  restyle(range, [name](CellStyle& s) { s.fontName.assign(name); });
}
void SheetBuilder::fontSize(std::string_view range, double points) {
  restyle(range, [points](CellStyle& s) { s.fontSize = points; });
}
void SheetBuilder::fontColorIndex(std::string_view range, int paletteIndex) {
  // Looked up before any cell is touched, so a bad index changes nothing.
  const std::int32_t v = paletteValue(paletteIndex);
  restyle(range, [v](CellStyle& s) { s.fontColor = v; });
}
void SheetBuilder::fill(std::string_view range, ui::Rgb colour) {
  restyle(range, [colour](CellStyle& s) { s.fill = static_cast<std::int32_t>(colour.value()); });
}
void SheetBuilder::fillIndex(std::string_view range, int paletteIndex) {
  const std::int32_t v = paletteValue(paletteIndex);
  restyle(range, [v](CellStyle& s) { s.fill = v; });
}
void SheetBuilder::border(std::string_view range, int lineStyleCode) {
  restyle(range, [lineStyleCode](CellStyle& s) { s.border = lineStyleCode; });
}
void SheetBuilder::horizontalAlign(std::string_view range, int code) {
  restyle(range, [code](CellStyle& s) { s.horizontal = code; });
}
void SheetBuilder::verticalAlign(std::string_view range, int code) {
  restyle(range, [code](CellStyle& s) { s.vertical = code; });
}
void SheetBuilder::wrap(std::string_view range, bool on) {
  restyle(range, [on](CellStyle& s) { s.wrap = on; });
}
void SheetBuilder::numberFormat(std::string_view range, std::string_view code) {
  restyle(range, [code](CellStyle& s) { s.numberFormat.assign(code); });
}

void SheetBuilder::merge(std::string_view range) {
  // Completed rows are not checked: merges stay with the builder and do not leave with the row
  // blocks.
  checkOpen();
  const CellRange r = boundedRange(range);
  for (const auto& m : merges_) {
    if (overlap(m, r)) throw sheet::SheetError("Merged ranges overlap: " + std::string(range));
  }
  merges_.push_back(r);
}

void SheetBuilder::columnWidth(std::string_view range, double width) {
  checkOpen();
  // Whole columns are welcome here, as only the columns count: "A:D" sets 0 to 3.
  const CellRange r = parseRange(range);
  for (int c = r.firstColumn; c <= r.lastColumn; ++c) widths_[c] = width;
}

void SheetBuilder::rowHeight(std::string_view range, double points) {
  checkOpen();
  const CellRange r = boundedRange(range);
  // Heights leave with their row block, so one set on a completed row could come too late.
  checkRows(r.firstRow);
  for (int row = r.firstRow; row <= r.lastRow; ++row) heights_[row] = points;
}

void SheetBuilder::freezePanes(std::string_view ref) {
  checkOpen();
  // A later call replaces the earlier position.
  frozenAt_ = boundedRange(ref);
  frozen_ = true;
}

void SheetBuilder::select(std::string_view ref) {
  checkOpen();
  selection_ = boundedRange(ref);
  hasSelection_ = true;
}

}  // namespace hx::xlsx
