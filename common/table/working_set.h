#pragma once
// A window's working tables: one SQLite database per window, in a private temporary file.
//
// Text fields keep their widths: a longer value is cut by characters and every value is stored
// right-trimmed, so SQL '=' behaves like the padded comparison of fixed-width fields (leading
// blanks and letter case still count). Number fields hold scaled integers: N(w,2) holds paise,
// N(w,0) whole units, so sums are exact. Values always travel as bound parameters.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/table/money.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hx::table {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error of the statement that just failed on `db`, after `what` (the statement or the step);
// a full disk or a full temporary folder is told as that, naming the folder.
TableError statementError(sqlite3* db, std::string_view what);

enum class FieldType { Text, Number, Logical, Date };

struct Field {
  std::string name;
  FieldType type = FieldType::Text;
  int width = 0;          // characters for Text, digits for Number, 10 for Date
  int decimals = 0;       // Number only: the stored integer is the value times 10^decimals
  bool nullable = false;  // a null stays null; otherwise null becomes '' / 0 / false

  static Field text(std::string n, int w) { return {std::move(n), FieldType::Text, w, 0, false}; }
  static Field nullableText(std::string n, int w) {
    return {std::move(n), FieldType::Text, w, 0, true};
  }
  static Field number(std::string n, int w, int d) {
    return {std::move(n), FieldType::Number, w, d, false};
  }
  static Field logical(std::string n) { return {std::move(n), FieldType::Logical, 1, 0, false}; }
  // Dates travel as dd-mm-yyyy text.
  static Field date(std::string n) { return {std::move(n), FieldType::Date, 10, 0, false}; }
};

// A value as SQLite sees it.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// A value handed to an insert. Into a Number field: Money at the field's scale, text parsed as
// Money, an integer as the already scaled stored value. Into a Text field: text cut to width.
// Into a Logical field: bool, or "T"/"Y"/"TRUE"/".T." as true.
using CellValue = std::variant<std::monostate, std::string, std::int64_t, Money, bool>;

// How SQLite holds a value.
enum class StorageClass { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

class Row {
 public:
  explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
  int columnCount() const;
  std::string name(int i) const;
  StorageClass storage(int i) const;
  bool isNull(int i) const;
  std::string text(int i) const;           // '' for null
  std::string_view textView(int i) const;  // the same, valid until the next row is read
  std::int64_t integer(int i) const;       // 0 for null
  Money money(int i) const { return Money::fromPaise(integer(i)); }  // an N(w,2) column
  bool logical(int i) const { return integer(i) != 0; }
  SqlValue value(int i) const;

 private:
  sqlite3_stmt* stmt_;
};

class WorkingSet {
 public:
  WorkingSet();
  ~WorkingSet();
  WorkingSet(const WorkingSet&) = delete;
  WorkingSet& operator=(const WorkingSet&) = delete;

  // Creates `table` with `fields`, replacing any table of that name.
  void createTable(const std::string& table, const std::vector<Field>& fields);
  // The field list a table was created with (empty for tables made by SQL).
  const std::vector<Field>& fields(const std::string& table) const;
  // Records the field list of a table made by SQL (CREATE TABLE ... AS SELECT), so later inserts
  // cut widths.
  void describe(const std::string& table, std::vector<Field> fields);

  bool tableExists(const std::string& table) const;
  void dropTable(const std::string& table);
  std::int64_t rowCount(const std::string& table) const;
  // Drops every table ("closes all tables" of this window only), side databases included.
  void dropAll();
  // Opens the side database `schema` empty (throwing away the one open under that name): a
  // private temporary file of its own with a page cache of its own. A large table that is
  // rebuilt often, such as a grid's copy of another table's rows, lives there so that it pushes
  // no other table out of the cache, and goes with its file at once instead of page by page.
  // Its tables are named without the schema, as long as no other table has their name.
  void openSide(const std::string& schema);

