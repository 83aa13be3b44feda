#include "common/sheet/xls_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "common/sheet/biff_records.h"
#include "common/sheet/compound_file.h"
#include "common/sheet/messages.h"
#include "common/sheet/number_format_kind.h"
#include "common/sheet/sheet_limits.h"

namespace hx::sheet {
namespace {

// Record types.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kDimension = 0x0200;

// What one FORMAT record costs in the map that holds it.
constexpr std::int64_t kFormatEntryBytes = 32;

constexpr std::uint32_t kMaxXlsRows = 65536;

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobals = 0x0005;

// An RK value: a 30-bit integer or the high 30 bits of a double, either one possibly / 100.
double rkValue(std::uint32_t rk) {
  double v;
  if (rk & 0x02) {
    v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&v, &bits, sizeof v);
  }
  return (rk & 0x01) ? v / 100 : v;
}

const char* errorText(std::uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    case 0x2A:
      return "#N/A";
    default:
      return "#N/A";
  }
}

std::string readFile(const std::string& path, ReadBudget& budget) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw SheetError(msg::kCannotOpen + path);
  const std::streamoff size = in.tellg();
  if (size < 0) throw SheetError(msg::kCannotOpen + path);
  if (size > limits::kMaxXlsFileBytes) throw SheetError(msg::kTooLarge + path);
  budget.take(size, "compound file");
  std::string data(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(data.data(), size);
  if (in.gcount() != size) throw SheetError(msg::kCannotOpen + path);
  return data;
}

}  // namespace

XlsWorkbook::XlsWorkbook(const std::string& path)
    : path_(path), what_(path + " (Workbook)"), budget_(path) {
  readStream();
  readGlobals();
  if (sheets_.empty()) fail(msg::kBroken);
}

void XlsWorkbook::fail(const char* message) const { throw SheetError(message + what_); }

void XlsWorkbook::readStream() {
  std::optional<std::string> stream;
  {
    const std::string file = readFile(path_, budget_);
    const CompoundFile cf(file, path_ + " (compound file)", budget_);
    stream = cf.stream("Workbook");
    if (!stream) stream = cf.stream("Book");
    // An encrypted xlsx is a compound file that holds the package encrypted.
    if (!stream && cf.hasStream("EncryptedPackage")) {
      throw SheetError(msg::kEncrypted + path_);
    }
    if (!stream) throw SheetError(msg::kBroken + path_);
    budget_.take(static_cast<std::int64_t>(stream->size()), "Workbook");
    budget_.give(static_cast<std::int64_t>(file.size()));
  }
  stream_ = std::move(*stream);
}

void XlsWorkbook::readGlobals() {
  BiffRecord r;
  if (!readBiffRecord(stream_, 0, r, what_) || r.type != kBof || r.body.size() < 4) {
    fail(msg::kBroken);
  }
  BiffCursor bof(stream_, r, what_);
  const std::uint16_t version = bof.u16();
  if ((version != kBiff8 && version != kBiff5) || bof.u16() != kGlobals) fail(msg::kBroken);
  biff8_ = version == kBiff8;
  for (std::size_t at = r.next; readBiffRecord(stream_, at, r, what_); at = r.next) {
    if (r.type == kEof) break;
    takeGlobal(r);
  }
  // Formats are resolved once every FORMAT record is known: custom codes before built-in ids.
  xfFormats_.reserve(xfIds_.size());
  for (const std::uint16_t id : xfIds_) {
    const auto custom = formats_.find(id);
    xfFormats_.push_back(custom != formats_.end() ? custom->second : builtinFormatKind(id));
  }
  activeSheet_ = std::clamp(activeSheet_, 1, std::max(1, sheetCount()));
}

