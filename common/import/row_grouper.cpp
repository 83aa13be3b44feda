#include "common/import/row_grouper.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "common/import/cleaning_steps.h"
#include "common/import/sheet_import.h"

namespace hx::import {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kBatchRows = 1024;
constexpr std::size_t kQueuedBatches = 16;  // bounds the rows held between the two threads
constexpr std::size_t kSortParts = 4;       // the key sort's threads, for many groups
constexpr std::size_t kPartMinimum = 50000;
// The groups' shaping (their match keys above all) keeps two threads as busy as the caller's
// inserts keep one.
constexpr std::size_t kShapers = 2;

using ShapedRows = std::vector<std::vector<table::SqlValue>>;

// One shaping thread's hand-over: the batches it shaped, and those the caller gives back to be
// filled again (their texts keep their buffers). The lanes together hold what one queue would.
struct ShapingLane {
  threads::BatchQueue<ShapedRows> shaped{kQueuedBatches / kShapers};
  threads::BatchQueue<ShapedRows> spare{kQueuedBatches / kShapers + 2};
};

bool isText(const table::Field& f) {
  return f.type == table::FieldType::Text || f.type == table::FieldType::Date;
}

// An integer as eight bytes whose byte order is the order of the integers.
std::string_view orderedBytes(std::int64_t v, char (&out)[8]) {
  auto u = static_cast<std::uint64_t>(v) ^ (std::uint64_t{1} << 63);
  for (int i = 7; i >= 0; --i, u >>= 8) out[i] = static_cast<char>(u & 0xFF);
  return {out, 8};
}

std::int64_t fromOrderedBytes(std::string_view bytes) {
  std::uint64_t u = 0;
  for (const char c : bytes) u = (u << 8) | static_cast<unsigned char>(c);
  return static_cast<std::int64_t>(u ^ (std::uint64_t{1} << 63));
}

bool isKeyColumn(GroupOp op) { return op == GroupOp::Key || op == GroupOp::TrimmedKey; }
bool hasSlot(GroupOp op) {
  return op == GroupOp::Max || op == GroupOp::Sum || op == GroupOp::FirstRow ||
         op == GroupOp::Widest;
}

// The widest of a group's largest and smallest value; -min(v) of the smallest integer is no
// integer, so that one is the widest.
std::int64_t widest(std::int64_t largest, std::int64_t smallest) {
  if (smallest == std::numeric_limits<std::int64_t>::min()) return smallest;
  return largest >= -smallest ? largest : smallest;
}

// The bytes of `key` up to the end of its first `fields` fields.
std::string_view leadingFields(std::string_view key, std::size_t fields) {
  std::size_t pos = 0;
  for (std::size_t f = 0; f < fields && pos < key.size(); ++f) {
    for (;;) {
      const std::size_t zero = key.find('\0', pos);
      pos = zero + 2;
      if (key[zero + 1] == '\0') break;
    }
  }
  return key.substr(0, std::min(pos, key.size()));
}

void addExactly(std::int64_t& sum, std::int64_t v) {
  if (__builtin_add_overflow(sum, v, &sum)) throw table::TableError("integer overflow");
}

// A key is its fields one after another, each ended by two zero bytes, a zero byte inside a field
// written as zero and one: plain byte order of two keys is then the order of their fields one
// by one, each as SQLite's BINARY collation orders texts (a shorter text first).
void appendField(std::string& key, std::string_view value) {
  for (std::size_t zero; (zero = value.find('\0')) != std::string_view::npos;) {
    key.append(value.substr(0, zero + 1));
    key.push_back('\1');
    value.remove_prefix(zero + 1);
  }
  key.append(value);
  key.append(2, '\0');
}

// Reads the field at `pos` into `out` and moves `pos` past it.
void readField(std::string_view key, std::size_t& pos, std::string& out) {
  out.clear();
  for (;;) {
    const std::size_t zero = key.find('\0', pos);
    out.append(key.substr(pos, zero - pos));
    pos = zero + 2;
    if (key[zero + 1] == '\0') return;
    out.push_back('\0');
  }
}

}  // namespace

void returnFreedMemory() { malloc_trim(0); }

