/*
 * Groups the rows of a table and inserts one row per group, in memory when the values allow it and
 * through an equivalent SQL statement otherwise. insertGroups calls Grouper::read, which scans the
 * source, and calls Grouper::write only if that succeeded. Reading inserts nothing, so a scan
 * given up midway leaves nothing to undo before the statement runs. Groups are numbered by first
 * sight, and that number leads to a group's key, first rowid and folded values alike.
 */
#include "common/table/grouped_insert.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace hx::table {
namespace {

// The takes that need a running value per group. The constructor, read() and write() go through
// them in the same column order, which is what pairs each value with its column.
bool folded(Take t) { return t == Take::Sum || t == Take::Max; }

std::string columnSql(const GroupedColumn& c) {
  // quote() throws on an empty name, so a column without a source gets "x"; the FirstRowid case
  // does not use it.
  const std::string source = WorkingSet::quote(c.source.empty() ? "x" : c.source);
  switch (c.take) {
    case Take::Key:
      return source;
    case Take::TrimmedKey:
      return "trim(" + source + ")";
    case Take::Sum:
      return "sum(" + source + ")";
    case Take::Max:
      return "max(" + source + ")";
    case Take::FirstRowid:
      return "min(rowid)";
  }
  return source;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// A statement of the connection, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    // A failed prepare leaves stmt_ null, so the throw, which skips the destructor, leaks nothing.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      throw TableError("grouped insert: " + std::string(sqlite3_errmsg(db)));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  void fail() const { throw TableError("grouped insert: " + std::string(sqlite3_errmsg(db_))); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The grouping keys of a row as one byte string whose byte order is the keys' SQL order: per key
// 0x00 for null, or 0x01, the text with 0x00 written 0x00 0xFF, and 0x00 0x00 at its end.
bool appendKey(sqlite3_stmt* stmt, int col, std::string& key) {
  const int type = sqlite3_column_type(stmt, col);
  if (type == SQLITE_NULL) {
    key.push_back('\0');
    return true;
  }
  // A number or blob key ends the fast pass: the false travels through read() to insertGroups,
  // which runs the statement.
  if (type != SQLITE_TEXT) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  const std::string_view t(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
  // "ab" becomes 01 61 62 00 00 and a null just 00, so nulls sort first. The end mark 00 00 lies
  // below an escaped zero 00 FF, so "a" sorts before "a", zero, "b".
  key.push_back('\1');
  for (std::size_t from = 0;;) {
    const std::size_t zero = t.find('\0', from);
    key.append(t.substr(from, zero == std::string_view::npos ? t.npos : zero - from));
    if (zero == std::string_view::npos) break;
    // The length is spelled out because the literal starts with a zero byte, where a plain C
    // string would end.
    key.append("\0\xFF", 2);
    from = zero + 1;
  }
  key.append("\0\0", 2);
  return true;
}

// The keys back from their byte string into `out`, one text per key; `isNull` marks the nulls.
void decodeKeys(const std::string& key, std::vector<std::string>& out, std::vector<char>& isNull) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    out[k].clear();
    isNull[k] = key[at++] == '\0';
    if (isNull[k]) continue;
    for (;;) {
      // Each text ends in 00 00, so a key built by appendKey always has a zero to find here.
      const std::size_t zero = key.find('\0', at);
      out[k].append(key, at, zero - at);
      // Skips the zero and the byte after it, which tells the two cases apart: 00 ends the text,
      // FF means a zero inside it. From 01 61 00 FF 62 00 00 this yields "a", a zero and "b".
      at = zero + 2;
      if (key[zero + 1] == '\0') break;
      out[k].push_back('\0');
    }
  }
}

// The first eight bytes of a key as a number that orders as the bytes do.
std::uint64_t prefixOf(const std::string& key) {
  // A short key is filled up with zeros on the right: 01 61 62 00 00 gives 0x0161620000000000.
  // Equal prefixes do not mean equal keys, so the sort in write() then compares the keys in full.
  std::uint64_t p = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    p = p << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return p;
}

// Removes spaces only, as SQL's one-argument trim() does; a tab stays.
std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One pass over the source; false when a value is of a kind only the statement handles.
class Grouper {
 public:
  explicit Grouper(const GroupedInsert& insert) : insert_(insert) {
    for (const auto& c : insert.columns) {
      if (folded(c.take)) folds_.push_back(c.take);
      // A source that is no key gets the position one past the last key. write() uses the position
      // as an index only for Key and TrimmedKey, so the source of those two must be among the
      // keys.
      keyOf_.push_back(static_cast<std::size_t>(
          std::find(insert.keys.begin(), insert.keys.end(), c.source) - insert.keys.begin()));
    }
  }

  bool read(sqlite3* db) {
    std::vector<std::string> cols;
    for (const auto& k : insert_.keys) cols.push_back(WorkingSet::quote(k));
    for (const auto& c : insert_.columns) {
      if (folded(c.take)) cols.push_back(WorkingSet::quote(c.source));
    }
    cols.push_back("rowid");
    // In rowid order the first row seen of a group carries its lowest rowid, so fold() can keep
    // that one as min(rowid). The result columns are the keys, then the folded columns, then the
    // rowid, and the indexes below count on that.
    Statement select(db, "SELECT " + joined(cols) + " FROM " + WorkingSet::quote(insert_.source) +
                             " ORDER BY rowid");
    sqlite3_stmt* stmt = select.get();
    const int keyCount = static_cast<int>(insert_.keys.size());
    const int foldCount = static_cast<int>(folds_.size());
    std::vector<std::int64_t> row(folds_.size());
    std::string key;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      key.clear();
      for (int k = 0; k < keyCount; ++k) {
        if (!appendKey(stmt, k, key)) return false;
      }
      for (int f = 0; f < foldCount; ++f) {
        // A null stops the pass too: SQL's sum() and max() skip nulls, while fold() knows plain
        // integers only.
        if (sqlite3_column_type(stmt, keyCount + f) != SQLITE_INTEGER) return false;
        row[static_cast<std::size_t>(f)] = sqlite3_column_int64(stmt, keyCount + f);
      }
      if (!fold(key, row, sqlite3_column_int64(stmt, keyCount + foldCount))) return false;
    }
    if (rc != SQLITE_DONE) select.fail();
    return true;
  }

