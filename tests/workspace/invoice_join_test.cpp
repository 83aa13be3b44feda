#include "workspace/invoice_join.h"

#include <gtest/gtest.h>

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
    {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"G9", "Z", "Z", "01-01-2024"},
    {"G1", "A1", "INV-1", "01-04-2024"},
    {"G1", "A", "INV-", "01-04-2024"},
    {"G2", "B", "X", "01-01-2024"},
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

// The same join as SQL over an index of the books on the trimmed texts, date last, with a pair
// shared when its portal row or its books row stands in another pair.
std::vector<Pair> joinedBySql(table::WorkingSet& ws, const JoinKeys& keys) {
  const std::string k = keys.booksKey;
  ws.exec("CREATE INDEX IF NOT EXISTS books_by_" + k + " ON aTemp2 (trim(to_gstin), trim(" + k +
          "), trim(to_date))");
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
  std::vector<Pair> out;
  for (const auto& [portal, books] : rows) {
    const bool shared = (portal && portalCount[portal] > 1) || (books && booksCount[books] > 1);
    out.emplace_back(portal, books, shared);
  }
  return out;
}

std::vector<Pair> joinedInMemory(const table::WorkingSet& ws, const JoinKeys& keys) {
  std::vector<Pair> out;
  for (const JoinedPair& p : joinPortalAndBooks(ws, keys)) {
    out.emplace_back(p.portal, p.books, p.shared);
  }
  return out;
}

TEST(InvoiceJoin, GivesThePairsOfTheSqlJoinInItsOrder) {
  table::WorkingSet ws;
  fill(ws);
  for (const JoinKeys& keys :
       {JoinKeys{"bill1", "to_bill1", false}, JoinKeys{"bill1", "to_bill1", true},
        JoinKeys{"invno", "to_invno", false}, JoinKeys{"invno", "to_invno", true}}) {
    SCOPED_TRACE(keys.portalKey + (keys.withDate ? " with date" : ""));
    EXPECT_EQ(joinedInMemory(ws, keys), joinedBySql(ws, keys));
  }
}

TEST(InvoiceJoin, OrdersTheBooksRowsOfAKeyByDateThenRowId) {
  table::WorkingSet ws;
  fill(ws);
  std::vector<std::int64_t> booksOfFirst;
  for (const JoinedPair& p : joinPortalAndBooks(ws, {"bill1", "to_bill1", false})) {
    if (p.portal == 1) booksOfFirst.push_back(p.books);
  }
  EXPECT_EQ(booksOfFirst, (std::vector<std::int64_t>{3, 2, 9, 1}));
}

TEST(InvoiceJoin, EmptyGridsGiveNoPairs) {
  table::WorkingSet ws;
  ws.exec("CREATE TABLE aTemp1 (gstin TEXT, bill1 TEXT, invno TEXT, date TEXT)");
  ws.exec("CREATE TABLE aTemp2 (to_gstin TEXT, to_bill1 TEXT, to_invno TEXT, to_date TEXT)");
  EXPECT_TRUE(joinPortalAndBooks(ws, {"bill1", "to_bill1", false}).empty());
}

}  // namespace
}  // namespace hx::workspace