RowGrouper::RowGrouper(const std::vector<table::Field>& rawFields,
                       const std::vector<std::string>& keys, std::vector<GroupColumn> columns,
                       const std::vector<std::string>& totalled)
    : rawFields_(rawFields), columns_(std::move(columns)), queue_(kQueuedBatches) {
  for (const auto& k : keys) {
    const std::size_t source = fieldIndex(rawFields, k);
    keySources_.push_back(source);
    keyFields_.push_back(rawFields[source]);
    keyIsNumber_.push_back(!isText(rawFields[source]));
  }
  for (const GroupColumn& c : columns_) {
    int key = -1, slot = -1;
    std::size_t source = 0;
    if (isKeyColumn(c.op)) {
      source = fieldIndex(rawFields, c.field);
      const auto at = std::find(keySources_.begin(), keySources_.end(), source);
      if (at == keySources_.end()) throw table::TableError("no grouping field " + c.field);
      key = static_cast<int>(at - keySources_.begin());
      if (c.op == GroupOp::TrimmedKey && keyIsNumber_[static_cast<std::size_t>(key)])
        throw table::TableError("no text field " + c.field);
    } else if (hasSlot(c.op)) {
      if (c.op != GroupOp::FirstRow) {
        source = fieldIndex(rawFields, c.field);
        if (rawFields[source].type != table::FieldType::Number)
          throw table::TableError("no number field " + c.field);
      }
      slot = static_cast<int>(slotCount_);
      slotCount_ += c.op == GroupOp::Widest ? 2 : 1;  // Widest: the largest, then the smallest
    }
    keyOfColumn_.push_back(key);
    slotOfColumn_.push_back(slot);
    sourceOf_.push_back(source);
  }
  for (const auto& t : totalled) totalSources_.push_back(fieldIndex(rawFields, t));
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (slotOfColumn_[c] >= 0 && columns_[c].op != GroupOp::FirstRow)
      numberSources_.push_back(sourceOf_[c]);
  }
  for (const std::size_t t : totalSources_) {
    if (rawFields[t].type != table::FieldType::Number)
      throw table::TableError("no number field " + rawFields[t].name);
    numberSources_.push_back(t);
  }
  std::sort(numberSources_.begin(), numberSources_.end());
  numberSources_.erase(std::unique(numberSources_.begin(), numberSources_.end()),
                       numberSources_.end());
  numbers_.assign(rawFields.size(), 0);
  totals_.assign(totalSources_.size(), 0);
  table_.assign(1024, 0);
  batch_.reserve(kBatchRows);
  worker_ = std::thread([this] { work(); });
}

RowGrouper::~RowGrouper() {
  queue_.stop();  // what is still queued is not wanted
  if (worker_.joinable()) worker_.join();
}

void RowGrouper::add(Row&& row) {
  batch_.push_back(std::move(row));
  if (batch_.size() < kBatchRows) return;
  queue_.put(std::move(batch_));  // refused after an error, which finish() throws
  batch_ = {};
  batch_.reserve(kBatchRows);
}

void RowGrouper::finish() {
  if (!batch_.empty()) queue_.put(std::move(batch_));
  batch_ = {};
  queue_.finish();
  if (worker_.joinable()) worker_.join();
  if (error_) std::rethrow_exception(error_);
}

void RowGrouper::work() {
  try {
    std::vector<Row> rows;
    while (queue_.take(rows)) {
      for (const Row& row : rows) group(row);
      spent_.give(std::move(rows));
    }
  } catch (...) {
    error_ = std::current_exception();
    queue_.stop();
  }
}

const char* RowGrouper::store(std::string_view key) {
  if (key.size() > chunkFree_) {
    const std::size_t size = std::max(kChunkBytes, key.size());
    chunks_.push_back(std::make_unique<char[]>(size));
    chunkNext_ = chunks_.back().get();
    chunkFree_ = size;
  }
  char* at = chunkNext_;
  std::memcpy(at, key.data(), key.size());
  chunkNext_ += key.size();
  chunkFree_ -= key.size();
  return at;
}

void RowGrouper::grow() {
  std::vector<std::uint32_t> bigger(table_.size() * 2, 0);
  const std::size_t mask = bigger.size() - 1;
  for (std::size_t g = 0; g < groupKeys_.size(); ++g) {
    std::size_t i = groupHashes_[g] & mask;
    while (bigger[i] != 0) i = (i + 1) & mask;
    bigger[i] = static_cast<std::uint32_t>(g + 1);
  }
  table_.swap(bigger);
}

