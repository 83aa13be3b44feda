#include "common/sheet/parallel_sheet_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/sheet/read_budget.h"
#include "common/sheet/sheet_limits.h"

namespace hx::sheet {
namespace {

constexpr std::int64_t kParallelFrom = std::int64_t{8} << 20;  // smaller parts read in order
constexpr int kMaxWorkers = 4;
constexpr std::size_t kSlicesPerWorker = 2;  // bounds what waits between the threads
constexpr std::size_t kReadBytes = std::size_t{256} << 10;
// Past this without a row start in sight the splitter gives up and the rest is read in order.
constexpr std::size_t kMaxSliceBytes = std::size_t{32} << 20;
constexpr std::size_t kParseChunk = std::size_t{256} << 10;
// Slices are read with half the token cap, so that whatever a worker accepts the reader in order
// would accept too, wherever its reads happen to end.
constexpr std::size_t kSliceMaxToken = limits::kMaxXmlToken / 2;
// A slice that does not follow on is parsed again joined with up to this many slices in all,
// before the rest of the part is read in order.
constexpr std::size_t kMaxJoined = 4;
// After this many slices in a row parsed again (rows without "r" make every one so), the
// workers' parsing is of no use and the rest is read in order.
constexpr int kMaxRejoinsInARow = 8;

bool endsName(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
}

bool hasUnresolved(const SheetRow& row) {
  return std::any_of(row.cells.begin(), row.cells.end(),
                     [](const Cell& c) { return c.kind == CellKind::Text && c.text.empty(); });
}

}  // namespace

// Slices are used again once delivered, their row buffers with them, so that the rows are neither
// allocated nor freed one by one.
struct ParallelSheetReader::Slice {
  ~Slice() { giveBack(); }
  void giveBack() {
    if (budget) budget->give(held);
    budget = nullptr;
    held = 0;
  }
  // Takes over what `other` read in place of its own.
  void takeResults(Slice& other) {
    giveBack();
    std::swap(rows, other.rows);
    std::swap(unresolved, other.unresolved);
    count = other.count;
    last = other.last;
    clean = other.clean;
    firstRow = other.firstRow;
    lastRow = other.lastRow;
    cells = other.cells;
    std::swap(budget, other.budget);
    std::swap(held, other.held);
  }
  void reset() {
    giveBack();
    last = parsed = clean = false;
    count = 0;
    unresolved.clear();
    firstRow = lastRow = 0;
    cells = 0;
  }
  std::string xml;
  bool last = false;           // runs to the end of the part
  bool parsed = false;         // guarded by mutex_
  bool clean = false;          // ended between two rows (or at the document's end) without an error
  std::vector<SheetRow> rows;  // the first `count` are read
  std::size_t count = 0;
  std::vector<std::size_t> unresolved;  // rows waiting for the shared strings
  int firstRow = 0;
  int lastRow = 0;
  std::int64_t cells = 0;
  ReadBudget* budget = nullptr;
  std::int64_t held = 0;
};

int ParallelSheetReader::workersFor(std::int64_t bytes) {
  if (bytes < kParallelFrom) return 0;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::min(kMaxWorkers, cores - 1);
}

ParallelSheetReader::ParallelSheetReader(const SheetXmlContext& context, int workers,
                                         std::size_t sliceBytes, const SheetXmlReader::RowFn& onRow)
    : context_(context),
      workers_(std::max(1, workers)),
      sliceBytes_(std::max<std::size_t>(1, sliceBytes)),
      maxSlices_(std::max(kMaxJoined, kSlicesPerWorker * static_cast<std::size_t>(workers_))),
      onRow_(onRow),
      unparsed_(maxSlices_) {}

ParallelSheetReader::~ParallelSheetReader() { stopThreads(); }

void ParallelSheetReader::stopThreads() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  unparsed_.stop();
  changed_.notify_all();
  for (auto& t : threads_) t.join();
  threads_.clear();
}

