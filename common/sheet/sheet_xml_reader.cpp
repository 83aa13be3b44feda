/*
 * Drives a state machine over XML tokens: take() passes row and cell tags to startRow, startCell,
 * endCell and endRow, and finished rows go to the callback in sheet order. A cell that names a
 * shared string before the table is ready keeps its index, and unless holdRows_ is false its row
 * waits, with those after it, until flushWaiting() fills in the texts. Waiting rows are charged to
 * the budget and given back on flush or destruction. The context and callback are held by
 * reference and must outlive the reader.
 */
#include "common/sheet/sheet_xml_reader.h"

#include <charconv>

#include "common/dates/dates.h"
#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"

namespace hx::sheet {
namespace {

constexpr std::size_t kMaxWaitingRows = 16384;

struct CellRef {
  int column = -1;  // 0-based
  int row = 0;      // 0 when the reference names no row
};

// "AB12" -> column 27, row 12; nullopt when it is no reference inside the sheet.
std::optional<CellRef> parseRef(std::string_view ref) {
  std::size_t i = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    ++i;
  }
  CellRef out;
  out.column = columnIndex(ref.substr(0, i));
  if (out.column < 0) return std::nullopt;
  // A bare column such as "AB" is accepted with row 0, and startCell then skips its row
  // comparison.
  if (i == ref.size()) return out;
  // Seven digits are enough for row 1048576 and cannot overflow the int built below.
  if (ref.size() - i > 7) return std::nullopt;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return std::nullopt;
    out.row = out.row * 10 + (ref[i] - '0');
  }
  if (out.row < 1 || out.row > limits::kMaxRows) return std::nullopt;
  return out;
}

std::optional<double> parseNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts no leading plus, hence the strip above, and may stop early, so the end is
  // compared: "12abc" is refused, not read as 12.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// An ISO 8601 date cell (t="d") as the serial day of the workbook's date system.
std::optional<double> isoDateSerial(std::string_view s, bool date1904) {
  const auto d = dates::parseYmd(s);
  if (!d) return std::nullopt;
  // The 1904 system counts 1904-01-01 as 0. The 1900 system counts a 29 February 1900 that never
  // existed, which the 2 allows for: 1900-03-01 is 59 days after 1 January and gets serial 61.
  const long base = date1904 ? daysFromCivil(dates::Date{1904, 1, 1})
                             : daysFromCivil(dates::Date{1900, 1, 1}) - 2;
  return static_cast<double>(daysFromCivil(*d) - base);
}

}  // namespace

std::int64_t heldBytes(const SheetRow& row) {
  // Capacity is counted rather than size, since that is what the vector has allocated.
  std::int64_t bytes =
      sizeof(SheetRow) + static_cast<std::int64_t>(row.cells.capacity() * sizeof(Cell));
  for (const auto& c : row.cells) bytes += heapBytes(c.text);
  return bytes;
}

bool resolveSharedCells(SheetRow& row, const std::vector<std::string>& strings) {
  for (auto& cell : row.cells) {
    // Text kind with empty text means the index is still in number. A string that turns out empty
    // changes the kind to Empty below, so the mark stays unambiguous.
    if (cell.kind != CellKind::Text || !cell.text.empty()) continue;
    const auto index = static_cast<std::size_t>(cell.number);
    if (index >= strings.size()) return false;
    cell.number = 0;
    cell.text = strings[index];
    if (cell.text.empty()) cell.kind = CellKind::Empty;
  }
  while (!row.cells.empty() && row.cells.back().kind == CellKind::Empty) row.cells.pop_back();
  return true;
}

SheetXmlReader::SheetXmlReader(const SheetXmlContext& context, const RowFn& onRow, bool holdRows)
    : context_(context), onRow_(onRow), holdRows_(holdRows), inline_(context.what) {}

// An exception can leave rows in waiting_; their bytes go back to the shared budget here. A flush
// sets waitingBytes_ to 0, so nothing is given back twice.
SheetXmlReader::~SheetXmlReader() {
  if (context_.budget) context_.budget->give(waitingBytes_);
}

void SheetXmlReader::fail(const char* message) const { throw SheetError(message + context_.what); }

void SheetXmlReader::read(XmlStream& xml) {
  XmlToken t;
  while (!done_ && xml.next(t)) {
    if (!take(t)) return;
  }
  // Rows may still wait when the part ends; this flush blocks until the string table is read.
  if (!waiting_.empty()) flushWaiting();
}

bool SheetXmlReader::readUpToRows(XmlStream& xml) {
  XmlToken t;
  while (!inSheetData_ && xml.next(t)) take(t);  // no row comes before <sheetData>
  return inSheetData_;
}

// startRow checks and numbers the next row from row_.number, and cells_ goes on counting toward
// kMaxCells, so both must carry over from the rows already read.
void SheetXmlReader::resumeBetweenRows(int lastRow, std::int64_t cells) {
  inSheetData_ = true;
  row_.number = lastRow;
  cells_ = cells;
}