  void write(sqlite3* db) const {
    std::vector<std::string> names, marks;
    for (const auto& c : insert_.columns) {
      names.push_back(WorkingSet::quote(c.target));
      marks.push_back("?");
    }
    Statement ins(db, "INSERT INTO " + WorkingSet::quote(insert_.target) + " (" + joined(names) +
                          ") VALUES (" + joined(marks) + ")");
    sqlite3_stmt* stmt = ins.get();
    // Sorted on the leading bytes first, which settle most comparisons without a look at the key.
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    order.reserve(keys_.size());
    // Only the prefix and the group number move during the sort; the keys stay where they are in
    // the map.
    for (std::size_t g = 0; g < keys_.size(); ++g) order.emplace_back(prefixOf(*keys_[g]), g);
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      // std::string compares bytes as unsigned, in line with the cast in prefixOf, so bytes above
      // 0x7F sort last in both.
      return *keys_[a.second] < *keys_[b.second];
    });
    std::vector<std::string> keys(insert_.keys.size());
    std::vector<char> isNull(insert_.keys.size());
    for (const auto& [prefix, g] : order) {
      decodeKeys(*keys_[g], keys, isNull);
      const std::int64_t* folds = &folded_[g * folds_.size()];
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      sqlite3_reset(stmt);
      int param = 0, fold = 0;
      for (const auto& c : insert_.columns) {
        // Before the increment param is the column's position from zero; after it, the one-based
        // number that the bind calls take.
        const std::size_t k = keyOf_[static_cast<std::size_t>(param++)];
        if (c.take == Take::Key || c.take == Take::TrimmedKey) {
          if (isNull[k]) {
            sqlite3_bind_null(stmt, param);
            continue;
          }
          const std::string_view text =
              c.take == Take::Key ? std::string_view(keys[k]) : trimmedBlanks(keys[k]);
          // Bound without a copy: the view points into `keys`, which stays unchanged until the
          // next group is decoded, after this row's step.
          sqlite3_bind_text(stmt, param, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        } else if (c.take == Take::FirstRowid) {
          sqlite3_bind_int64(stmt, param, firstRowid_[g]);
        } else {
          sqlite3_bind_int64(stmt, param, folds[fold++]);
        }
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) ins.fail();
    }
  }

 private:
  bool fold(const std::string& key, const std::vector<std::int64_t>& row, std::int64_t rowid) {
    // The next free number is offered and taken only if the key is new; otherwise `at` leads to
    // the group's existing number.
    auto [at, fresh] = groups_.try_emplace(key, keys_.size());
    const std::size_t g = at->second;
    const std::size_t n = folds_.size();
    if (fresh) {
      // An unordered_map keeps its elements in place when it rehashes, so a pointer to the key
      // stays valid as groups are added.
      keys_.push_back(&at->first);
      firstRowid_.push_back(rowid);
      folded_.insert(folded_.end(), row.begin(), row.end());
      return true;
    }
    std::int64_t* acc = &folded_[g * n];
    for (std::size_t f = 0; f < n; ++f) {
      // Anything not Max in folds_ is a Sum. An overflow leaves a wrapped total behind, which no
      // longer matters because false abandons the pass.
      if (folds_[f] == Take::Max) {
        acc[f] = std::max(acc[f], row[f]);
      } else if (__builtin_add_overflow(acc[f], row[f], &acc[f])) {
        return false;  // the statement reports it
      }
    }
    return true;
  }

  // Held by reference, so the insert must outlive the Grouper.
  const GroupedInsert& insert_;
  std::vector<Take> folds_;
  std::vector<std::size_t> keyOf_;  // per column, the position of its source among the keys
  std::unordered_map<std::string, std::size_t> groups_;
  std::vector<const std::string*> keys_;  // per group, in order of first sight
  std::vector<std::int64_t> firstRowid_;
  // Group g starts at g * folds_.size(): with two folded columns, group 3 has positions 6 and 7.
  std::vector<std::int64_t> folded_;  // per group, one value per folded column
};

}  // namespace

std::string GroupedInsert::sql() const {
  std::vector<std::string> names, select, keyNames;
  for (const auto& c : columns) {
    names.push_back(WorkingSet::quote(c.target));
    select.push_back(columnSql(c));
  }
  for (const auto& k : keys) keyNames.push_back(WorkingSet::quote(k));
  // Needs at least one key and one column, or the clauses come out empty. The ORDER BY fixes the
  // order of insertion, which write() reproduces by sorting.
  return "INSERT INTO " + WorkingSet::quote(target) + " (" + joined(names) + ") SELECT " +
         joined(select) + " FROM " + WorkingSet::quote(source) + " GROUP BY " + joined(keyNames) +
         " ORDER BY " + joined(keyNames);
}

void insertGroups(WorkingSet& ws, const GroupedInsert& insert) {
  Grouper grouper(insert);
  if (grouper.read(ws.handle())) {
    grouper.write(ws.handle());
  } else {
    ws.exec(insert.sql());
  }
}

}  // namespace hx::table