ParallelSheetReader::Outcome ParallelSheetReader::read(
    XmlStream& xml, const XmlStream::Source& more,
    const std::function<void(std::int64_t)>& progress) {
  nesting_ = xml.nesting();
  const std::string_view sheetData = std::string_view(nesting_.open).substr(nesting_.marks.back());
  const std::size_t colon = sheetData.rfind(':');
  rowTag_ = "<" +
            std::string(colon == std::string_view::npos ? "" : sheetData.substr(0, colon + 1)) +
            "row";
  more_ = more;
  threads_.emplace_back(
      [this, carry = std::string(xml.pending())]() mutable { split(std::move(carry)); });
  for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { parseSlices(); });
  for (;;) {
    Slice* slice = nullptr;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return slices_.empty() ? splitEnded_ : slices_.front()->parsed; });
      if (slices_.empty()) {
        if (sourceFailed_) return Outcome::Redo;
        break;  // the splitter gave up: the rest is read in order
      }
      slice = slices_.front().get();
    }
    if (skipped_ > 0) {
      --skipped_;  // read as part of the slice before it
    } else {
      if (follows(*slice)) {
        rejoins_ = 0;
      } else if (++rejoins_ > kMaxRejoinsInARow || !rejoin(*slice)) {
        break;
      }
      const Outcome outcome = deliver(*slice);
      if (outcome != Outcome::Read) return outcome;
    }
    bytesRead_ += static_cast<std::int64_t>(slice->xml.size());
    if (progress) progress(bytesRead_);
    const bool last = slice->last;
    slice->giveBack();
    {
      std::lock_guard lock(mutex_);
      spare_.push_back(std::move(slices_.front()));
      slices_.pop_front();
    }
    changed_.notify_all();
    if (last) return Outcome::Read;
  }
  return readRestInOrder(progress);
}

// Where a row start tag begins in `text` at or after `from`; npos when none is there or more
// must be read to tell.
std::size_t ParallelSheetReader::rowStart(const std::string& text, std::size_t from) const {
  for (std::size_t at = from;; ++at) {
    at = text.find(rowTag_, at);
    if (at == std::string::npos || at + rowTag_.size() >= text.size()) return std::string::npos;
    if (endsName(text[at + rowTag_.size()])) return at;
  }
}

void ParallelSheetReader::split(std::string carry) {
  try {
    std::size_t searched = 0;  // no row start lies in carry before this beyond the slice size
    bool end = false;
    for (;;) {
      const std::size_t cut = carry.size() > sliceBytes_
                                  ? rowStart(carry, std::max(sliceBytes_, searched))
                                  : std::string::npos;
      if (cut == std::string::npos && !end) {
        if (carry.size() > kMaxSliceBytes) break;
        searched = carry.size() > rowTag_.size() ? carry.size() - rowTag_.size() : 0;
        const std::size_t old = carry.size();
        carry.resize(old + kReadBytes);
        const std::size_t n = more_(carry.data() + old, kReadBytes);
        carry.resize(old + n);
        end = n == 0;
        if (stop_) break;
        continue;
      }
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || slices_.size() < maxSlices_; });
      if (stop_) break;
      std::unique_ptr<Slice> slice;
      if (spare_.empty()) {
        slice = std::make_unique<Slice>();
      } else {
        slice = std::move(spare_.back());
        spare_.pop_back();
        slice->reset();
      }
      lock.unlock();
      if (cut == std::string::npos) {
        slice->xml = std::move(carry);
        slice->last = true;
        carry.clear();
      } else {
        slice->xml.assign(carry, 0, cut);
        carry.erase(0, cut);
        searched = 0;
      }
      Slice* toParse = slice.get();
      lock.lock();
      slices_.push_back(std::move(slice));
      lock.unlock();
      changed_.notify_all();
      // Never waits: no more slices are cut than the window holds.
      if (!unparsed_.put(std::move(toParse))) break;
      if (end && carry.empty()) break;
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    sourceFailed_ = true;
  }
  {
    std::lock_guard lock(mutex_);
    carry_ = std::move(carry);
    splitEnded_ = true;
  }
  unparsed_.finish();  // the workers end once they have parsed what was cut
  changed_.notify_all();
}

void ParallelSheetReader::parseSlices() {
  Slice* slice = nullptr;
  while (unparsed_.take(slice)) {
    parse(*slice, 0, 0);
    {
      std::lock_guard lock(mutex_);
      slice->parsed = true;
    }
    changed_.notify_all();
  }
}