bool SheetXmlReader::take(const XmlToken& t) {
  using T = XmlToken::Type;
  // What follows the sheet data is still scanned, so damage after it is found too.
  if (!inSheetData_) {
    if (t.type == T::Start && t.name == "sheetData") {
      if (sheetDataRead_) fail(msg::kBroken);
      inSheetData_ = !t.selfClosing;
      // A self-closing sheetData has no end tag, so it counts as read at once.
      sheetDataRead_ = t.selfClosing;
    }
    return true;
  }
  if (inInline_) {
    if (t.type == T::End && t.name == "is") {
      inInline_ = false;
    } else {
      inline_.take(t);
      if (context_.budget) {
        context_.budget->check(static_cast<std::int64_t>(inline_.text().size()), context_.part);
      }
    }
    return true;
  }
  if (t.type == T::Text) {
    if (inValue_) appendTokenText(t, value_, context_.what);
    if (inValue_ && value_.size() > limits::kMaxXmlToken) fail(msg::kTooLarge);
    return true;
  }
  // The scanner has matched every end tag to its start tag; here each element must stand where
  // the grammar puts it, or the part is damaged.
  const bool start = t.type == T::Start;
  if (t.name == "c") {
    if (start) startCell(t);
    if (!start && !inCell_) fail(msg::kBroken);
    if (!start || t.selfClosing) endCell();
  } else if (t.name == "v") {
    if (!inCell_) fail(msg::kBroken);
    inValue_ = start && !t.selfClosing;
  } else if (t.name == "is") {
    if (!inCell_ || !start) fail(msg::kBroken);
    inInline_ = start && !t.selfClosing;
    hasInline_ = true;
    inline_.clear();
  } else if (t.name == "row") {
    if (start) startRow(t);
    if (!start && !inRow_) fail(msg::kBroken);
    // endRow's result is passed on because it turns false when the callback asks to stop.
    if (!start || t.selfClosing) return endRow();
  } else if (t.name == "sheetData") {
    if (start || inRow_) fail(msg::kBroken);
    inSheetData_ = false;
    sheetDataRead_ = true;
  }
  return true;
}

void SheetXmlReader::startRow(const XmlToken& t) {
  if (inRow_) fail(msg::kBroken);
  int number = row_.number + 1;
  const auto r = xmlAttribute(t.attrs, "r");
  if (r) {
    auto [p, ec] = std::from_chars(r->data(), r->data() + r->size(), number);
    if (ec != std::errc() || p != r->data() + r->size()) fail(msg::kBadReference);
  }
  // Row numbers must rise strictly. A row without "r" takes the previous number plus one, so rows
  // 3, unnumbered, 7 become 3, 4, 7, while a repeat or a step back is refused.
  if (number < 1 || number > limits::kMaxRows || number <= row_.number) {
    fail(msg::kBadReference);
  }
  if (firstRow_ == 0) firstRow_ = number;
  row_.number = number;
  row_.cells.clear();
  rowWaits_ = false;
  inRow_ = true;
  column_ = -1;
}

bool SheetXmlReader::endRow() {
  if (inCell_) fail(msg::kBroken);
  inRow_ = false;
  if (row_.cells.empty()) return true;
  // A row with no unresolved cell still waits if earlier rows do; otherwise it would overtake
  // them.
  if ((!rowWaits_ || !holdRows_) && waiting_.empty()) return deliver(row_);
  // Rows wait, in order, while the shared strings they name are still being read.
  const std::int64_t bytes = heldBytes(row_);
  // Comes before waitingBytes_ grows: if take() throws it has undone its own count, and the
  // destructor must give back only what was really charged.
  if (context_.budget) context_.budget->take(bytes, context_.part);
  waitingBytes_ += bytes;
  waiting_.push_back(std::move(row_));
  // The next startRow compares with row_.number, so it must survive the move.
  row_.number = waiting_.back().number;
  row_.cells.clear();
  rowWaits_ = false;
  // Past a bound the reader waits for the strings instead, so memory stays bounded.
  const bool mustWait =
      waiting_.size() >= kMaxWaitingRows || waitingBytes_ >= limits::kMaxWaitingBytes;
  // Goes on holding rows while the bounds are not reached and the table is not ready; otherwise
  // flushes, which blocks if the table is still being read.
  return (!mustWait && !context_.sharedStrings->ready()) || flushWaiting();
}

bool SheetXmlReader::deliver(SheetRow& row) {
  if (onRow_(row)) return true;
  done_ = true;
  return false;
}

bool SheetXmlReader::flushWaiting() {
  const auto& strings = context_.sharedStrings->strings();
  bool more = true;
  for (auto& row : waiting_) {
    if (!resolveSharedCells(row, strings)) fail(msg::kBroken);
    // Resolving can leave a row without cells, when its strings all turn out empty; it is then
    // dropped, just as endRow drops rows without cells.
    if (!row.cells.empty() && !deliver(row)) {
      more = false;
      break;
    }
  }
  // After a stop this also discards the rows that were not delivered.
  waiting_.clear();
  if (context_.budget) context_.budget->give(waitingBytes_);
  waitingBytes_ = 0;
  return more;
}

