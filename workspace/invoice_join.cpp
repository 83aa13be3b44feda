#include "workspace/invoice_join.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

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
  void clear() {
    bytes_.clear();
    spans_.clear();
    hashes_.clear();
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
    while (slots * 7 < 10 * static_cast<std::size_t>(list.size())) slots *= 2;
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

bool blank(const table::Row& row, int column) {
  return row.isNull(column) || trimmed(row.textView(column)).empty();
}

// The GSTIN and key column of a row (columns 1 and 2) as read, after `side`, nulls told apart, so
// rows of one side alike in them give the same bytes; rows of either side with both null give "N",
// as a pair without partner compares the two null texts of its other side too.
void appendAsRead(const table::Row& row, char side, std::string& out) {
  out.clear();
  if (row.isNull(1) && row.isNull(2)) {
    out = "N";
    return;
  }
  out += side;
  for (int i = 1; i <= 2; ++i) {
    if (row.isNull(i)) {
      out += '\0';
      continue;
    }
    const std::string_view text = row.textView(i);
    const auto length = static_cast<std::uint32_t>(text.size());
    out += '\1';
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out.append(text);
  }
}

// Whether a row's GSTIN and key column are both there and already trimmed: its join key then
// tells its texts as read.
bool readAsKeyed(const table::Row& row) {
  for (int i = 1; i <= 2; ++i) {
    if (row.isNull(i) || trimmed(row.textView(i)).size() != row.textView(i).size()) return false;
  }
  return true;
}

// Trimmed dates interned into ids 1, 2, ... (0 for null); few, so a plain hash map does.
class DateIds {
 public:
  std::uint32_t of(const table::Row& row, int column) {
    if (row.isNull(column)) return 0;
    key_.assign(trimmed(row.textView(column)));
    return ids_.try_emplace(key_, static_cast<std::uint32_t>(ids_.size() + 1)).first->second;
  }
  // The place of each id's date among all in text order, from 1; 0 stays 0.
  std::vector<std::uint32_t> ranks() const {
    std::vector<const std::pair<const std::string, std::uint32_t>*> byText;
    for (const auto& entry : ids_) byText.push_back(&entry);
    std::sort(byText.begin(), byText.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::vector<std::uint32_t> out(ids_.size() + 1, 0);
    for (std::uint32_t place = 0; place < byText.size(); ++place) {
      out[byText[place]->second] = place + 1;
    }
    return out;
  }

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::string key_;
};

// The columns each grid is read with: row id, GSTIN, key column, date, number.
std::string selectGrid(const char* table, const char* gstin, const std::string& key,
                       const char* date, const char* number) {
  return std::string("SELECT rowid, ") + gstin + ", " + table::WorkingSet::quote(key) + ", " +
         date + ", " + number + " FROM " + table + " ORDER BY rowid";
}

// Reads the rows of one grid in row-id order, handing `onRow(row, key)` each that is not blank in
// GSTIN, date and number, with its join key (nullopt when a text of it is null), and collecting
// the blank ones' row ids in `blanks`.
template <typename OnRow>
void readGrid(const table::WorkingSet& ws, const std::string& select, const JoinKeys& keys,
              std::vector<std::int64_t>& blanks, OnRow&& onRow) {
  std::string key;
  const int parts = keys.withDate ? 3 : 2;
  ws.query(select, {}, [&](const table::Row& r) {
    if (blank(r, 1) && blank(r, 3) && blank(r, 4)) {
      blanks.push_back(r.integer(0));
    } else {
      onRow(r, joinKey(r, parts, key));
    }
    return true;
  });
}

// The books grid, keyed: its rows in row-id order and the rows of each key in join order.
struct Books {
  std::vector<std::int64_t> rowid;
  KeyList keys;
  // With `groupAlone`: the texts as read of the rows whose join key does not tell them, and the
  // place of each row's among them (kNone where the join key tells them).
  KeyList asRead;
  std::vector<std::uint32_t> asReadAt;
  std::vector<std::uint32_t> start;  // byKey[start[k] .. start[k + 1]) are the rows of key k,
  std::vector<std::uint32_t> byKey;  // ordered by trimmed date (null first) and row id
};

// Gathers the rows of each key, keeping row-id order, then orders those of a key by date rank, as
// an index on (GSTIN, key, date) hands them out; without ranks the date is part of the key.
void gatherByKey(Books& books, const KeyIndex& index, const std::vector<std::uint32_t>& rank) {
  books.start.assign(index.count() + 1, 0);
  for (std::uint32_t k : index.ids()) {
    if (k != kNone) ++books.start[k + 1];
  }
  std::partial_sum(books.start.begin(), books.start.end(), books.start.begin());
  std::vector<std::uint32_t> next(books.start.begin(), books.start.end() - 1);
  books.byKey.resize(books.start.back());
  for (std::uint32_t row = 0; row < index.ids().size(); ++row) {
    if (index.ids()[row] != kNone) books.byKey[next[index.ids()[row]]++] = row;
  }
  if (rank.empty()) return;
  for (std::uint32_t k = 0; k < index.count(); ++k) {
    if (books.start[k + 1] - books.start[k] < 2) continue;
    std::stable_sort(books.byKey.begin() + books.start[k], books.byKey.begin() + books.start[k + 1],
                     [&](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; });
  }
}

// The portal rows found so far, each with the books rows of its key, in join order.
class PortalPairs {
 public:
  explicit PortalPairs(const Books& books) : books_(books), taken_(books.rowid.size(), 0) {}

  // Pairs the rows of `batch` (their keys in `keys`, their texts as read in `asRead` when pairs
  // without partner are grouped) through `index`.
  void add(const std::vector<std::int64_t>& batch, const KeyList& keys, const KeyList& asRead,
           const KeyIndex& index) {
    const std::vector<std::uint32_t> found = index.lookUp(keys);
    for (std::size_t p = 0; p < batch.size(); ++p) {
      const std::uint32_t k = found[p];
      if (k == kNone) {
        if (asRead.size() > p) alone_.add(asRead.key(static_cast<std::uint32_t>(p)));
        append(batch[p], kNone, false);
        continue;
      }
      const bool several = books_.start[k + 1] - books_.start[k] > 1;
      for (std::uint32_t at = books_.start[k]; at < books_.start[k + 1]; ++at) {
        append(batch[p], books_.byKey[at], several);
        ++taken_[books_.byKey[at]];
      }
    }
  }

  // Hands out every pair, then the books rows no portal row took; with `groupAlone`, pairs
  // without partner alike as read are shared.
  void emit(bool groupAlone, const std::function<void(const JoinedPair&)>& onPair) {
    std::vector<bool> aloneShared;
    if (groupAlone) aloneShared = groupWithoutPartner();
    std::size_t alone = 0;
    for (std::size_t i = 0; i < portal_.size(); ++i) {
      const std::uint32_t b = booksAt_[i] & ~kSeveral;
      if (b == kAlone) {
        const bool shared = groupAlone && aloneShared[alone++];
        onPair({portal_[i], 0, shared});
      } else {
        onPair({portal_[i], books_.rowid[b], (booksAt_[i] & kSeveral) != 0 || taken_[b] > 1});
      }
    }
    for (std::size_t b = 0; b < books_.rowid.size(); ++b) {
      if (taken_[b] != 0) continue;
      const bool shared = groupAlone && aloneShared[alone++];
      onPair({0, books_.rowid[b], shared});
    }
  }

 private:
  static constexpr std::uint32_t kSeveral = 0x80000000u;  // the portal row has several partners
  static constexpr std::uint32_t kAlone = ~kSeveral;      // the portal row has no partner

  void append(std::int64_t portal, std::uint32_t books, bool several) {
    portal_.push_back(portal);
    booksAt_.push_back((books == kNone ? kAlone : books) | (several ? kSeveral : 0));
  }

  // Of the pairs without partner (portal rows, then books rows, in emit order), those whose texts
  // as read another one shares.
  std::vector<bool> groupWithoutPartner() {
    std::string key;
    for (std::uint32_t b = 0; b < books_.rowid.size(); ++b) {
      if (taken_[b] != 0) continue;
      if (books_.asReadAt[b] != kNone) {
        alone_.add(books_.asRead.key(books_.asReadAt[b]));
        continue;
      }
      key.assign("B");  // the join key of the row, a form no row with blanks or nulls takes
      key.append(books_.keys.key(b));
      alone_.add(key);
    }
    const KeyIndex index(alone_);
    std::vector<std::uint32_t> count(index.count(), 0);
    for (std::uint32_t id : index.ids()) ++count[id];
    std::vector<bool> out;
    out.reserve(index.ids().size());
    for (std::uint32_t id : index.ids()) out.push_back(count[id] > 1);
    return out;
  }

  const Books& books_;
  std::vector<std::uint32_t> taken_;  // portal rows each books row pairs with
  std::vector<std::int64_t> portal_;
  std::vector<std::uint32_t> booksAt_;  // books row of each pair (kNone without), kSeveral flag
  KeyList alone_;                       // texts as read of the pairs without partner, in emit order
};

}  // namespace

BlankRows joinPortalAndBooks(const table::WorkingSet& ws, const JoinKeys& keys,
                             const std::function<void(const JoinedPair&)>& onPair) {
  BlankRows blanks;
  Books books;
  DateIds dates;
  std::vector<std::uint32_t> dateOf;
  std::string asRead;
  readGrid(ws, selectGrid("aTemp2", "to_gstin", keys.booksKey, "to_date", "to_invno"), keys,
           blanks.books, [&](const table::Row& r, std::optional<std::string_view> key) {
             books.rowid.push_back(r.integer(0));
             books.keys.add(key);
             if (!keys.withDate) dateOf.push_back(dates.of(r, 3));
             if (!keys.groupAlone) return;
             if (readAsKeyed(r)) {
               books.asReadAt.push_back(kNone);
               return;
             }
             appendAsRead(r, 'b', asRead);
             books.asReadAt.push_back(books.asRead.size());
             books.asRead.add(asRead);
           });
  if (books.rowid.size() >= kNone / 2) throw table::TableError("too many books rows to join");
  const KeyIndex index(books.keys);
  std::vector<std::uint32_t> rank;
  if (!keys.withDate) {
    const std::vector<std::uint32_t> rankOfId = dates.ranks();
    rank.reserve(dateOf.size());
    for (std::uint32_t id : dateOf) rank.push_back(rankOfId[id]);
  }
  gatherByKey(books, index, rank);

  // The portal rows are looked up a batch at a time, so their keys need no room of their own.
  constexpr std::size_t kBatch = 4096;
  PortalPairs pairs(books);
  std::vector<std::int64_t> batch;
  KeyList batchKeys, batchAsRead;
  const auto pairBatch = [&] {
    pairs.add(batch, batchKeys, batchAsRead, index);
    batch.clear();
    batchKeys.clear();
    batchAsRead.clear();
  };
  readGrid(ws, selectGrid("aTemp1", "gstin", keys.portalKey, "date", "invno"), keys, blanks.portal,
           [&](const table::Row& r, std::optional<std::string_view> key) {
             batch.push_back(r.integer(0));
             batchKeys.add(key);
             if (keys.groupAlone) {
               appendAsRead(r, 'p', asRead);
               batchAsRead.add(asRead);
             }
             if (batch.size() == kBatch) pairBatch();
           });
  pairBatch();
  pairs.emit(keys.groupAlone, onPair);
  return blanks;
}

}  // namespace hx::workspace
