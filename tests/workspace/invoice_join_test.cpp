#include "workspace/invoice_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace hx::workspace {
namespace {

using Text = std::optional<std::string>;

struct GridRow {
  Text gstin, key, number, date;
};

// Portal rows: repeated keys, blanks around keys, letter case, nulls, an empty key, and a GSTIN and
// key that run together as the texts of another pair ("G1A" + "1" against "G1" + "A1").
const std::vector<GridRow> kPortal{
    {"G1", "A1", "INV-1", "01-04-2024"},
    {"G1", "A1", "INV 1", "02-04-2024"},
    {" G1", "A1 ", "INV-1", " 01-04-2024 "},
    {"G1", "a1", "inv-1", "01-04-2024"},
    {std::nullopt, "A1", "INV-1", "01-04-2024"},
    {"G2", std::nullopt, "X", "01-01-2024"},
    {"G2", "", "", "01-01-2024"},
    {"G2", "B", "X", std::nullopt},
    {"G1A", "1", "1", "01-04-2024"},
    {"G3", "C", "C", "05-04-2024"},
    {"G4", "D", "D", "06-04-2024"},  // deleted below, so row ids have a gap
    {"G2", "B", "X", "01-01-2024"},
    {"  ", "K", " ", ""},  // blank in GSTIN, number and date: out, though its key would pair
    {"", "K", "N1", std::nullopt},
    {"G3", "C", "C2", "07-04-2024"},                   // alone, as read like the other G3/C
    {" G3", "C", "C", "05-04-2024"},                   // alone, alike only once trimmed
    {std::nullopt, std::nullopt, "N5", std::nullopt},  // alone, both null as a books row
};

// Books rows: four of key G1/A1 in no date order (one without date, two on one date), the empty
// key, rows no portal row takes, and one with a near key.
const std::vector<GridRow> kBooks{
    {"G1", "A1", "INV-1", "03-04-2024"},
    {"G1", "A1 ", "INV-1", "01-04-2024"},
    {"G1", "A1", "INV 1", std::nullopt},
    {"G4", "D", "D", "06-04-2024"},  // deleted below
    {"G2", "", "", "01-01-2024"},
    {"G2", "B", "X", "01-01-2024"},
    {std::nullopt, std::nullopt, "N0", std::nullopt},
    {"G9", "Z", "Z", "01-01-2024"},
    {"G1", "A1", "INV-1", "01-04-2024"},
    {"G1", "A", "INV-", "01-04-2024"},
    {"G2", "B", "X", "01-01-2024"},
    {"", "K", std::nullopt, " "},  // blank
    {" ", "K", "N2", std::nullopt},
    {"G9", "Z", "Z2", "02-01-2024"},  // alone, as read like the other G9/Z
    {"G9 ", "Z", "Z", "01-01-2024"},  // alone, alike only once trimmed
    {"G8", std::nullopt, "N3", std::nullopt},
    {"G8", std::nullopt, "N4", std::nullopt},  // alone, as read like the one before
};

table::SqlValue value(const Text& t) { return t ? table::SqlValue{*t} : table::SqlValue{}; }

void fill(table::WorkingSet& ws) {
  ws.exec("CREATE TABLE aTemp1 (gstin TEXT, bill1 TEXT, invno TEXT, date TEXT)");
  ws.exec("CREATE TABLE aTemp2 (to_gstin TEXT, to_bill1 TEXT, to_invno TEXT, to_date TEXT)");
  for (const GridRow& r : kPortal) {
    ws.exec("INSERT INTO aTemp1 VALUES (?, ?, ?, ?)",
            {value(r.gstin), value(r.key), value(r.number), value(r.date)});
  }
  for (const GridRow& r : kBooks) {
    ws.exec("INSERT INTO aTemp2 VALUES (?, ?, ?, ?)",
            {value(r.gstin), value(r.key), value(r.number), value(r.date)});
  }
  ws.exec("DELETE FROM aTemp1 WHERE gstin = 'G4'");
  ws.exec("DELETE FROM aTemp2 WHERE to_gstin = 'G4'");
}

using Pair = std::tuple<std::int64_t, std::int64_t, bool>;

struct Joined {
  std::vector<Pair> pairs;
  std::vector<std::int64_t> blankPortal, blankBooks;
  bool operator==(const Joined&) const = default;
};

std::vector<std::int64_t> rowids(const table::WorkingSet& ws, const std::string& sql) {
  std::vector<std::int64_t> out;
  ws.query(sql, {}, [&](const table::Row& r) {
    out.push_back(r.integer(0));
    return true;
  });
  return out;
}

// The same in SQL: the blank rows removed, then the join over an index of the books on the
// trimmed texts, date last, a pair shared when its portal row or its books row stands in another
// or, when asked, when it lacks a partner and another pair without one has the same GSTINs and
// keys (nulls alike).
Joined joinedBySql(const JoinKeys& keys) {
  table::WorkingSet ws;
  fill(ws);
  Joined out;
  const std::string portalBlank =
      " FROM aTemp1 WHERE trim(coalesce(gstin, '')) = '' AND trim(coalesce(date, '')) = '' AND "
      "trim(coalesce(invno, '')) = ''";
  const std::string booksBlank =
      " FROM aTemp2 WHERE trim(coalesce(to_gstin, '')) = '' AND trim(coalesce(to_date, '')) = '' "
      "AND trim(coalesce(to_invno, '')) = ''";
  out.blankPortal = rowids(ws, "SELECT rowid" + portalBlank);
  out.blankBooks = rowids(ws, "SELECT rowid" + booksBlank);
  ws.exec("DELETE" + portalBlank);
  ws.exec("DELETE" + booksBlank);
  const std::string k = keys.booksKey;
  ws.exec("CREATE INDEX books_by_key ON aTemp2 (trim(to_gstin), trim(" + k + "), trim(to_date))");
  std::string on =
      "trim(b.to_gstin) = trim(a.gstin) AND trim(b." + k + ") = trim(a." + keys.portalKey + ")";
  if (keys.withDate) on += " AND trim(b.to_date) = trim(a.date)";
  std::vector<std::pair<std::int64_t, std::int64_t>> rows;
  std::map<std::int64_t, int> portalCount, booksCount;
  ws.query("SELECT a.rowid, b.rowid FROM aTemp1 AS a FULL OUTER JOIN aTemp2 AS b ON " + on, {},
           [&](const table::Row& r) {
             rows.emplace_back(r.isNull(0) ? 0 : r.integer(0), r.isNull(1) ? 0 : r.integer(1));
             if (!r.isNull(0)) ++portalCount[r.integer(0)];
             if (!r.isNull(1)) ++booksCount[r.integer(1)];
             return true;
           });
  ws.exec("CREATE TABLE pairs (rec INTEGER PRIMARY KEY, portal INTEGER, books INTEGER)");
  for (const auto& [portal, books] : rows) {
    ws.exec("INSERT INTO pairs (portal, books) VALUES (nullif(?, 0), nullif(?, 0))",
            {portal, books});
  }
  std::vector<std::int64_t> aloneShared;
  if (keys.groupAlone) {
    aloneShared = rowids(
        ws,
        "WITH alone AS (SELECT p.rec, a.gstin AS g1, a.bill1 AS k1, b.to_gstin AS g2, "
        "b.to_bill1 AS k2 FROM pairs AS p LEFT JOIN aTemp1 AS a ON a.rowid = p.portal LEFT JOIN "
        "aTemp2 AS b ON b.rowid = p.books WHERE p.portal IS NULL OR p.books IS NULL) "
        "SELECT rec FROM alone AS x WHERE (SELECT count(*) FROM alone AS y WHERE y.g1 IS x.g1 "
        "AND y.k1 IS x.k1 AND y.g2 IS x.g2 AND y.k2 IS x.k2) > 1 ORDER BY rec");
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto [portal, books] = rows[i];
    const bool shared = (portal && portalCount[portal] > 1) || (books && booksCount[books] > 1) ||
                        std::binary_search(aloneShared.begin(), aloneShared.end(),
                                           static_cast<std::int64_t>(i + 1));
    out.pairs.emplace_back(portal, books, shared);
  }
  return out;
}

Joined joinedInMemory(const JoinKeys& keys) {
  table::WorkingSet ws;
  fill(ws);
  Joined out;
  const BlankRows blanks = joinPortalAndBooks(
      ws, keys, [&](const JoinedPair& p) { out.pairs.emplace_back(p.portal, p.books, p.shared); });
  out.blankPortal = blanks.portal;
  out.blankBooks = blanks.books;
  return out;
}

TEST(InvoiceJoin, GivesThePairsOfTheSqlJoinInItsOrder) {
  for (const JoinKeys& keys :
       {JoinKeys{"bill1", "to_bill1", false, true}, JoinKeys{"bill1", "to_bill1", false, false},
        JoinKeys{"bill1", "to_bill1", true, false}, JoinKeys{"invno", "to_invno", false, false},
        JoinKeys{"invno", "to_invno", true, false}}) {
    SCOPED_TRACE(keys.portalKey + (keys.withDate ? " with date" : "") +
                 (keys.groupAlone ? " grouping pairs without partner" : ""));
    const Joined sql = joinedBySql(keys);
    EXPECT_EQ(sql.blankPortal, (std::vector<std::int64_t>{13}));
    EXPECT_EQ(sql.blankBooks, (std::vector<std::int64_t>{12}));
    EXPECT_EQ(joinedInMemory(keys), sql);
  }
}

TEST(InvoiceJoin, OrdersTheBooksRowsOfAKeyByDateThenRowId) {
  std::vector<std::int64_t> booksOfFirst;
  for (const Pair& p : joinedInMemory({"bill1", "to_bill1", false}).pairs) {
    if (std::get<0>(p) == 1) booksOfFirst.push_back(std::get<1>(p));
  }
  EXPECT_EQ(booksOfFirst, (std::vector<std::int64_t>{3, 2, 9, 1}));
}

TEST(InvoiceJoin, EmptyGridsGiveNoPairs) {
  table::WorkingSet ws;
  ws.exec("CREATE TABLE aTemp1 (gstin TEXT, bill1 TEXT, invno TEXT, date TEXT)");
  ws.exec("CREATE TABLE aTemp2 (to_gstin TEXT, to_bill1 TEXT, to_invno TEXT, to_date TEXT)");
  int pairs = 0;
  joinPortalAndBooks(ws, {"bill1", "to_bill1", false}, [&](const JoinedPair&) { ++pairs; });
  EXPECT_EQ(pairs, 0);
}

}  // namespace
}  // namespace hx::workspace
