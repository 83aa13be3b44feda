#include "workbooks/listed_rows.h"

#include <future>
#include <string_view>

#include "common/sheet/workbook.h"
#include "common/threads/batch_queue.h"
#include "workbooks/sheet_description.h"

namespace hx::workbooks {
namespace {

constexpr int kRowsPerBlock = 4096;      // data rows handed to the workbook's writer at a time
constexpr std::size_t kSpareBlocks = 4;  // more than can be in flight at once

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A handed-over row read as a statement's row is read.
class HandedRow {
 public:
  HandedRow(const std::vector<table::SqlValue>& values, const std::vector<std::size_t>& at)
      : values_(values), at_(at) {}
  bool isNull(int i) const { return std::holds_alternative<std::monostate>(value(i)); }
  std::string_view textView(int i) const {
    if (const auto* text = std::get_if<std::string>(&value(i))) return *text;
    throw sheet::SheetError("A listed text is not a text");
  }
  std::int64_t integer(int i) const {
    if (const auto* number = std::get_if<std::int64_t>(&value(i))) return *number;
    throw sheet::SheetError("A listed amount is not a whole number");
  }

 private:
  const table::SqlValue& value(int i) const { return values_[at_[static_cast<std::size_t>(i)]]; }
  const std::vector<table::SqlValue>& values_;
  const std::vector<std::size_t>& at_;
};

}  // namespace

// The values of a block of rows: `rowEnds[i]` is where the values of the block's i-th row end;
// the texts stand in `texts` one after the other.
struct ListedRows::Block {
  struct Value {
    std::uint16_t column = 0;
    bool isText = false;
    std::uint32_t size = 0;  // a text's bytes
    double number = 0;
  };
  int firstRow = 0;  // 0-based
  std::vector<std::size_t> rowEnds{};
  std::vector<Value> values{};
  std::string texts{};

  // Empties the block for reuse, keeping what it has allocated.
  void clear(int first) {
    firstRow = first;
    rowEnds.clear();
    values.clear();
    texts.clear();
  }
};

// Lays blocks into the sheet on a thread of its own; each block is given the after-data looks
// and declared complete, so the workbook writes it out, and handed back emptied to be filled
// again. Nothing else touches the sheet until finish().
class ListedRows::Layer {
 public:
  Layer(const SheetDescription& d, xlsx::SheetBuilder& sheet) : queue_(2), spare_(kSpareBlocks) {
    done_ = std::async(std::launch::async, [this, &d, &sheet] { lay(d, sheet); });
  }
  ~Layer() {
    queue_.stop();
    if (done_.valid()) done_.wait();
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // False once the laying failed: finish() then throws why.
  bool add(Block&& block) { return queue_.put(std::move(block)); }
  // An emptied block to fill from row `first` (0-based), one handed back when there is one.
  Block next(int first) {
    Block block;
    spare_.tryTake(block);
    block.clear(first);
    return block;
  }
  void finish() {
    queue_.finish();
    done_.get();
  }

 private:
  void lay(const SheetDescription& d, xlsx::SheetBuilder& sheet) {
    try {
      Block block;
      while (queue_.take(block)) {
        layBlock(block, sheet);
        const int end = block.firstRow + static_cast<int>(block.rowEnds.size());
        layAfterData(d, block.firstRow, end, sheet);
        sheet.completeRowsBefore(end);
        spare_.put(std::move(block));
      }
    } catch (...) {
      queue_.stop();  // the reading side's next hand-over ends
      throw;
    }
  }

  static void layBlock(const Block& block, xlsx::SheetBuilder& sheet) {
    const std::string_view texts(block.texts);
    std::size_t v = 0, at = 0;
    for (std::size_t r = 0; r < block.rowEnds.size(); ++r) {
      const int row = block.firstRow + static_cast<int>(r);
      for (; v < block.rowEnds[r]; ++v) {
        const Block::Value& value = block.values[v];
        if (value.isText) {
          sheet.text(row, value.column, texts.substr(at, value.size));
          at += value.size;
        } else {
          sheet.number(row, value.column, value.number);
        }
      }
    }
  }

  threads::BatchQueue<Block> queue_;
  threads::BatchQueue<Block> spare_;  // laid blocks, emptied for reuse
  std::future<void> done_;
};

void layAfterData(const SheetDescription& d, int from, int to, xlsx::SheetBuilder& sheet) {
  if (from >= to) return;
  for (const ColumnLook& l : d.afterData) {
    xlsx::apply(sheet, cellAt(l.column, from + 1) + ":" + cellAt(l.column, to), l.look);
  }
}

ListedRows::ListedRows(const SheetDescription& d, xlsx::SheetBuilder& sheet,
                       const ui::ProgressFn& progress, std::int64_t total)
    : d_(d),
      sheet_(sheet),
      progress_(progress),
      total_(total),
      firstRow_(d.firstDataRow - 1),
      sums_(d.rows->columns.size()),
      layer_(std::make_unique<Layer>(d, sheet)),
      block_(std::make_unique<Block>(layer_->next(firstRow_))) {}

ListedRows::~ListedRows() = default;

bool ListedRows::add(const table::Row& r) { return copy(r); }

bool ListedRows::add(const std::vector<table::SqlValue>& values,
                     const std::vector<std::size_t>& at) {
  return copy(HandedRow(values, at));
}

template <typename Values>
bool ListedRows::copy(const Values& r) {
  const std::vector<DataColumn>& columns = d_.rows->columns;
  Block& block = *block_;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int column = static_cast<int>(i);
    if (r.isNull(column)) continue;
    Block::Value value{.column = static_cast<std::uint16_t>(column)};
    switch (columns[i].kind) {
      case ValueKind::Text: {
        const std::string_view text = trimmed(r.textView(column));
        value.isText = true;
        value.size = static_cast<std::uint32_t>(text.size());
        block.texts += text;
        break;
      }
      case ValueKind::Amount: {
        const std::int64_t paise = r.integer(column);
        sums_[i].total += paise;
        sums_[i].any = true;
        value.number = table::Money::fromPaise(paise).toDouble();
        break;
      }
      case ValueKind::Count: {
        const std::int64_t count = r.integer(column);
        sums_[i].total += count;
        sums_[i].any = true;
        value.number = static_cast<double>(count);
        break;
      }
    }
    block.values.push_back(value);
  }
  block.rowEnds.push_back(block.values.size());
  ++written_;
  if (written_ % kRowsPerBlock == 0) handOver();
  if (progress_ && written_ % 4096 == 0) progress_(written_, total_);
  return laying_;
}

void ListedRows::handOver() {
  laying_ = layer_->add(std::move(*block_));
  *block_ = layer_->next(firstRow_ + static_cast<int>(written_));
}

std::int64_t ListedRows::finish() {
  if (laying_ && !block_->rowEnds.empty()) layer_->add(std::move(*block_));
  layer_->finish();
  const int end = firstRow_ + static_cast<int>(written_);
  layAfterData(d_, end, end + 1, sheet_);
  return written_;
}

}  // namespace hx::workbooks
