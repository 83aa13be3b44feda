/*
 * Exercises WorkingSet, a store of SQLite tables, through typed inserts, raw SQL, transactions and
 * a side database. Tables made by createTable carry a field list that cuts, trims and converts
 * values; tables made by raw SQL take values as they are unless describe supplies a list.
 * Transactions and inserters undo their work when they go out of scope unfinished, which is why
 * many tests put them in a block of their own. The disk-full test also changes the process
 * environment, through TmpdirScope.
 */
#include "common/table/working_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace hx::table {
namespace {

// Returns the first column of each row. A null becomes "<null>", so that a test can tell it from
// an empty text.
std::vector<std::string> column(const WorkingSet& ws, const std::string& sql) {
  std::vector<std::string> out;
  ws.query(sql, {}, [&](const Row& r) {
    out.push_back(r.isNull(0) ? "<null>" : r.text(0));
    return true;
  });
  return out;
}

TEST(WorkingSet, CutsTextByCharactersAndTrimsRight) {
  WorkingSet ws;
  // The width of 5 counts characters, not bytes: five rupee signs take 15 bytes in UTF-8 and must
  // all stay. Amounts are stored as whole paise, so "1,000.50" reads back as 100050, and a null
  // amount as 0.
  ws.createTable("t", {Field::text("name", 5), Field::number("amt", 14, 2)});
  ws.insert("t", {{std::string("₹₹₹₹₹₹₹"), std::string("1,000.50")},
                  {std::string("  ab   "), Money::fromPaise(5)},
                  {std::string("abcdefgh"), std::monostate{}}});
  EXPECT_EQ(column(ws, "SELECT name FROM t ORDER BY rowid"),
            (std::vector<std::string>{"₹₹₹₹₹", "  ab", "abcde"}));
  EXPECT_EQ(column(ws, "SELECT amt FROM t ORDER BY rowid"),
            (std::vector<std::string>{"100050", "5", "0"}));
  EXPECT_EQ(WorkingSet::fitText("é", 0), "");
}

TEST(WorkingSet, PaddedEqualityButLeadingBlanksAndCaseCount) {
  WorkingSet ws;
  ws.createTable("a", {Field::text("k", 10)});
  ws.createTable("b", {Field::text("k", 10)});
  ws.insert("a", {{std::string("AB  ")}, {std::string(" AB")}, {std::string("ab")}});
  ws.insert("b", {{std::string("AB")}});
  // "AB  " loses its trailing blanks when stored and so equals "AB"; " AB" and "ab" find no
  // partner.
  EXPECT_EQ(column(ws, "SELECT a.k FROM a JOIN b ON a.k = b.k"), (std::vector<std::string>{"AB"}));
  // SQLite's LIKE ignores the case of ASCII letters by default, which would bring back "AB" as
  // well.
  EXPECT_EQ(column(ws, "SELECT k FROM a WHERE k LIKE 'a%'"), (std::vector<std::string>{"ab"}));
}

TEST(WorkingSet, FullOuterJoinKeepsBothSidesWithNulls) {
  WorkingSet ws;
  ws.createTable("p", {Field::text("k", 5)});
  ws.createTable("q", {Field::text("k", 5)});
  ws.insert("p", {{std::string("1")}, {std::string("2")}});
  ws.insert("q", {{std::string("2")}, {std::string("3")}});
  // Joining a null to a text with || gives null, so each side is coalesced first; the sort key
  // does the same, as either side may be missing.
  EXPECT_EQ(column(ws,
                   "SELECT coalesce(p.k, 'null') || '/' || coalesce(q.k, 'null') FROM p FULL "
                   "OUTER JOIN q ON p.k = q.k ORDER BY coalesce(p.k, q.k)"),
            (std::vector<std::string>{"1/null", "2/2", "null/3"}));
}

TEST(WorkingSet, RollbackLeavesThePreviousTable) {
  WorkingSet ws;
  ws.createTable("aTemp1", {Field::text("k", 5)});
  ws.insert("aTemp1", {{std::string("old")}});
  try {
    // The transaction lives inside the try block, so the throw destroys it, and rolls it back,
    // before the checks below run. Creating aTemp1 again replaces the old table until then.
    Transaction t(ws);
    ws.createTable("aTemp1", {Field::text("k", 5), Field::text("x", 2)});
    ws.insert("aTemp1", {{std::string("new"), std::string("x")}});
    throw TableError("load failed");
  } catch (const TableError&) {
  }
  EXPECT_EQ(column(ws, "SELECT * FROM aTemp1"), (std::vector<std::string>{"old"}));
  // The field list must go back with the table: one field again, not the two of the abandoned
  // version.
  EXPECT_EQ(ws.fields("aTemp1").size(), 1u);
  {
    WorkingSet::Inserter ins(ws, "aTemp1");
    ins.add({std::string("gone")});
  }  // not finished: rolled back
  EXPECT_EQ(ws.rowCount("aTemp1"), 1);
}

TEST(WorkingSet, BindsParametersAndRejectsUnsafeNames) {
  WorkingSet ws;
  ws.createTable("t", {Field::text("s", 20), Field::logical("f"), Field::date("d")});
  ws.insert("t", {{std::string("O'Brien; DROP"), std::string(".T."), std::string("01-04-2021")}});
  // The quote and semicolon match as plain data because they are bound; the result is the number
  // of rows changed.
  EXPECT_EQ(
      ws.exec("UPDATE t SET s = ? WHERE s = ?", {std::string("x"), std::string("O'Brien; DROP")}),
      1);
  EXPECT_EQ(std::get<std::int64_t>(*ws.scalar("SELECT f FROM t")), 1);
  // Table names cannot be bound as parameters, so a name that could break out of the statement is
  // refused with an error.
  EXPECT_THROW(ws.createTable("t; DROP TABLE t", {Field::text("s", 1)}), TableError);
  EXPECT_THROW(ws.rowCount("x\"y"), TableError);
  EXPECT_TRUE(ws.tableExists("T"));
  ws.dropAll();
  EXPECT_FALSE(ws.tableExists("t"));
}

// A side database's tables answer to their bare names beside the main tables; opening the side
// again, or dropping every table, throws its tables away and leaves the main ones as they were.
TEST(WorkingSet, SideDatabaseTablesGoWithTheSide) {
  WorkingSet ws;
  ws.createTable("b2b", {Field::text("k", 5)});
  ws.insert("b2b", {{std::string("a")}, {std::string("b")}});
  ws.openSide("grid");
  ws.exec("CREATE TABLE grid.aTemp1 AS SELECT rowid AS recno, * FROM b2b ORDER BY k DESC");
  // The table was made by raw SQL, so its fields have to be described by hand; opening the side
  // again must forget them too.
  ws.describe("aTemp1", {Field::number("recno", 10, 0), Field::text("k", 5)});
  EXPECT_TRUE(ws.tableExists("ATEMP1"));
  EXPECT_EQ(column(ws, "SELECT k FROM aTemp1 ORDER BY rowid"),
            (std::vector<std::string>{"b", "a"}));
  ws.openSide("grid");
  EXPECT_FALSE(ws.tableExists("aTemp1"));
  EXPECT_TRUE(ws.fields("aTemp1").empty());
  EXPECT_EQ(ws.rowCount("b2b"), 2);
  ws.exec("CREATE TABLE grid.aTemp1 (k)");
  ws.dropAll();
  EXPECT_FALSE(ws.tableExists("aTemp1"));
  EXPECT_FALSE(ws.tableExists("b2b"));
  ws.openSide("grid");  // gone with the rest: opens anew
  EXPECT_FALSE(ws.tableExists("aTemp1"));
}

// Dropping every table empties the set for new tables of the same storage; inside a transaction
// that rolls back, the tables come back.
TEST(WorkingSet, DropAllEmptiesTheSetUnlessRolledBack) {
  WorkingSet ws;
  ws.createTable("b2b", {Field::text("k", 5)});
  ws.insert("b2b", {{std::string("a")}});
  {
    // Nothing commits this transaction, so the end of the block brings b2b back with its row.
    Transaction t(ws);
    ws.dropAll();
    EXPECT_FALSE(ws.tableExists("b2b"));
  }
  EXPECT_EQ(ws.rowCount("b2b"), 1);
  ws.exec("CREATE TEMP TABLE kept (k)");
  ws.dropAll();
  EXPECT_FALSE(ws.tableExists("b2b"));
  EXPECT_EQ(ws.rowCount("kept"), 0);  // temporary tables are not the window's tables
  ws.createTable("b2b", {Field::text("k", 5)});
  ws.insert("b2b", {{std::string("b")}});
  EXPECT_EQ(column(ws, "SELECT k FROM b2b"), (std::vector<std::string>{"b"}));
  // The page size has to outlast the emptying, so that new tables get the same storage.
  EXPECT_EQ(ws.scalar("PRAGMA page_size"), SqlValue(std::int64_t{16384}));
}

// Rows into a table made by SQL, one or a few to a statement: every value stored as it is, in
// order, the last rows at finish(); without finish() nothing stays.
TEST(WorkingSet, InserterWithColumnsWritesRowsByTheStatement) {
  // One value of each storage type; the blanks at the end of the text must survive, as no field
  // list trims them.
  const std::vector<SqlValue> values{std::monostate{}, std::int64_t{-7}, 2.5,
                                     std::string("O'Brien \"x\"  ")};
  for (int perStatement : {1, 3}) {
    // With three rows to a statement these counts give no row, one partial statement, one exactly
    // full, and two full ones with a row left over for finish().
    for (int rows : {0, 1, 3, 7}) {
      WorkingSet ws;
      ws.exec("CREATE TABLE t (a, b)");
      {
        // The columns are named in the reverse of the table's order, so values must follow this
        // list and not the table.
        WorkingSet::Inserter ins(ws, "t", {"b", "a"}, perStatement);
        for (int r = 0; r < rows; ++r) {
          ins.addValues({values[static_cast<std::size_t>(r) % 4], std::int64_t{r}});
        }
        ins.finish();
      }
      std::vector<std::string> expected;
      for (int r = 0; r < rows; ++r) {
        const SqlValue& v = values[static_cast<std::size_t>(r) % 4];
        // At most one of the four conditions adds its type name, spelled as SQLite's typeof()
        // gives it.
        expected.push_back(
            std::to_string(r) + "|" + (std::holds_alternative<std::monostate>(v) ? "null" : "") +
            (std::holds_alternative<std::int64_t>(v) ? "integer" : "") +
            (std::holds_alternative<double>(v) ? "real" : "") +
            (std::holds_alternative<std::string>(v) ? "text" : "") + "|" +
            (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""));
      }
      EXPECT_EQ(column(ws,
                       "SELECT a || '|' || typeof(b) || '|' || (CASE WHEN typeof(b) = 'text' "
                       "THEN b ELSE '' END) FROM t ORDER BY rowid"),
                expected)
          << perStatement << " to a statement, " << rows << " rows";
      {
        // This inserter is never finished, so its one good row must vanish and the count stay at
        // rows. One value for two columns is an error.
        WorkingSet::Inserter ins(ws, "t", {"a", "b"}, perStatement);
        ins.addValues({std::int64_t{1}, std::int64_t{2}});
        EXPECT_THROW(ins.addValues({std::int64_t{1}}), TableError);
        EXPECT_THROW(ins.addTexts({"1", "2"}), TableError);  // no field list to convert by
      }
      EXPECT_EQ(ws.rowCount("t"), rows);
    }
  }
}

// $TMPDIR set to `value` (unset for nullopt) for the scope.
class TmpdirScope {
 public:
  explicit TmpdirScope(const std::optional<std::string>& value) {
    // The old value is copied, since changing the environment may invalidate the pointer from
    // getenv. An empty optional means the variable was unset, and the destructor then unsets it
    // again.
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    if (value) {
      setenv("TMPDIR", value->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  ~TmpdirScope() {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

// Working tables that fill their disk say so and name the folder they live in, whichever way
// the rows were going in, instead of showing the statement.
TEST(WorkingSet, AFullDiskNamesTheFolderOfTheWorkingTables) {
  // SQLite looks at SQLITE_TMPDIR before TMPDIR, so with it set the folders below would not be the
  // ones used.
  if (std::getenv("SQLITE_TMPDIR")) GTEST_SKIP() << "SQLITE_TMPDIR decides the folder";
  // Taken before the loop changes TMPDIR, which temp_directory_path itself reads.
  const std::string here = std::filesystem::temp_directory_path().string();
  const std::string fallback = access("/var/tmp", W_OK | X_OK) == 0 ? "/var/tmp" : "/tmp";
  const std::vector<std::pair<std::optional<std::string>, std::string>> folders{
      {here, here}, {std::string("/no/such/folder"), fallback}, {std::nullopt, fallback}};
  // Rows go in through an Inserter and through a single exec; both have to report the full disk in
  // the same words.
  const std::vector<std::pair<const char*, std::function<void(WorkingSet&)>>> ways{
      {"row by row",
       [](WorkingSet& ws) {
         WorkingSet::Inserter ins(ws, "aTemp1");
         for (int i = 0; i < 100000; ++i) ins.add({std::string(200, 'x')});
         ins.finish();
       }},
      {"one statement", [](WorkingSet& ws) {
         ws.exec(
             "INSERT INTO aTemp1 SELECT printf('%.200c', 'x') FROM "
             "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 100000) "
             "SELECT i FROM n)");
       }}};
  for (const auto& [tmpdir, named] : folders) {
    for (const auto& [way, fill] : ways) {
      SCOPED_TRACE(std::string(way) + ", TMPDIR " + tmpdir.value_or("unset"));
      // Declared before the working set, so TMPDIR is in place when the set opens and is restored
      // after the set is gone.
      const TmpdirScope scope(tmpdir);
      WorkingSet ws;
      ws.createTable("aTemp1", {Field::text("recno", 254)});
      // At 16384 bytes a page, 16 pages hold 262144 bytes, while 100000 rows of 200 characters
      // need about 20 million, so both ways must run out.
      ws.exec("PRAGMA max_page_count = 16");  // a disk that is full after a few pages
      std::string message;
      try {
        fill(ws);
      } catch (const TableError& e) {
        message = e.what();
      }
      // The whole message is compared: a statement text in it would fail, and so would an insert
      // that did not throw, as the message then stays empty.
      EXPECT_EQ(message, "The working tables need more disk space in " + named +
                             ": database or disk is full");
    }
  }
}

TEST(WorkingSet, RoundScaledSqlFunction) {
  WorkingSet ws;
  // The arguments are the value, the decimals it holds and the decimals to keep: -2.50 rounds away
  // from zero to -3.00, given back as -300. A null stays null.
  EXPECT_EQ(std::get<std::int64_t>(*ws.scalar("SELECT roundscaled(-250, 2, 0)")), -300);
  EXPECT_EQ(std::get<std::int64_t>(*ws.scalar("SELECT roundscaled(10040, 2, 0)")), 10000);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*ws.scalar("SELECT roundscaled(NULL, 2, 0)")));
}

}  // namespace
}  // namespace hx::table