void XlsWorkbook::takeGlobal(const BiffRecord& r) {
  BiffCursor in(stream_, r, what_);
  switch (r.type) {
    case kFilePass:
      throw SheetError(msg::kEncrypted + path_);
    case kDateMode:
      date1904_ = in.u16() == 1;
      break;
    case kWindow1:
      in.skip(10);
      activeSheet_ = in.u16() + 1;
      break;
    case kBoundSheet: {
      SheetEntry sheet;
      sheet.offset = in.u32();
      in.skip(2);  // visibility and kind: hidden sheets, charts and macros count alike
      sheet.name = text(in, true);
      budget_.take(static_cast<std::int64_t>(sizeof(SheetEntry) + sheet.name.size()), "Workbook");
      sheets_.push_back(std::move(sheet));
      break;
    }
    case kFormat: {
      const std::uint16_t id = in.u16();
      const FormatKind kind = formatCodeKind(text(in, !biff8_));
      budget_.take(kFormatEntryBytes, "Workbook");
      formats_[id] = kind;
      break;
    }
    case kXf: {
      in.skip(2);  // font
      budget_.take(sizeof(std::uint16_t) + sizeof(FormatKind), "Workbook");
      xfIds_.push_back(in.u16());
      break;
    }
    case kSst:
      if (biff8_) readSharedStrings(r);
      break;
    default:
      break;
  }
}

void XlsWorkbook::readSharedStrings(const BiffRecord& r) {
  BiffCursor in(stream_, r, what_);
  in.skip(4);  // total count
  const std::uint32_t unique = in.u32();
  // The count is not trusted for reserving: every string is read from the bytes that are there.
  for (std::uint32_t i = 0; i < unique && !in.atEnd(); ++i) {
    std::string s = in.unicodeString();
    growFor(sharedStrings_, budget_, "SST");
    budget_.take(heapBytes(s), "SST");
    sharedStrings_.push_back(std::move(s));
  }
}

std::string XlsWorkbook::text(BiffCursor& in, bool shortCount) const {
  return biff8_ ? in.unicodeString(shortCount) : in.byteString(shortCount);
}

FormatKind XlsWorkbook::formatOfXf(std::uint16_t xf) const {
  return xf < xfFormats_.size() ? xfFormats_[xf] : FormatKind::General;
}

std::vector<std::string> XlsWorkbook::sheetNames() const {
  std::vector<std::string> names;
  for (const auto& s : sheets_) names.push_back(s.name);
  return names;
}

// Where a cell's value lies: in the number, the shared strings or the sheet's own strings.
struct XlsWorkbook::RawCell {
  enum class Source : std::uint8_t { Number, Shared, Own, Boolean, Error };
  std::uint32_t key = 0;  // row * kMaxColumns + column
  Source source = Source::Number;
  FormatKind format = FormatKind::General;
  std::uint32_t text = 0;  // index into the shared or the sheet's own strings
  double number = 0;       // Number, Boolean (0/1), Error (the code)
};

// Gathers the cells of one sheet from its records, counted in the budget while held. Cells are
// sorted by position only when the file does not list them in order already.
class XlsWorkbook::CellCollector {
 public:
  CellCollector(XlsWorkbook& book, const std::string& what) : book_(book), what_(what) {}
  ~CellCollector() { book_.budget_.give(held_); }
  CellCollector(const CellCollector&) = delete;
  CellCollector& operator=(const CellCollector&) = delete;

  void take(const BiffRecord& r);
  std::vector<RawCell>& cells() {
    if (!sorted_) {
      std::stable_sort(cells_.begin(), cells_.end(),
                       [](const RawCell& a, const RawCell& b) { return a.key < b.key; });
      sorted_ = true;
    }
    return cells_;
  }
  Cell cellOf(const RawCell& raw) const;

 private:
  void checkDimension(BiffCursor& in);
  void takeCell(const BiffRecord& r, BiffCursor& in);
  bool takeFormulaResult(BiffCursor& in, RawCell& cell);
  std::uint32_t keyOf(std::uint32_t row, std::uint32_t column) const;
  std::uint32_t own(std::string text);
  void add(const RawCell& cell);
  void hold(std::int64_t bytes);
  [[noreturn]] void fail() const { throw SheetError(msg::kBroken + what_); }

  XlsWorkbook& book_;
  const std::string& what_;
  std::vector<RawCell> cells_;
  std::vector<std::string> own_;          // LABEL texts and formula results
  std::size_t pendingString_ = SIZE_MAX;  // a formula cell whose text is in the next STRING
  bool sorted_ = true;
  std::int64_t held_ = 0;
};

