// The grouper must give exactly what SQLite's GROUP BY ... ORDER BY gives over the same rows.

#include "common/import/row_grouper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx::import {
namespace {

using table::Field;
using table::SqlValue;

// Number fields with two decimals are stored as whole hundredths, so "1.50" is held as 150.
// Expected values and sums further down are in that unit.
const std::vector<Field> kRaw{Field::text("k1", 4), Field::text("k2", 6), Field::text("other", 5),
                              Field::number("v", 15, 2), Field::number("a", 15, 2)};

// Values are compared as typed SqlValues, so an integer on one side and the same digits as text on
// the other would not match.
struct Grouped {
  std::vector<std::vector<SqlValue>> rows;
  std::vector<std::int64_t> totals;
};

// The rows into a raw table and through the grouper side by side.
Grouped bothWays(table::WorkingSet& ws, const std::vector<std::vector<std::string>>& lines) {
  ws.createTable("raw", kRaw);
  // The keys are listed k2 first, which sets the sort order, while the output columns put k1
  // first. The two orders are independent, and the SELECT in bySql must mirror both.
  RowGrouper grouper(kRaw, {"k2", "k1"},
                     {{GroupOp::FirstRow, {}},
                      {GroupOp::Key, "k1"},
                      {GroupOp::Key, "k2"},
                      {GroupOp::Max, "v"},
                      {GroupOp::Sum, "a"}},
                     {"a", "v"});
  table::WorkingSet::Inserter inserter(ws, "raw");
  for (const auto& line : lines) {
    RowGrouper::Row row = line;
    // The inserter reads the row before the grouper takes it by move. The other way round, the
    // table would be filled from a moved-from row.
    inserter.addTexts(row);
    grouper.add(std::move(row));
  }
  // Both sides are finished before any result is read: the inserter so the table holds the rows
  // for the SQL side, the grouper so its groups are ready to hand out.
  inserter.finish();
  grouper.finish();
  Grouped out;
  grouper.forEachGroup({}, [&](std::vector<SqlValue>& row) { out.rows.push_back(row); });
  // Totals are indexed by their place in the constructor's last list, so 0 is a and 1 is v. The
  // second query in bySql selects its sums in the same order.
  out.totals = {grouper.total(0), grouper.total(1)};
  EXPECT_EQ(grouper.rows(), static_cast<std::int64_t>(lines.size()));
  return out;
}

Grouped bySql(const table::WorkingSet& ws) {
  Grouped out;
  // The columns match the grouper's ops one for one; min(rowid) is the counterpart of FirstRow,
  // the position at which a group was first seen.
  ws.query("SELECT min(rowid), k1, k2, max(v), sum(a) FROM raw GROUP BY k2, k1 ORDER BY k2, k1", {},
           [&](const table::Row& r) {
             std::vector<SqlValue> row;
             for (int i = 0; i < 5; ++i) row.push_back(r.value(i));
             out.rows.push_back(row);
             return true;
           });
  // SQLite's sum over no rows is NULL, so coalesce turns it into the 0 that an integer total can
  // be compared with.
  ws.query("SELECT coalesce(sum(a), 0), coalesce(sum(v), 0) FROM raw", {},
           [&](const table::Row& r) {
             out.totals = {r.integer(0), r.integer(1)};
             return false;
           });
  return out;
}

TEST(RowGrouper, GivesWhatGroupByAndOrderByGive) {
  // Prefixes and lengths ("A" < "A " cut < "AB"), bytes above 0x7F, texts cut to their widths
  // (two keys equal only once cut), zero bytes, negative amounts, equal maxima and empty keys.
  const std::vector<std::vector<std::string>> lines{
      {"AB", "x", "p", "10", "1.50"},
      {"A", "x", "q", "12", "-2"},
      {"A", "x", "r", "12", "3.25"},
      {"ABCDE", "x", "s", "1", "1"},
      {"ABCDZ", "x", "t", "2", "1"},
      {"\xC3\xA9", "y", "u", "0", "0.01"},
      {"z", "", "v", "-5", "7"},
      {"", "", "w", "3", "-7.125"},
      {"A", "x", "r", "11.999", "100000"},
      {"A", "xx", "a", "4", "4"},
      {"\xC3\xA9t\xC3\xA9", "y", "b", "9", "9"},
      {"AB", "x", "c", "10.004", "2"},
      {"A", "x  ", "d", "13", "1"},
      {"ABCD", "x", "e", "3", "3"},
      {std::string("A\0Z", 3), "x", "f", "1", "1"},
      {std::string("A\0", 2), "x", "g", "1", "1"},
      {"A", std::string("x\0", 2), "h", "1", "1"},
  };
  table::WorkingSet ws;
  const Grouped grouped = bothWays(ws, lines);
  const Grouped sql = bySql(ws);
  EXPECT_EQ(grouped.rows, sql.rows);
  EXPECT_EQ(grouped.totals, sql.totals);
  // A fixed count besides the comparison, so that two equally empty or equally wrong results
  // cannot pass.
  EXPECT_EQ(grouped.rows.size(), 11u);
}

TEST(RowGrouper, NumberAndLogicalKeysTrimmedKeysAndConstantsAsSqlGivesThem) {
  // Rates group and sort by value (negative, zero, fractions, beyond one byte); a logical key by
  // its stored 0/1; the trimmed key is trim() of the text as stored.
  const std::vector<Field> raw{Field::text("k", 8), Field::number("rate", 5, 2),
                               Field::logical("flag"), Field::number("a", 15, 2)};
  const std::vector<std::vector<std::string>> lines{
      {" b ", "18", "T", "1"}, {" b ", "5", "F", "2"},     {" b", "18", "y", "3"},
      {"a", "-3", "", "4"},    {"a", "0", ".T.", "5"},     {"a", "300", "N", "6"},
      {"a", "2.5", "T", "7"},  {"a", "-300", "TRUE", "8"}, {"a", "2.50", "t", "9"},
      {"", "0", "", "10"},     {"a", "65536", "F", "11"},  {"a", "256", "F", "12"},
  };
  table::WorkingSet ws;
  ws.createTable("raw", raw);
  // TrimmedKey changes just the value given out. Grouping and sorting still use k as stored, as in
  // the SQL below, which selects trim(k) but groups by k. Two groups may therefore show the same
  // trimmed text.
  RowGrouper grouper(raw, {"k", "rate", "flag"},
                     {{GroupOp::TrimmedKey, "k"},
                      {GroupOp::Key, "rate"},
                      {GroupOp::Key, "flag"},
                      {GroupOp::Blank, {}},
                      {GroupOp::Zero, {}},
                      {GroupOp::Sum, "a"}});
  table::WorkingSet::Inserter inserter(ws, "raw");
  for (const auto& line : lines) {
    RowGrouper::Row row = line;
    inserter.addTexts(row);
    grouper.add(std::move(row));
  }
  inserter.finish();
  grouper.finish();
  std::vector<std::vector<SqlValue>> grouped, sql;
  grouper.forEachGroup({}, [&](std::vector<SqlValue>& row) { grouped.push_back(row); });
  ws.query(
      "SELECT trim(k), rate, flag, '', 0, sum(a) FROM raw GROUP BY k, rate, flag "
      "ORDER BY k, rate, flag",
      {}, [&](const table::Row& r) {
        std::vector<SqlValue> row;
        for (int i = 0; i < 6; ++i) row.push_back(r.value(i));
        sql.push_back(row);
        return true;
      });
  EXPECT_EQ(grouped, sql);
  // Rates written differently must meet in one group: "2.5" with "T" and "2.50" with "t" are both
  // 250 and 1, and their amounts give 7 + 9 = 16.00.
  EXPECT_EQ(grouped.size(), 10u);
}

TEST(RowGrouper, WidestValueNullAndLeadingKeyOrderAsSqlGivesThem) {
  // The second key does not order: groups of one k1 stand as their first rows came.
  const std::vector<std::vector<std::string>> lines{
      {"B", "z", "", "-5", "0"}, {"A", "y", "", "3", "0"},  {"B", "a", "", "4", "0"},
      {"B", "z", "", "5", "0"},  {"A", "b", "", "-7", "0"}, {"A", "y", "", "-2", "0"},
      {"A", "b", "", "6", "0"},  {"B", "a", "", "-4", "0"}, {"A", "c", "", "0", "0"},
  };
  table::WorkingSet ws;
  ws.createTable("raw", kRaw);
  RowGrouper grouper(
      kRaw, {"k1", "k2"},
      {{GroupOp::Key, "k1"}, {GroupOp::Key, "k2"}, {GroupOp::Widest, "v"}, {GroupOp::Null, {}}});
  grouper.orderByLeadingKeys(1);
  table::WorkingSet::Inserter inserter(ws, "raw");
  for (const auto& line : lines) {
    RowGrouper::Row row = line;
    inserter.addTexts(row);
    grouper.add(std::move(row));
  }
  inserter.finish();
  grouper.finish();
  std::vector<std::vector<SqlValue>> grouped, sql;
  grouper.forEachGroup({}, [&](std::vector<SqlValue>& row) { grouped.push_back(row); });
  // Widest picks the value furthest from zero with its sign kept. The >= settles a tie for the
  // positive side: B with z holds -5 and 5 and gives 500. Ordering by min(rowid) is the SQL form
  // of first-row order.
  ws.query(
      "SELECT k1, k2, CASE WHEN max(v) >= -min(v) THEN max(v) ELSE min(v) END, NULL "
      "FROM raw GROUP BY k1, k2 ORDER BY k1, min(rowid)",
      {}, [&](const table::Row& r) {
        std::vector<SqlValue> row;
        for (int i = 0; i < 4; ++i) row.push_back(r.value(i));
        sql.push_back(row);
        return true;
      });
  EXPECT_EQ(grouped, sql);
  ASSERT_EQ(grouped.size(), 5u);
  EXPECT_EQ(grouped[0][1], SqlValue(std::string("y")));    // A's groups by their first rows
  EXPECT_EQ(grouped[0][2], SqlValue(std::int64_t{300}));   // 3 against -2
  EXPECT_EQ(grouped[1][2], SqlValue(std::int64_t{-700}));  // -7 against 6
}

TEST(RowGrouper, ManyGroupsSortOnSeveralThreadsAsOne) {
  std::vector<std::vector<std::string>> lines;
  for (int i = 0; i < 250000; ++i) {
    // 7919 shares no factor with 210000, so the first 210000 values of i visit each key once in
    // scattered order and the last 40000 meet a key again. That leaves 210000 groups to sort.
    const int k = (i * 7919) % 210000;  // some keys twice, in no order
    lines.push_back({std::to_string(k % 97), std::to_string(k), "", std::to_string(i % 13),
                     std::to_string(i % 5)});
  }
  table::WorkingSet ws;
  const Grouped grouped = bothWays(ws, lines);
  EXPECT_EQ(grouped.rows, bySql(ws).rows);
}

TEST(RowGrouper, SumBeyondTheIntegersFailsAsSqlDoes) {
  table::WorkingSet ws;
  ws.createTable("raw", kRaw);
  RowGrouper grouper(kRaw, {"k1"}, {{GroupOp::Key, "k1"}, {GroupOp::Sum, "a"}});
  table::WorkingSet::Inserter inserter(ws, "raw");
  // One amount is stored as about 10^17 hundredths, and a 64-bit integer ends near 9.22 x 10^18,
  // so the sum overflows at the 93rd row. A hundred rows are past the limit on both sides.
  for (int i = 0; i < 100; ++i) {
    RowGrouper::Row row{"A", "", "", "0", "999999999999999"};
    inserter.addTexts(row);
    grouper.add(std::move(row));
  }
  inserter.finish();
  EXPECT_THROW(ws.exec("SELECT sum(a) FROM raw"), table::TableError);
  // The overflow surfaces from finish, not from the add calls before it, so a caller must be ready
  // for the error there.
  EXPECT_THROW(grouper.finish(), table::TableError);
}

TEST(RowGrouper, ShapesOnItsThreadAndStopsOnAnErrorOfEitherSide) {
  RowGrouper grouper(kRaw, {"k2"}, {{GroupOp::Key, "k2"}, {GroupOp::Sum, "v"}});
  // The keys run from 100000 to 119999, six characters that just fit k2, so none is cut and 20000
  // separate groups result.
  for (int i = 0; i < 20000; ++i) grouper.add({"", std::to_string(100000 + i), "", "1", "0"});
  grouper.finish();
  std::int64_t seen = 0;
  // The first callback may change a row before the second receives it. A sum of 7 x 20000 shows
  // that each group was shaped before being handed on.
  grouper.forEachGroup([](std::vector<SqlValue>& row) { row[1] = std::int64_t{7}; },
                       [&](std::vector<SqlValue>& row) { seen += std::get<std::int64_t>(row[1]); });
  EXPECT_EQ(seen, 7 * 20000);
  int taken = 0;
  EXPECT_THROW(grouper.forEachGroup({},
                                    [&](std::vector<SqlValue>&) {
                                      if (++taken == 3000) throw table::TableError("full");
                                    }),
               table::TableError);
  // The shaping callback can run on another thread, so its count is atomic, while the receiving
  // side makes do with a plain int. The same grouper is walked again after a failed pass, and the
  // walk must get as far as 15000 rows for this error to occur.
  std::atomic<int> shaped = 0;
  EXPECT_THROW(grouper.forEachGroup(
                   [&](std::vector<SqlValue>&) {
                     if (++shaped == 15000) throw table::TableError("bad");
                   },
                   [](std::vector<SqlValue>&) {}),
               table::TableError);
}

TEST(RowGrouper, GoesWithoutFinishing) {
  // A read that fails midway drops its grouper with rows still queued.
  RowGrouper grouper(kRaw, {"k1"}, {{GroupOp::Key, "k1"}});
  // Nothing is asserted: the test passes if the destructor returns with finish never called,
  // neither hanging on the queued rows nor throwing.
  for (int i = 0; i < 5000; ++i) grouper.add({std::to_string(i), "", "", "0", "0"});
}

}  // namespace
}  // namespace hx::import