void SheetXmlReader::resolveShared(Cell& cell, const std::vector<std::string>& strings) const {
  const auto index = static_cast<std::size_t>(cell.number);
  if (index >= strings.size()) fail(msg::kBroken);
  cell.number = 0;
  cell.text = strings[index];
  if (cell.text.empty()) cell.kind = CellKind::Empty;
}

void SheetXmlReader::startCell(const XmlToken& t) {
  if (!inRow_ || inCell_) fail(msg::kBroken);
  std::optional<std::string_view> ref, type, style;
  forEachXmlAttribute(t.attrs, [&](std::string_view name, std::string_view value) {
    if (name == "r")
      ref = value;
    else if (name == "t")
      type = value;
    else if (name == "s")
      style = value;
  });
  // A cell without "r" follows the one before it: after column C (2) it takes column 3.
  int column = column_ + 1;
  if (ref) {
    const auto parsed = parseRef(*ref);
    if (!parsed || (parsed->row != 0 && parsed->row != row_.number)) fail(msg::kBadReference);
    column = parsed->column;
  }
  // Strictly rising columns are what lets endCell resize the row: a smaller column would cut off
  // cells already stored.
  if (column <= column_ || column >= limits::kMaxColumns) fail(msg::kBadReference);
  column_ = column;
  type_ = type ? valueType(*type) : ValueType::Number;
  format_ = style ? formatOf(*style) : FormatKind::General;
  value_.clear();
  hasInline_ = false;
  inCell_ = true;
}

SheetXmlReader::ValueType SheetXmlReader::valueType(std::string_view t) {
  if (t == "s") return ValueType::Shared;
  if (t == "inlineStr") return ValueType::Inline;
  if (t == "str") return ValueType::FormulaText;
  if (t == "e") return ValueType::Error;
  if (t == "b") return ValueType::Boolean;
  if (t == "d") return ValueType::IsoDate;
  return ValueType::Number;
}

FormatKind SheetXmlReader::formatOf(std::string_view style) const {
  std::size_t index = 0;
  auto [p, ec] = std::from_chars(style.data(), style.data() + style.size(), index);
  // A style that is no number or lies past the table falls back to General instead of failing the
  // sheet.
  if (ec != std::errc() || index >= context_.cellFormats->size()) return FormatKind::General;
  return (*context_.cellFormats)[index];
}

void SheetXmlReader::endCell() {
  inCell_ = false;
  inValue_ = false;
  Cell cell = cellValue();
  if (cell.kind == CellKind::Empty) return;
  rowWaits_ = rowWaits_ || isUnresolved(cell);
  if (++cells_ > limits::kMaxCells) fail(msg::kTooLarge);
  // Skipped columns become default cells: values in B and E give a size of 5, with indexes 2 and 3
  // default. An empty cell has returned above, so it does not lengthen the row.
  row_.cells.resize(static_cast<std::size_t>(column_) + 1);
  row_.cells[static_cast<std::size_t>(column_)] = std::move(cell);
}

Cell SheetXmlReader::cellValue() {
  Cell cell;
  cell.format = format_;
  // An "is" child wins over the "t" attribute; an inlineStr cell without one falls back to its "v"
  // text.
  if (type_ == ValueType::Inline || hasInline_) {
    cell.kind = CellKind::Text;
    cell.text = hasInline_ ? std::move(inline_.text()) : value_;
    if (cell.text.empty()) cell.kind = CellKind::Empty;
    return cell;
  }
  if (value_.empty()) return cell;
  if (type_ == ValueType::Shared) {
    std::size_t index = 0;
    auto [p, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
    // The cap also keeps the index exact in the double that carries it.
    if (ec != std::errc() || p != value_.data() + value_.size() ||
        index > static_cast<std::size_t>(limits::kMaxCells)) {
      fail(msg::kBroken);
    }
    cell.kind = CellKind::Text;  // text still empty: unresolved until the strings are there
    cell.number = static_cast<double>(index);
    // With the table ready the cell is resolved at once and does not make its row wait.
    if (context_.sharedStrings->ready()) resolveShared(cell, context_.sharedStrings->strings());
  } else if (type_ == ValueType::FormulaText) {
    cell.kind = CellKind::Text;
    cell.text = value_;
  } else if (type_ == ValueType::Error) {
    cell.kind = CellKind::Error;
    cell.text = value_;
  } else if (type_ == ValueType::Boolean) {
    cell.kind = CellKind::Boolean;
    cell.number = value_ == "1" || value_ == "true" ? 1 : 0;
  } else if (type_ == ValueType::IsoDate) {
    const auto serial = isoDateSerial(value_, context_.date1904);
    if (!serial) fail(msg::kBroken);
    cell.kind = CellKind::Number;
    cell.format = FormatKind::Date;
    cell.number = *serial;
  } else {
    const auto number = parseNumber(value_);
    if (!number) fail(msg::kBroken);
    cell.kind = CellKind::Number;
    cell.number = *number;
  }
  return cell;
}

}  // namespace hx::sheet