void XlsWorkbook::CellCollector::hold(std::int64_t bytes) {
  book_.budget_.take(bytes, what_);
  held_ += bytes;
}

void XlsWorkbook::CellCollector::add(const RawCell& cell) {
  if (!cells_.empty() && cell.key < cells_.back().key) sorted_ = false;
  const std::size_t before = cells_.capacity();
  growFor(cells_, book_.budget_, what_);
  held_ += static_cast<std::int64_t>((cells_.capacity() - before) * sizeof(RawCell));
  cells_.push_back(cell);
}

std::uint32_t XlsWorkbook::CellCollector::own(std::string text) {
  const std::size_t before = own_.capacity();
  growFor(own_, book_.budget_, what_);
  held_ += static_cast<std::int64_t>((own_.capacity() - before) * sizeof(std::string));
  hold(heapBytes(text));
  own_.push_back(std::move(text));
  return static_cast<std::uint32_t>(own_.size() - 1);
}

std::uint32_t XlsWorkbook::CellCollector::keyOf(std::uint32_t row, std::uint32_t column) const {
  if (column >= static_cast<std::uint32_t>(limits::kMaxColumns)) {
    throw SheetError(msg::kBadReference + what_);
  }
  return row * static_cast<std::uint32_t>(limits::kMaxColumns) + column;
}

void XlsWorkbook::CellCollector::take(const BiffRecord& r) {
  BiffCursor in(book_.stream_, r, what_);
  if (r.type == kString) {
    if (pendingString_ == SIZE_MAX) return;  // no formula waits for it
    cells_[pendingString_].text = own(book_.text(in));
    cells_[pendingString_].source = RawCell::Source::Own;
    pendingString_ = SIZE_MAX;
    return;
  }
  switch (r.type) {
    case kDimension:
      checkDimension(in);
      break;
    case kNumber:
    case kRk:
    case kMulRk:
    case kLabelSst:
    case kLabel:
    case kRString:
    case kBoolErr:
    case kFormula:
      pendingString_ = SIZE_MAX;
      takeCell(r, in);
      break;
    default:
      break;
  }
}

// The sheet's claimed size is not used for reading, but a claim beyond the format's last row is
// damage, not a sheet to walk.
void XlsWorkbook::CellCollector::checkDimension(BiffCursor& in) {
  if (book_.biff8_) in.skip(4);  // first row
  const std::uint32_t rowsEnd = book_.biff8_ ? in.u32() : in.u16();
  if (rowsEnd > kMaxXlsRows) fail();
}

void XlsWorkbook::CellCollector::takeCell(const BiffRecord& r, BiffCursor& in) {
  const std::uint32_t row = in.u16();
  std::uint32_t column = in.u16();
  if (r.type == kMulRk) {
    // (XF, RK) pairs for consecutive columns; the record ends with the last column's number.
    for (;;) {
      const std::uint16_t xf = in.u16();
      if (in.atEnd()) break;
      RawCell cell{.key = keyOf(row, column++), .format = book_.formatOfXf(xf)};
      cell.number = rkValue(in.u32());
      add(cell);
    }
    return;
  }
  RawCell cell{.key = keyOf(row, column), .format = book_.formatOfXf(in.u16())};
  switch (r.type) {
    case kNumber:
      cell.number = in.f64();
      break;
    case kRk:
      cell.number = rkValue(in.u32());
      break;
    case kLabelSst:
      cell.source = RawCell::Source::Shared;
      cell.text = in.u32();
      if (cell.text >= book_.sharedStrings_.size()) fail();
      break;
    case kLabel:
    case kRString:
      cell.source = RawCell::Source::Own;
      cell.text = own(book_.text(in));
      break;
    case kBoolErr:
      cell.number = in.u8();
      cell.source = in.u8() ? RawCell::Source::Error : RawCell::Source::Boolean;
      break;
    case kFormula:
      if (!takeFormulaResult(in, cell)) return;
      break;
  }
  add(cell);
}