std::size_t RowGrouper::findOrAdd(std::string_view key, std::uint64_t hash) {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = hash & mask;
  for (; table_[i] != 0; i = (i + 1) & mask) {
    const std::size_t g = table_[i] - 1;
    if (groupHashes_[g] == hash && groupKeys_[g].view() == key) return g;
  }
  const std::size_t g = groupKeys_.size();
  if (g + 1 > 0xFFFFFFFFu) throw table::TableError("too many groups");
  groupKeys_.push_back({store(key), static_cast<std::uint32_t>(key.size())});
  groupHashes_.push_back(hash);
  slots_.resize(slots_.size() + slotCount_);
  table_[i] = static_cast<std::uint32_t>(g + 1);
  if (groupKeys_.size() * 2 > table_.size()) grow();
  return g;
}

void RowGrouper::group(const Row& row) {
  ++rows_;
  // Each number field is read once per row, whatever sums or totals it feeds.
  for (const std::size_t f : numberSources_) {
    numbers_[f] = table::WorkingSet::numberValue(rawFields_[f], row[f]);
  }
  for (std::size_t t = 0; t < totalSources_.size(); ++t) {
    addExactly(totals_[t], numbers_[totalSources_[t]]);
  }
  keyBuffer_.clear();
  for (std::size_t k = 0; k < keySources_.size(); ++k) appendKey(k, row[keySources_[k]]);
  const std::size_t before = groupKeys_.size();
  const std::size_t g = findOrAdd(keyBuffer_, std::hash<std::string_view>{}(keyBuffer_));
  const bool first = g == before;
  std::int64_t* slots = slots_.data() + g * slotCount_;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const GroupOp op = columns_[c].op;
    if (!hasSlot(op)) continue;
    std::int64_t& slot = slots[slotOfColumn_[c]];
    if (op == GroupOp::FirstRow) {
      if (first) slot = rows_;
      continue;
    }
    const std::int64_t v = numbers_[sourceOf_[c]];
    if (op == GroupOp::Widest) {
      std::int64_t& smallest = slots[slotOfColumn_[c] + 1];
      slot = first ? v : std::max(slot, v);
      smallest = first ? v : std::min(smallest, v);
    } else if (first) {
      slot = v;
    } else if (op == GroupOp::Max) {
      slot = std::max(slot, v);
    } else {
      addExactly(slot, v);
    }
  }
}

// The key field as the raw table stores it: a text cut to its width, a number or logical as its
// integer.
void RowGrouper::appendKey(std::size_t k, std::string_view value) {
  const table::Field& f = keyFields_[k];
  if (!keyIsNumber_[k]) {
    appendField(keyBuffer_, table::WorkingSet::fitView(value, f.width));
    return;
  }
  const std::int64_t v = f.type == table::FieldType::Logical
                             ? std::int64_t{table::WorkingSet::logicalValue(value)}
                             : table::WorkingSet::numberValue(f, value);
  char bytes[8];
  appendField(keyBuffer_, orderedBytes(v, bytes));
}

// Sorts parts of the groups on threads of their own, then merges them.
std::vector<std::uint32_t> RowGrouper::keyOrder() const {
  std::vector<std::uint32_t> order(groupKeys_.size());
  for (std::size_t g = 0; g < order.size(); ++g) order[g] = static_cast<std::uint32_t>(g);
  std::vector<std::string_view> sortKeys(groupKeys_.size());
  for (std::size_t g = 0; g < sortKeys.size(); ++g) {
    sortKeys[g] = leadingKeys_ < keySources_.size()
                      ? leadingFields(groupKeys_[g].view(), leadingKeys_)
                      : groupKeys_[g].view();
  }
  // Groups are numbered in the order of their first rows, which breaks a tie of leading keys.
  const auto less = [&](std::uint32_t a, std::uint32_t b) {
    const int order = sortKeys[a].compare(sortKeys[b]);
    return order != 0 ? order < 0 : a < b;
  };
  const std::size_t parts = order.size() >= kPartMinimum * kSortParts ? kSortParts : 1;
  std::vector<std::size_t> bounds;
  for (std::size_t p = 0; p <= parts; ++p) bounds.push_back(order.size() * p / parts);
  std::vector<std::thread> sorters;
  for (std::size_t p = 1; p < parts; ++p) {
    sorters.emplace_back(
        [&, p] { std::sort(order.begin() + bounds[p], order.begin() + bounds[p + 1], less); });
  }
  std::sort(order.begin(), order.begin() + bounds[1], less);
  for (auto& s : sorters) s.join();
  for (std::size_t width = 1; width < parts; width *= 2) {
    for (std::size_t p = 0; p + width < parts; p += 2 * width) {
      std::inplace_merge(order.begin() + bounds[p], order.begin() + bounds[p + width],
                         order.begin() + bounds[std::min(parts, p + 2 * width)], less);
    }
  }
  return order;
}