  // Appends rows in one statement per row inside one transaction; each row holds one value per
  // field of the table's field list, in order.
  void insert(const std::string& table, const std::vector<std::vector<CellValue>>& rows);
  // Streams rows one by one (for large loads): add() per row, then finish(); rows added without
  // finish() are rolled back when the inserter goes.
  class Inserter {
   public:
    Inserter(WorkingSet& ws, const std::string& table);
    // For a table made by SQL, without field list: addValues() fills `columns`, and the rows go
    // `rowsPerStatement` to a statement (narrow rows cost less so), the last ones at finish().
    Inserter(WorkingSet& ws, const std::string& table, std::vector<std::string> columns,
             int rowsPerStatement = 1);
    ~Inserter();
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;
    void add(const std::vector<CellValue>& row);
    // The same for a row of texts.
    void addTexts(const std::vector<std::string>& row);
    // A row of values stored as they are, without the field list's conversions or cuts (as
    // `INSERT ... SELECT` stores what its select gives).
    void addValues(const std::vector<SqlValue>& row);
    void addValues(std::vector<SqlValue>&& row);
    void finish();

   private:
    void open();
    sqlite3_stmt* prepareRows(std::size_t rows) const;
    void start(std::size_t values);  // checks the row's width, readies the statement
    void checkFields() const;        // add() and addTexts() convert by the field list
    void step(sqlite3_stmt* stmt);
    void writeHeld(sqlite3_stmt* stmt);
    WorkingSet& ws_;
    std::vector<Field> fields_;
    std::vector<std::string> columns_;
    std::string table_;
    std::size_t rowsPerStatement_ = 1;
    std::vector<SqlValue> held_;  // values of the rows not yet written
    sqlite3_stmt* stmt_ = nullptr;
    std::string savepoint_;
    bool open_ = false;
  };

  // Runs SQL with bound parameters (`?`); returns the number of rows changed.
  std::int64_t exec(std::string_view sql, const std::vector<SqlValue>& params = {});
  // Runs a query; the callback sees each row and returns false to stop early.
  void query(std::string_view sql, const std::vector<SqlValue>& params,
             const std::function<bool(const Row&)>& onRow) const;
  // Convenience: the first column of the first row, or nullopt.
  std::optional<SqlValue> scalar(std::string_view sql,
                                 const std::vector<SqlValue>& params = {}) const;

  // The table's column names in order, as SQLite holds them (also for tables made by SQL).
  std::vector<std::string> columns(const std::string& table) const;

  // Table and column names built from data must pass this before they reach SQL.
  static bool isSafeName(std::string_view name);
  // The name double-quoted for SQL; throws TableError when it is not a safe name.
  static std::string quote(std::string_view name);
  // Cuts to `width` characters (UTF-8 aware) and trims trailing blanks.
  static std::string fitText(std::string_view text, int width);
  static std::string_view fitView(std::string_view text, int width);
  // The integer a number field stores for a text: the amount at the field's decimals.
  static std::int64_t numberValue(const Field& field, std::string_view text);
  // What a logical field stores for a text: "T"/"Y"/"TRUE"/".T." (any case) as true.
  static bool logicalValue(std::string_view text);

  sqlite3* handle() const { return db_; }

 private:
  friend class Transaction;
  sqlite3_stmt* prepare(std::string_view sql) const;
  // Page size, cache and syncing of one of the connection's databases.
  void tuneStorage(const std::string& schema);
  void detachSide(const std::string& schema);
  bool emptyMain();  // false: left as it was
  std::string nextSavepoint();
  int savepointCounter_ = 0;
  void bindCell(sqlite3_stmt* stmt, int index, const Field& field, const CellValue& value) const;
  void bindText(sqlite3_stmt* stmt, int index, const Field& field, const std::string& text) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, std::vector<Field>> schema_;
  std::set<std::string> sides_;  // the side databases open
};

// All-or-nothing work on a working set: rolls back unless commit() was called. Nests.
class Transaction {
 public:
  explicit Transaction(WorkingSet& ws);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  WorkingSet& ws_;
  std::string name_;
  std::map<std::string, std::vector<Field>> schema_;  // field lists to restore on rollback
  bool done_ = false;
};

}  // namespace hx::table