// Parses a slice as if the part stood there between two rows, after row `lastRow` and `cells`
// cells with values.
void ParallelSheetReader::parse(Slice& slice, int lastRow, std::int64_t cells) const {
  std::size_t at = 0;
  XmlStream xml(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, slice.xml.size() - at);
        std::memcpy(buffer, slice.xml.data() + at, n);
        at += n;
        return n;
      },
      context_.what, kParseChunk, kSliceMaxToken);
  xml.resumeInside(nesting_);
  if (!slice.last) xml.endWithSource();
  // Rows read while the string table was not ready are resolved when they are delivered.
  const bool tableReady = context_.sharedStrings->ready();
  const SheetXmlReader::RowFn keep = [&](SheetRow& row) {
    if (slice.count == slice.rows.size()) slice.rows.emplace_back();
    SheetRow& kept = slice.rows[slice.count++];
    kept.number = row.number;
    kept.cells.assign(std::make_move_iterator(row.cells.begin()),
                      std::make_move_iterator(row.cells.end()));
    if (!tableReady && hasUnresolved(kept)) {
      slice.unresolved.push_back(slice.count - 1);
    }
    slice.held += heldBytes(kept);
    return !stop_;
  };
  SheetXmlReader reader(context_, keep, false);
  reader.resumeBetweenRows(lastRow, cells);
  try {
    reader.read(xml);
    const bool between = reader.betweenRows() && xml.depth() == nesting_.marks.size();
    slice.clean = !reader.stopped() && (slice.last || between);
    slice.firstRow = reader.firstRow();
    slice.lastRow = reader.lastRow();
    slice.cells = reader.cells() - cells;
    if (context_.budget) {
      context_.budget->take(slice.held, context_.part);
      slice.budget = context_.budget;
    }
  } catch (...) {
    slice.clean = false;
  }
}

// Parses `front`, the oldest slice, again on this thread from where the rows delivered leave the
// part, joined with the slices after it while it ends inside a construct that goes on in them;
// false when it does not come out clean within a few slices.
bool ParallelSheetReader::rejoin(Slice& front) {
  std::vector<const Slice*> joined;
  for (std::size_t n = 1; n <= kMaxJoined; ++n) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return slices_.size() >= n || splitEnded_; });
      if (slices_.size() < n) return false;
      joined.push_back(slices_[n - 1].get());
    }
    Slice whole;
    for (const Slice* s : joined) whole.xml += s->xml;  // never changed once cut
    whole.last = joined.back()->last;
    parse(whole, lastRow_, cells_);
    if (whole.clean) {
      front.takeResults(whole);
      skipped_ = n - 1;
      return true;
    }
    if (whole.last) return false;
  }
  return false;
}

// Whether the slice reads on from the rows delivered before it as the reader in order would. A
// worker numbers a first row without "r" 1, which only the first row of the sheet may be.
bool ParallelSheetReader::follows(const Slice& slice) const {
  if (!slice.clean || cells_ + slice.cells > limits::kMaxCells) return false;
  return slice.firstRow == 0 || slice.firstRow > lastRow_;
}

ParallelSheetReader::Outcome ParallelSheetReader::deliver(Slice& slice) {
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < slice.count; ++i) {
    SheetRow& row = slice.rows[i];
    if (waiting < slice.unresolved.size() && slice.unresolved[waiting] == i) {
      ++waiting;
      if (!resolveSharedCells(row, context_.sharedStrings->strings())) return Outcome::Redo;
      if (row.cells.empty()) continue;
    }
    ++delivered_;
    if (!onRow_(row)) return Outcome::Stopped;
  }
  if (slice.firstRow != 0) lastRow_ = slice.lastRow;
  cells_ += slice.cells;
  return Outcome::Read;
}

ParallelSheetReader::Outcome ParallelSheetReader::readRestInOrder(
    const std::function<void(std::int64_t)>& progress) {
  stopThreads();
  std::deque<std::string> pieces;
  for (auto& slice : slices_) {
    if (skipped_ > 0) {
      --skipped_;
    } else {
      pieces.push_back(std::move(slice->xml));
    }
  }
  slices_.clear();
  pieces.push_back(std::move(carry_));
  std::size_t at = 0;
  std::int64_t consumed = bytesRead_;
  XmlStream xml(
      [&](char* buffer, std::size_t size) {
        for (; !pieces.empty(); pieces.pop_front(), at = 0) {
          if (at == pieces.front().size()) continue;
          const std::size_t n = std::min(size, pieces.front().size() - at);
          std::memcpy(buffer, pieces.front().data() + at, n);
          at += n;
          consumed += static_cast<std::int64_t>(n);
          return n;
        }
        const std::size_t n = more_(buffer, size);
        consumed += static_cast<std::int64_t>(n);
        if (progress) progress(consumed);
        return n;
      },
      context_.what, std::size_t{1} << 20, kSliceMaxToken);
  xml.resumeInside(nesting_);
  const SheetXmlReader::RowFn inOrder = [&](SheetRow& row) {
    try {
      ++delivered_;
      return onRow_(row);
    } catch (...) {
      callbackError_ = std::current_exception();
      throw;
    }
  };
  SheetXmlReader reader(context_, inOrder);
  reader.resumeBetweenRows(lastRow_, cells_);
  try {
    reader.read(xml);
  } catch (...) {
    if (callbackError_) std::rethrow_exception(callbackError_);
    return Outcome::Redo;
  }
  return reader.stopped() ? Outcome::Stopped : Outcome::Read;
}

}  // namespace hx::sheet
