#include "workspace/invoice_join.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

namespace hx::workspace {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// The keys of many rows in one buffer: each row's key bytes and hash, or no key.
class KeyList {
 public:
  void add(std::optional<std::string_view> key) {
    if (!key) {
      spans_.push_back({0, kNone});
      hashes_.push_back(0);
      return;
    }
    if (bytes_.size() + key->size() >= kNone) throw table::TableError("join keys too long");
    spans_.push_back(
        {static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(key->size())});
    hashes_.push_back(static_cast<std::uint32_t>(std::hash<std::string_view>{}(*key)));
    bytes_.append(*key);
  }
  std::uint32_t size() const { return static_cast<std::uint32_t>(spans_.size()); }
  bool has(std::uint32_t row) const { return spans_[row].length != kNone; }
  std::uint32_t hash(std::uint32_t row) const { return hashes_[row]; }
  std::uint32_t offset(std::uint32_t row) const { return spans_[row].offset; }
  std::string_view key(std::uint32_t row) const {
    return std::string_view(bytes_).substr(spans_[row].offset, spans_[row].length);
  }
  const char* at(std::uint32_t offset) const { return bytes_.data() + offset; }

 private:
  struct Span {
    std::uint32_t offset, length;  // length kNone: no key
  };
  std::string bytes_;
  std::vector<Span> spans_;
  std::vector<std::uint32_t> hashes_;
};

// The distinct keys of a KeyList, numbered 0, 1, 2, ... in the order they first come, in an open
// addressing table. A slot holds what a probe compares (hash, the key's place in the list's
// buffer), so a probe touches one slot and one key. Rows are probed a few rows after their slot and
// key were asked for, so the probes do not wait on memory one by one.
class KeyIndex {
 public:
  explicit KeyIndex(const KeyList& list) : list_(list) {
    std::size_t slots = 1024;
    while (slots < 2 * static_cast<std::size_t>(list.size())) slots *= 2;
    slots_.assign(slots, Slot{});
    mask_ = slots - 1;
    ids_.resize(list.size(), kNone);
    probeAll(slots_, mask_, list, list, [&](std::uint32_t row, Slot& slot) {
      if (slot.length == kNone) {
        slot = {list.hash(row), count_++, list.offset(row),
                static_cast<std::uint32_t>(list.key(row).size())};
      }
      ids_[row] = slot.id;
    });
  }

  std::uint32_t count() const { return count_; }
  // The key id of each row of the list, kNone for a row without key.
  const std::vector<std::uint32_t>& ids() const { return ids_; }

  // The key id of each row of `other`, kNone where it has no key or one this list lacks.
  std::vector<std::uint32_t> lookUp(const KeyList& other) const {
    std::vector<std::uint32_t> out(other.size(), kNone);
    probeAll(slots_, mask_, list_, other, [&](std::uint32_t row, const Slot& slot) {
      if (slot.length != kNone) out[row] = slot.id;
    });
    return out;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0, id = kNone, offset = 0;
    std::uint32_t length = kNone;  // kNone: free
  };

  // Calls `onSlot(row, slot)` for each row of `rows` with a key: `slot` holds that key (its bytes
  // in `stored`), or is the free slot where it would go.
  template <typename Slots, typename OnSlot>
  static void probeAll(Slots& slots, std::size_t mask, const KeyList& stored, const KeyList& rows,
                       OnSlot&& onSlot) {
    constexpr std::uint32_t kAhead = 16;
    const std::uint32_t n = rows.size();
    for (std::uint32_t row = 0; row < n; ++row) {
      if (row + kAhead < n && rows.has(row + kAhead)) {
        __builtin_prefetch(&slots[rows.hash(row + kAhead) & mask]);
      }
      if (row + kAhead / 2 < n && rows.has(row + kAhead / 2)) {
        const Slot& s = slots[rows.hash(row + kAhead / 2) & mask];
        if (s.length != kNone) __builtin_prefetch(stored.at(s.offset));
      }
      if (!rows.has(row)) continue;
      const std::uint32_t h = rows.hash(row);
      const std::string_view key = rows.key(row);
      std::size_t at = h & mask;
      while (slots[at].length != kNone &&
             !(slots[at].hash == h && slots[at].length == key.size() &&
               std::string_view(stored.at(slots[at].offset), key.size()) == key)) {
        at = (at + 1) & mask;
      }
      onSlot(row, slots[at]);
    }
  }