void RowGrouper::shapeRow(std::uint32_t group, std::vector<table::SqlValue>& row,
                          std::vector<std::string>& keys) const {
  const std::string_view key = groupKeys_[group].view();
  std::size_t pos = 0;
  for (auto& k : keys) readField(key, pos, k);
  const std::int64_t* slots = slots_.data() + group * slotCount_;
  row.resize(columns_.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    switch (columns_[c].op) {
      case GroupOp::Key:
      case GroupOp::TrimmedKey:
        setKeyValue(c, keys[static_cast<std::size_t>(keyOfColumn_[c])], row[c]);
        break;
      case GroupOp::Blank:
        setKeyValue(c, {}, row[c]);
        break;
      case GroupOp::Zero:
        row[c] = std::int64_t{0};
        break;
      case GroupOp::Null:
        row[c] = std::monostate{};
        break;
      case GroupOp::Widest:
        row[c] = widest(slots[slotOfColumn_[c]], slots[slotOfColumn_[c] + 1]);
        break;
      default:
        row[c] = slots[slotOfColumn_[c]];
    }
  }
}

void RowGrouper::setKeyValue(std::size_t c, std::string_view value, table::SqlValue& out) const {
  const int key = keyOfColumn_[c];
  if (key >= 0 && keyIsNumber_[static_cast<std::size_t>(key)]) {
    out = fromOrderedBytes(value);
    return;
  }
  if (columns_[c].op == GroupOp::TrimmedKey) value = trimmedBlanks(value);
  // A reused row's strings keep their buffers.
  if (auto* text = std::get_if<std::string>(&out)) {
    text->assign(value);
  } else {
    out = std::string(value);
  }
}

void RowGrouper::forEachGroup(const GroupFn& shape, const GroupFn& onGroup,
                              const ui::ProgressFn& progress) const {
  const std::vector<std::uint32_t> order = keyOrder();
  const std::size_t batches = (order.size() + kBatchRows - 1) / kBatchRows;
  // Batch b is shaped on lane b % kShapers; the caller takes the batches in their order.
  std::array<ShapingLane, kShapers> lanes;
  const auto shapeLane = [&](std::size_t lane) {
    ShapingLane& own = lanes[lane];
    std::exception_ptr error;
    try {
      std::vector<std::string> keys(keySources_.size());
      for (std::size_t b = lane; b < batches; b += kShapers) {
        ShapedRows rows;
        if (!own.spare.tryTake(rows)) rows.clear();
        const std::size_t first = b * kBatchRows;
        rows.resize(std::min(kBatchRows, order.size() - first));
        for (std::size_t i = 0; i < rows.size(); ++i) {
          shapeRow(order[first + i], rows[i], keys);
          if (shape) shape(rows[i]);
        }
        if (!own.shaped.put(std::move(rows))) return;
      }
    } catch (...) {
      error = std::current_exception();
    }
    own.shaped.finish(error);
  };
  std::array<std::thread, kShapers> shapers;
  for (std::size_t lane = 0; lane < kShapers; ++lane) shapers[lane] = std::thread(shapeLane, lane);
  const auto stopAll = [&] {
    for (ShapingLane& lane : lanes) {
      lane.shaped.stop();
      lane.spare.stop();
    }
    for (std::thread& s : shapers) s.join();
  };
  try {
    ShapedRows rows;
    std::int64_t taken = 0;
    const auto total = static_cast<std::int64_t>(order.size());
    for (std::size_t b = 0; b < batches; ++b) {
      ShapingLane& lane = lanes[b % kShapers];
      if (!lane.shaped.take(rows)) break;
      for (auto& row : rows) onGroup(row);
      taken += static_cast<std::int64_t>(rows.size());
      if (progress) progress(taken, total);
      lane.spare.put(std::move(rows));
    }
  } catch (...) {
    stopAll();
    throw;
  }
  stopAll();
}

}  // namespace hx::import