// The cached result of a formula: a number, or a marker for a text (in the next STRING record),
// a boolean, an error or nothing.
bool XlsWorkbook::CellCollector::takeFormulaResult(BiffCursor& in, RawCell& cell) {
  std::uint8_t result[8];
  for (auto& b : result) b = in.u8();
  if (result[6] != 0xFF || result[7] != 0xFF) {
    std::memcpy(&cell.number, result, sizeof cell.number);
    return true;
  }
  switch (result[0]) {
    case 0:  // text follows
      cell.source = RawCell::Source::Own;
      cell.text = own({});
      add(cell);
      pendingString_ = cells_.size() - 1;
      return false;
    case 1:
      cell.source = RawCell::Source::Boolean;
      cell.number = result[2] != 0;
      return true;
    case 2:
      cell.source = RawCell::Source::Error;
      cell.number = result[2];
      return true;
    default:
      return false;  // an empty result
  }
}

Cell XlsWorkbook::CellCollector::cellOf(const RawCell& raw) const {
  Cell cell;
  cell.format = raw.format;
  switch (raw.source) {
    case RawCell::Source::Number:
      if (!std::isfinite(raw.number)) break;
      cell.kind = CellKind::Number;
      cell.number = raw.number;
      break;
    case RawCell::Source::Shared:
    case RawCell::Source::Own:
      cell.text =
          raw.source == RawCell::Source::Shared ? book_.sharedStrings_[raw.text] : own_[raw.text];
      if (!cell.text.empty()) cell.kind = CellKind::Text;
      break;
    case RawCell::Source::Boolean:
      cell.kind = CellKind::Boolean;
      cell.number = raw.number != 0 ? 1 : 0;
      break;
    case RawCell::Source::Error:
      cell.kind = CellKind::Error;
      cell.text = errorText(static_cast<std::uint8_t>(raw.number));
      break;
  }
  return cell;
}

void XlsWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                           const ui::ProgressFn& progress) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  const SheetEntry& entry = sheets_[static_cast<std::size_t>(sheet - 1)];
  const std::string what = path_ + " (" + entry.name + ")";
  BiffRecord r;
  if (!readBiffRecord(stream_, entry.offset, r, what) || r.type != kBof) {
    throw SheetError(msg::kBroken + what);
  }
  CellCollector collector(*this, what);
  // Embedded substreams (a chart on the sheet) nest their own BOF..EOF; their records are skipped.
  int depth = 1;
  for (std::size_t at = r.next; depth > 0; at = r.next) {
    if (!readBiffRecord(stream_, at, r, what)) throw SheetError(msg::kBroken + what);
    if (r.type == kBof) ++depth;
    if (r.type == kEof) --depth;
    if (depth == 1) collector.take(r);
  }
  deliverRows(collector, onRow, progress);
}

void XlsWorkbook::deliverRows(CellCollector& collector,
                              const std::function<bool(const SheetRow&)>& onRow,
                              const ui::ProgressFn& progress) {
  const auto& cells = collector.cells();
  const auto columns = static_cast<std::uint32_t>(limits::kMaxColumns);
  SheetRow row;
  for (std::size_t i = 0; i < cells.size();) {
    const std::uint32_t rowIndex = cells[i].key / columns;
    row.number = static_cast<int>(rowIndex) + 1;
    row.cells.clear();
    for (; i < cells.size() && cells[i].key / columns == rowIndex; ++i) {
      Cell cell = collector.cellOf(cells[i]);
      const std::size_t column = cells[i].key % columns;
      if (cell.kind == CellKind::Empty) {
        if (column < row.cells.size()) row.cells[column] = Cell{};  // a later record wins
        continue;
      }
      if (row.cells.size() <= column) row.cells.resize(column + 1);
      row.cells[column] = std::move(cell);
    }
    while (!row.cells.empty() && row.cells.back().kind == CellKind::Empty) row.cells.pop_back();
    if (progress && rowIndex % 4096 == 0) progress(static_cast<std::int64_t>(i), cells.size());
    if (!row.cells.empty() && !onRow(row)) return;
  }
  if (progress) progress(cells.size(), cells.size());
}

}  // namespace hx::sheet