  const KeyList& list_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> ids_;
  std::size_t mask_ = 0;
  std::uint32_t count_ = 0;
};

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The join key of a row (columns 1.. of `row`: GSTIN, key column and, when asked, date) into
// `key`, each trimmed text after its length so no two lists of texts give the same key; nullopt
// when one of them is null.
std::optional<std::string_view> joinKey(const table::Row& row, int parts, std::string& key) {
  key.clear();
  for (int i = 1; i <= parts; ++i) {
    if (row.isNull(i)) return std::nullopt;
    const std::string_view part = trimmed(row.textView(i));
    const auto length = static_cast<std::uint32_t>(part.size());
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(part);
  }
  return key;
}

// The rows of one grid in row-id order: row ids, join keys and (books only) trimmed dates.
struct GridKeys {
  std::vector<std::int64_t> rowid;
  KeyList keys;
  KeyList dates;
};

GridKeys readKeys(const table::WorkingSet& ws, const std::string& select, const JoinKeys& keys,
                  bool withDates) {
  GridKeys grid;
  std::string key;
  const int parts = keys.withDate ? 3 : 2;
  ws.query(select, {}, [&](const table::Row& r) {
    grid.rowid.push_back(r.integer(0));
    grid.keys.add(joinKey(r, parts, key));
    if (withDates) {
      grid.dates.add(r.isNull(3) ? std::nullopt
                                 : std::optional<std::string_view>(trimmed(r.textView(3))));
    }
    return true;
  });
  return grid;
}

// The place of each row's trimmed date among all dates, from 1; 0 for a null date.
std::vector<std::uint32_t> dateRanks(const KeyList& dates) {
  const KeyIndex index(dates);
  std::vector<std::uint32_t> firstRow(index.count());
  for (std::uint32_t row = dates.size(); row-- > 0;) {
    if (index.ids()[row] != kNone) firstRow[index.ids()[row]] = row;
  }
  std::vector<std::uint32_t> order(index.count());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return dates.key(firstRow[a]) < dates.key(firstRow[b]);
  });
  std::vector<std::uint32_t> rankOfId(index.count());
  for (std::uint32_t place = 0; place < order.size(); ++place) rankOfId[order[place]] = place + 1;
  std::vector<std::uint32_t> ranks(dates.size(), 0);
  for (std::uint32_t row = 0; row < dates.size(); ++row) {
    if (index.ids()[row] != kNone) ranks[row] = rankOfId[index.ids()[row]];
  }
  return ranks;
}

// The books rows of each key in join order: byKey[start[k] .. start[k + 1]) are the rows of key k,
// ordered by trimmed date (null first) and row id, as an index on (GSTIN, key, date) hands them
// out.
struct RowsByKey {
  std::vector<std::uint32_t> start;
  std::vector<std::uint32_t> byKey;
};

RowsByKey gatherByKey(const KeyIndex& index, const std::vector<std::uint32_t>& dateRank) {
  RowsByKey out;
  out.start.assign(index.count() + 1, 0);
  for (std::uint32_t k : index.ids()) {
    if (k != kNone) ++out.start[k + 1];
  }
  std::partial_sum(out.start.begin(), out.start.end(), out.start.begin());
  std::vector<std::uint32_t> next(out.start.begin(), out.start.end() - 1);
  out.byKey.resize(out.start.back());
  for (std::uint32_t row = 0; row < index.ids().size(); ++row) {
    if (index.ids()[row] != kNone) out.byKey[next[index.ids()[row]]++] = row;
  }
  if (dateRank.empty()) return out;  // the date is part of the key
  for (std::uint32_t k = 0; k < index.count(); ++k) {
    if (out.start[k + 1] - out.start[k] < 2) continue;
    std::stable_sort(out.byKey.begin() + out.start[k], out.byKey.begin() + out.start[k + 1],
                     [&](std::uint32_t a, std::uint32_t b) { return dateRank[a] < dateRank[b]; });
  }
  return out;
}

}  // namespace

std::vector<JoinedPair> joinPortalAndBooks(const table::WorkingSet& ws, const JoinKeys& keys) {
  const GridKeys books =
      readKeys(ws,
               "SELECT rowid, to_gstin, " + table::WorkingSet::quote(keys.booksKey) +
                   ", to_date FROM aTemp2 ORDER BY rowid",
               keys, !keys.withDate);
  const KeyIndex index(books.keys);
  const RowsByKey rows =
      gatherByKey(index, keys.withDate ? std::vector<std::uint32_t>{} : dateRanks(books.dates));
  const GridKeys portal =
      readKeys(ws,
               "SELECT rowid, gstin, " + table::WorkingSet::quote(keys.portalKey) +
                   ", date FROM aTemp1 ORDER BY rowid",
               keys, false);
  const std::vector<std::uint32_t> keyOfPortal = index.lookUp(portal.keys);

  std::vector<std::uint32_t> taken(books.rowid.size(), 0);  // portal rows each books row pairs with
  std::vector<JoinedPair> pairs;
  std::vector<std::uint32_t> booksOf;  // the books row of each pair, or kNone
  pairs.reserve(std::max(portal.rowid.size(), books.rowid.size()));
  booksOf.reserve(pairs.capacity());
  for (std::size_t p = 0; p < portal.rowid.size(); ++p) {
    const std::uint32_t k = keyOfPortal[p];
    if (k == kNone) {
      pairs.push_back({portal.rowid[p], 0, false});
      booksOf.push_back(kNone);
      continue;
    }
    const bool several = rows.start[k + 1] - rows.start[k] > 1;
    for (std::uint32_t at = rows.start[k]; at < rows.start[k + 1]; ++at) {
      const std::uint32_t b = rows.byKey[at];
      pairs.push_back({portal.rowid[p], books.rowid[b], several});
      booksOf.push_back(b);
      ++taken[b];
    }
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (booksOf[i] != kNone && taken[booksOf[i]] > 1) pairs[i].shared = true;
  }
  for (std::size_t b = 0; b < books.rowid.size(); ++b) {
    if (taken[b] == 0) pairs.push_back({0, books.rowid[b], false});
  }
  return pairs;
}

}  // namespace hx::workspace
