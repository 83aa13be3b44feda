#include "common/table/grouped_insert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hx::table {
namespace {

// Every row of `table` in its order, each value quoted with its type.
std::vector<std::string> rowsOf(const WorkingSet& ws, const std::string& table) {
  std::vector<std::string> out;
  ws.query(
      "SELECT rowid, quote(k1) || '|' || quote(k2) || '|' || quote(t) || '|' || quote(s) || "
      "'|' || quote(m) || '|' || quote(r) FROM " +
          table + " ORDER BY rowid",
      {}, [&](const Row& r) {
        out.push_back(r.text(0) + ":" + r.text(1));
        return true;
      });
  return out;
}

const GroupedInsert kInsert{.source = "src",
                            .target = "fast",
                            .keys = {"k1", "k2"},
                            .columns = {{"r", Take::FirstRowid, {}},
                                        {"k1", Take::Key, "k1"},
                                        {"t", Take::TrimmedKey, "k2"},
                                        {"k2", Take::Key, "k2"},
                                        {"s", Take::Sum, "a"},
                                        {"m", Take::Max, "b"}}};

// The grouped rows of `values` (rows of src: k1, k2, a, b) by insertGroups and by the statement.
void expectSameAsStatement(const std::string& values) {
  WorkingSet ws;
  ws.exec("CREATE TABLE src (k1 TEXT, k2 TEXT, a NUMERIC, b NUMERIC)");
  ws.exec("INSERT INTO src VALUES " + values);
  for (const char* t : {"fast", "slow"}) {
    ws.exec(std::string("CREATE TABLE ") + t + " (r INTEGER, k1 TEXT, t TEXT, k2 TEXT, s, m)");
  }
  insertGroups(ws, kInsert);
  GroupedInsert bySql = kInsert;
  bySql.target = "slow";
  ws.exec(bySql.sql());
  EXPECT_EQ(rowsOf(ws, "fast"), rowsOf(ws, "slow")) << values;
  EXPECT_FALSE(rowsOf(ws, "fast").empty());
}

TEST(GroupedInsert, GivesWhatTheGroupingStatementGives) {
  const char* const cases[] = {
      // Byte order: nulls first, a prefix before longer texts, capitals before small letters,
      // bytes above 0x7F last; blanks count in the key and go in the trimmed copy.
      "('b', ' x ', 1, 5), ('a', 'x', 2, 7), (NULL, 'x', 3, 1), ('', 'x', 4, 2), ('b', ' x ', 5, "
      "9),"
      "('ab', 'x', 6, 3), ('A', 'x', 7, 4), ('é', 'x', 8, 8), ('a', NULL, 9, 6), ('a', 'x', -20, "
      "7)",
      // A zero byte inside a text, and texts that differ only after it.
      "(CAST(X'610062' AS TEXT), 'k', 1, 1), (CAST(X'6100' AS TEXT), 'k', 2, 2), ('a', 'k', 3, 3),"
      "(CAST(X'610062' AS TEXT), 'k', 4, 0)",
      // Values the fast pass does not fold: a real amount, a number as key, a null amount.
      "('a', 'x', 1.5, 1), ('a', 'x', 2, 3), ('b', 'y', 1, 1)",
      "(1, 'x', 1, 1), ('1', 'x', 2, 3), ('b', 'y', 1, 1)",
      "('a', 'x', NULL, 1), ('a', 'x', 2, NULL), ('b', 'y', 1, 1)",
  };
  for (const char* values : cases) expectSameAsStatement(values);
}

TEST(GroupedInsert, AnOverflowingSumFailsAsTheStatementDoes) {
  WorkingSet ws;
  ws.exec("CREATE TABLE src (k1 TEXT, k2 TEXT, a NUMERIC, b NUMERIC)");
  ws.exec("INSERT INTO src VALUES ('a', 'x', 9223372036854775807, 1), ('a', 'x', 1, 1)");
  ws.exec("CREATE TABLE fast (r INTEGER, k1 TEXT, t TEXT, k2 TEXT, s, m)");
  EXPECT_THROW(insertGroups(ws, kInsert), TableError);
  EXPECT_EQ(ws.rowCount("fast"), 0);
}

}  // namespace
}  // namespace hx::table
