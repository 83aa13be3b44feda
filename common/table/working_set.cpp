/*
 * Keeps typed working tables in a private SQLite database, fitting or scaling cell values to their
 * field before they are bound. exec, query and the Inserter get their statements from prepare, and
 * statementError words the failures. Field lists live outside the database in schema_, keyed by
 * lower-cased table name, so whatever creates, drops or rolls back tables must keep the two in
 * step. Inserters and transactions are savepoints that can nest; unless finished or committed,
 * their destructors roll them back.
 */
#include "common/table/working_set.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "common/table/temporary_folder.h"
#include "common/text/ascii_case.h"

namespace hx::table {
namespace {

std::string quoted(std::string_view name) { return WorkingSet::quote(name); }

// A number is stored as an integer scaled by its field's decimals and a logical as 0 or 1, so sums
// in SQL stay exact.
std::string sqlType(const Field& f) {
  switch (f.type) {
    case FieldType::Number:
    case FieldType::Logical:
      return "INTEGER";
    case FieldType::Text:
    case FieldType::Date:
      return "TEXT";
  }
  return "TEXT";
}

std::int64_t pow10(int n) {
  std::int64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// Money (2 decimals) at a field's scale, rounding half away from zero when the scale is smaller.
std::int64_t scaleMoney(Money m, int decimals) {
  // 12.35 is 1235 paise: 123500 at 4 decimals; at 0 decimals it rounds to 1200, which the division
  // turns into 12.
  if (decimals >= 2) return m.paise() * pow10(decimals - 2);
  return roundScaled(m.paise(), 2, decimals) / pow10(2 - decimals);
}

bool truthy(std::string_view t) {
  // Blanks go wherever they stand and case is ignored, so " .T. " is true. Text outside the list,
  // the empty text included, is false.
  std::string u = text::lowerAscii(t);
  u.erase(std::remove(u.begin(), u.end(), ' '), u.end());
  return u == "t" || u == "y" || u == "yes" || u == "true" || u == ".t." || u == "1";
}

// roundscaled(value, scale, decimals): an integer held at `scale` decimals rounded half away from
// zero to `decimals`, still at `scale` decimals. Null stays null.
void roundScaledSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // sqlite3_value_int64 reads a null as 0, so it has to be caught first.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto value = sqlite3_value_int64(argv[0]);
  // With both arguments within 0 to 6, their difference stays inside the table of powers that
  // roundScaled indexes.
  const int scale = std::clamp(sqlite3_value_int(argv[1]), 0, 6);
  const int decimals = std::clamp(sqlite3_value_int(argv[2]), 0, 6);
  sqlite3_result_int64(ctx, roundScaled(value, scale, decimals));
}

// roundeddiff(a, b, scale, decimals): abs(roundscaled(a, ...) - roundscaled(b, ...)) in one call,
// for statements that reread a difference many times. Null when either is null.
void roundedDiffSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const int scale = std::clamp(sqlite3_value_int(argv[2]), 0, 6);
  const int decimals = std::clamp(sqlite3_value_int(argv[3]), 0, 6);
  const auto a = roundScaled(sqlite3_value_int64(argv[0]), scale, decimals);
  const auto b = roundScaled(sqlite3_value_int64(argv[1]), scale, decimals);
  std::int64_t d = 0;
  // The smallest 64-bit integer has no positive counterpart, so it is handled like an overflow:
  // the answer comes back as a real, near enough but no longer exact.
  if (__builtin_sub_overflow(a, b, &d) || d == std::numeric_limits<std::int64_t>::min()) {
    sqlite3_result_double(ctx, std::abs(static_cast<double>(a) - static_cast<double>(b)));
    return;
  }
  sqlite3_result_int64(ctx, d < 0 ? -d : d);
}

void check(sqlite3* db, int rc, std::string_view what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw statementError(db, what);
}

// The "in: " prefix makes statementError put SQLite's message first. Only the first 200 bytes of a
// long statement are quoted.
std::string inSql(std::string_view sql) { return "in: " + std::string(sql.substr(0, 200)); }

// A text is copied unless the caller keeps it until the statement has run (`keepsText`).
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const SqlValue& v,
               bool keepsText = false) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(v)) {
    rc = sqlite3_bind_null(stmt, index);
  } else if (auto* i = std::get_if<std::int64_t>(&v)) {
    rc = sqlite3_bind_int64(stmt, index, *i);
  } else if (auto* d = std::get_if<double>(&v)) {
    rc = sqlite3_bind_double(stmt, index, *d);
  } else {
    const auto& s = std::get<std::string>(v);
    rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()),
                           keepsText ? SQLITE_STATIC : SQLITE_TRANSIENT);
  }
  check(db, rc, "bind");
}

// Frees the statement on each way out, including a bind that throws or a row callback that stops
// early.
struct Finalizer {
  sqlite3_stmt* stmt;
  ~Finalizer() { sqlite3_finalize(stmt); }
};

// fields() returns a reference, so an unknown table needs an empty list that outlives the call.
const std::vector<Field> kNoFields;

}  // namespace

TableError statementError(sqlite3* db, std::string_view what) {
  const std::string cause = sqlite3_errmsg(db);
  // The low byte of an extended code is the primary code, so each variant of a full disk is
  // caught.
  if ((sqlite3_extended_errcode(db) & 0xFF) == SQLITE_FULL) {
    return TableError("The working tables need more disk space in " + temporaryFolder() + ": " +
                      cause);
  }
  // The statement's own words come after SQLite's, as "no such table: x in: SELECT ...".
  if (what.starts_with("in: ")) return TableError(cause + " " + std::string(what));
  return TableError(std::string(what) + ": " + cause);
}

// ---- Row ----

int Row::columnCount() const { return sqlite3_column_count(stmt_); }
std::string Row::name(int i) const { return sqlite3_column_name(stmt_, i); }
// The cast maps nothing: StorageClass must number its values as SQLite numbers its column types.
StorageClass Row::storage(int i) const {
  return static_cast<StorageClass>(sqlite3_column_type(stmt_, i));
}

bool Row::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
// A null comes back as an empty string; isNull() tells the two apart. The length is asked for
// after the text, so it counts the bytes of the UTF-8 form just fetched.
std::string Row::text(int i) const {
  const auto* p = sqlite3_column_text(stmt_, i);
  if (!p) return {};
  return std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, i));
}
// Points into SQLite's own memory: good until the statement steps on or is finalized, or the
// column is converted to another type. Use text() for anything kept longer.
std::string_view Row::textView(int i) const {
  const auto* p = sqlite3_column_text(stmt_, i);
  if (!p) return {};
  return {reinterpret_cast<const char*>(p),
          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
}
std::int64_t Row::integer(int i) const { return sqlite3_column_int64(stmt_, i); }
SqlValue Row::value(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL:
      return std::monostate{};
    case SQLITE_INTEGER:
      return integer(i);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, i);
    // Texts, and blobs as well, come back as a string.
    default:
      return text(i);
  }
}

// ---- WorkingSet ----

WorkingSet::WorkingSet() {
  // Memory statistics would put a global lock around every allocation; no caller reads them.
  static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)noMemoryStatistics;
  // A working set is used from one thread at a time: its connection needs no lock of its own.
  // Its tables live in a private temporary file that goes when the connection closes, behind a
  // bounded page cache: a large year then sits in the system's file cache, which can give the
  // memory back, instead of in the program's own.
  if (sqlite3_open_v2("", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    throw TableError("cannot open a working set");
  }
  // A double-quoted name that is no column is an error, never a text literal.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // LIKE compares letter case exactly, as every comparison of the program does.
  exec("PRAGMA case_sensitive_like = ON");
  // Temporary tables and indexes stay in memory, apart from the working tables in the file.
  exec("PRAGMA temp_store = MEMORY");
  tuneStorage("main");

  check(db_,
        sqlite3_create_function(db_, "roundscaled", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                roundScaledSql, nullptr, nullptr),
        "register roundscaled");
  check(db_,
        sqlite3_create_function(db_, "roundeddiff", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                roundedDiffSql, nullptr, nullptr),
        "register roundeddiff");
}

// close_v2 puts off the real close while a statement is still unfinalized, where sqlite3_close
// would refuse.
WorkingSet::~WorkingSet() { sqlite3_close_v2(db_); }

void WorkingSet::tuneStorage(const std::string& schema) {
  const std::string db = quote(schema);
  // Larger pages make the wide working tables cheaper to build, copy and drop; set before any
  // table.
  exec("PRAGMA " + db + ".page_size = 16384");
  // 64 MiB for each database, so every side opened brings its own cache on top of main's.
  exec("PRAGMA " + db + ".cache_size = -65536");  // KiB
  exec("PRAGMA " + db + ".synchronous = OFF");    // nothing in it outlives the program
}

// Names cannot be bound as parameters and are joined into the SQL text, so they are held to
// letters, digits and underscores, with no digit in front.
bool WorkingSet::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

std::string WorkingSet::quote(std::string_view name) {
  if (!isSafeName(name)) throw TableError("unsafe table or field name: " + std::string(name));
  // isSafeName lets no quote character through, so there is none to double.
  return "\"" + std::string(name) + "\"";
}

// Asks SQLite rather than schema_, so it also answers for a table whose field list was not
// recorded.
std::vector<std::string> WorkingSet::columns(const std::string& table) const {
  std::vector<std::string> names;
  query("SELECT name FROM pragma_table_info(?)", {table}, [&](const Row& r) {
    names.push_back(r.text(0));
    return true;
  });
  return names;
}

std::string WorkingSet::fitText(std::string_view text, int width) {
  return std::string(fitView(text, width));
}

// `width` counts characters, not bytes, and the result is a view into `text`. With width 3, "añbc"
// is cut to "añb", which is 4 bytes; a width of 0 or less gives an empty view.
std::string_view WorkingSet::fitView(std::string_view text, int width) {
  // No more bytes than the width: every character fits, only the trailing blanks go.
  if (width >= 0 && text.size() <= static_cast<std::size_t>(width)) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }
  std::size_t pos = 0;
  int chars = 0;
  while (pos < text.size() && chars < width) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte of a UTF-8 character tells its length. A stray continuation byte counts as one
    // character, so the loop always moves on.
    std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut off at the end of the text must not carry the position past it.
    pos = std::min(text.size(), pos + len);
    ++chars;
  }
  std::string_view cut = text.substr(0, pos);
  while (!cut.empty() && cut.back() == ' ') cut.remove_suffix(1);
  return cut;
}

std::int64_t WorkingSet::numberValue(const Field& field, std::string_view text) {
  // The text passes through Money and so carries two decimals at most: "1.239" for a field of 3
  // decimals becomes 124 paise and is stored as 1240.
  return scaleMoney(Money::parseOrZero(text), field.decimals);
}

bool WorkingSet::logicalValue(std::string_view text) { return truthy(text); }

void WorkingSet::createTable(const std::string& table, const std::vector<Field>& fields) {
  if (fields.empty()) throw TableError("a table needs fields: " + table);
  std::string sql = "CREATE TABLE " + quoted(table) + " (";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) sql += ", ";
    sql += quoted(fields[i].name) + " " + sqlType(fields[i]);
  }
  sql += ")";
  // Drop and create share one savepoint, so if the create fails the old table comes back.
  Transaction t(*this);
  exec("DROP TABLE IF EXISTS " + quoted(table));
  exec(sql);
  t.commit();
  // Recorded only after the commit, so a failure leaves the old field list. An enclosing
  // Transaction that rolls back restores its own copy.
  schema_[text::lowerAscii(table)] = fields;
}

// The reference points into schema_: do not hold it across a call that drops the table or replaces
// its fields.
const std::vector<Field>& WorkingSet::fields(const std::string& table) const {
  auto it = schema_.find(text::lowerAscii(table));
  return it == schema_.end() ? kNoFields : it->second;
}

// Changes no table: it records the fields of one made by other means, so that the Inserter without
// a column list can fill it.
void WorkingSet::describe(const std::string& table, std::vector<Field> fields) {
  schema_[text::lowerAscii(table)] = std::move(fields);
}

bool WorkingSet::tableExists(const std::string& table) const {
  auto v = scalar(
      "SELECT count(*) FROM pragma_table_list WHERE type = 'table' AND schema <> 'temp' "
      "AND lower(name) = lower(?)",
      {table});
  // count(*) is an integer whatever it counts, so the get cannot meet another type.
  return v && std::get<std::int64_t>(*v) > 0;
}

void WorkingSet::dropTable(const std::string& table) {
  exec("DROP TABLE IF EXISTS " + quoted(table));
  schema_.erase(text::lowerAscii(table));
}

std::int64_t WorkingSet::rowCount(const std::string& table) const {
  auto v = scalar("SELECT count(*) FROM " + quoted(table));
  return v ? std::get<std::int64_t>(*v) : 0;
}

void WorkingSet::dropAll() {
  while (!sides_.empty()) detachSide(*sides_.begin());
  if (!emptyMain()) {
    // Names are gathered first, because SQLite will not drop a table while a select on the same
    // connection is still running.
    std::vector<std::string> names;
    query("SELECT name FROM sqlite_master WHERE type = 'table'", {}, [&](const Row& r) {
      names.push_back(r.text(0));
      return true;
    });
    for (const auto& n : names) exec("DROP TABLE IF EXISTS \"" + n + "\"");
  }
  schema_.clear();
}

// Cuts the main database's file back to empty at once, where dropping its tables one by one
// would visit every page of a large year. Not inside a transaction, which may yet roll back.
bool WorkingSet::emptyMain() {
  // VACUUM cannot run inside a transaction, and an open savepoint counts as one; dropAll then
  // drops the tables singly.
  if (!sqlite3_get_autocommit(db_)) return false;
  // While this switch is on, VACUUM rebuilds the database as an empty one instead of compacting
  // it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
  const int rc = sqlite3_exec(db_, "VACUUM main", nullptr, nullptr, nullptr);
  // Switched off whether or not the VACUUM worked, or the connection would go on treating the
  // database as empty.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
  return rc == SQLITE_OK;
}

void WorkingSet::openSide(const std::string& schema) {
  // A side opened again under the same name starts empty.
  if (sides_.contains(schema)) detachSide(schema);
  // An empty file name gives a private temporary database, which vanishes on detach.
  exec("ATTACH DATABASE '' AS " + quote(schema));
  sides_.insert(schema);
  // Has to come before the side's first table, since a page size no longer takes effect once a
  // table exists.
  tuneStorage(schema);
}

void WorkingSet::detachSide(const std::string& schema) {
  // Runs before the detach, while the side can still list its tables. schema_ is keyed by table
  // name alone, so a table of the same name in main loses its field list as well.
  query("SELECT name FROM " + quote(schema) + ".sqlite_master WHERE type = 'table'", {},
        [&](const Row& r) {
          schema_.erase(text::lowerAscii(r.text(0)));
          return true;
        });
  exec("DETACH DATABASE " + quote(schema));
  sides_.erase(schema);
}

// The caller owns the statement and must finalize it. Only the first statement in `sql` is
// compiled; text after it is ignored.
sqlite3_stmt* WorkingSet::prepare(std::string_view sql) const {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // Worded before the finalize, which is another call on the connection and could replace the
    // message.
    const TableError error = statementError(db_, inSql(sql));
    sqlite3_finalize(stmt);
    throw error;
  }
  return stmt;
}

std::int64_t WorkingSet::exec(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* stmt = prepare(sql);
  Finalizer f{stmt};
  for (std::size_t i = 0; i < params.size(); ++i)
    bindValue(db_, stmt, static_cast<int>(i + 1), params[i]);
  int rc;
  // Rows are stepped over unread; the statement has to run to its end to take full effect.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw statementError(db_, inSql(sql));
  // Counts the rows of the latest INSERT, UPDATE or DELETE. After a CREATE or DROP it still holds
  // an earlier statement's count.
  return sqlite3_changes64(db_);
}

void WorkingSet::query(std::string_view sql, const std::vector<SqlValue>& params,
                       const std::function<bool(const Row&)>& onRow) const {
  sqlite3_stmt* stmt = prepare(sql);
  Finalizer f{stmt};
  for (std::size_t i = 0; i < params.size(); ++i)
    bindValue(db_, stmt, static_cast<int>(i + 1), params[i]);
  // One Row serves the whole loop and shows whichever row the statement stands on, so a callback
  // must copy what it wants to keep.
  Row row(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!onRow(row)) return;
  }
  if (rc != SQLITE_DONE) throw statementError(db_, inSql(sql));
}

std::optional<SqlValue> WorkingSet::scalar(std::string_view sql,
                                           const std::vector<SqlValue>& params) const {
  std::optional<SqlValue> out;
  // No row at all gives nullopt; a row holding SQL null gives a value holding monostate.
  query(sql, params, [&](const Row& r) {
    out = r.value(0);
    return false;
  });
  return out;
}

void WorkingSet::bindText(sqlite3_stmt* stmt, int index, const Field& field,
                          const std::string& text) const {
  int rc = SQLITE_OK;
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Date: {
      // The row outlives the statement's step, so the text is bound without a copy.
      const std::string_view fitted = fitView(text, field.width);
      rc = sqlite3_bind_text(stmt, index, fitted.data(), static_cast<int>(fitted.size()),
                             SQLITE_STATIC);
      break;
    }
    case FieldType::Number:
      rc = sqlite3_bind_int64(stmt, index, numberValue(field, text));
      break;
    case FieldType::Logical:
      rc = sqlite3_bind_int64(stmt, index, truthy(text) ? 1 : 0);
      break;
  }
  check(db_, rc, "bind");
}

void WorkingSet::bindCell(sqlite3_stmt* stmt, int index, const Field& field,
                          const CellValue& value) const {
  // Texts take the same path as in addTexts, so an empty text in a nullable field stays a text or
  // zero and does not become null.
  if (const auto* s = std::get_if<std::string>(&value)) {
    bindText(stmt, index, field, *s);
    return;
  }
  const bool isNull = std::holds_alternative<std::monostate>(value);
  SqlValue out;
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Date: {
      // A null becomes SQL null only where the field allows it; elsewhere it is stored as an empty
      // text, 0 or false.
      if (isNull && field.nullable) {
        check(db_, sqlite3_bind_null(stmt, index), "bind");
        return;
      }
      std::string text;
      if (auto* i = std::get_if<std::int64_t>(&value))
        text = std::to_string(*i);
      else if (auto* m = std::get_if<Money>(&value))
        text = m->format(2);
      else if (auto* b = std::get_if<bool>(&value))
        text = *b ? "T" : "F";
      // The fitted text is a temporary, so it goes through `out` to bindValue, which copies it by
      // default.
      out = fitText(text, field.width);
      break;
    }
    case FieldType::Number: {
      // An integer is taken as already scaled, Money is scaled here: in a field of 2 decimals the
      // integer 5 means 0.05, while Money of 5 rupees is stored as 500.
      std::int64_t v = 0;
      if (auto* i = std::get_if<std::int64_t>(&value))
        v = *i;
      else if (auto* m = std::get_if<Money>(&value))
        v = scaleMoney(*m, field.decimals);
      else if (auto* b = std::get_if<bool>(&value))
        v = *b ? 1 : 0;
      if (isNull && field.nullable) break;
      check(db_, sqlite3_bind_int64(stmt, index, v), "bind");
      return;
    }
    case FieldType::Logical: {
      bool v = false;
      if (auto* i = std::get_if<std::int64_t>(&value))
        v = *i != 0;
      else if (auto* m = std::get_if<Money>(&value))
        v = m->paise() != 0;
      else if (auto* b = std::get_if<bool>(&value))
        v = *b;
      if (isNull && field.nullable)
        out = std::monostate{};
      else
        out = std::int64_t{v ? 1 : 0};
      break;
    }
  }
  bindValue(db_, stmt, index, out);
}

void WorkingSet::insert(const std::string& table, const std::vector<std::vector<CellValue>>& rows) {
  // All rows or none: if one throws, finish() is not reached and the Inserter's destructor rolls
  // back those before it.
  Inserter ins(*this, table);
  for (const auto& r : rows) ins.add(r);
  ins.finish();
}

// The counter only goes up, so nested savepoints differ in name. SQLite acts on the innermost
// savepoint of a given name, which could otherwise be the wrong one.
std::string WorkingSet::nextSavepoint() { return "hx_sp" + std::to_string(++savepointCounter_); }

// ---- Inserter ----

WorkingSet::Inserter::Inserter(WorkingSet& ws, const std::string& table)
    : ws_(ws), fields_(ws.fields(table)), table_(table) {
  if (fields_.empty()) throw TableError("no field list for table " + table);
  for (const Field& f : fields_) columns_.push_back(f.name);
  open();
}

// This form has no field list: rows go in through addValues, unfitted and unscaled, while add and
// addTexts throw. Fewer than one row per statement counts as one.
WorkingSet::Inserter::Inserter(WorkingSet& ws, const std::string& table,
                               std::vector<std::string> columns, int rowsPerStatement)
    : ws_(ws),
      columns_(std::move(columns)),
      table_(table),
      rowsPerStatement_(static_cast<std::size_t>(std::max(1, rowsPerStatement))) {
  if (columns_.empty()) throw TableError("no columns to insert into " + table);
  held_.reserve(rowsPerStatement_ * columns_.size());
  open();
}

void WorkingSet::Inserter::open() {
  savepoint_ = ws_.nextSavepoint();
  ws_.exec("SAVEPOINT " + savepoint_);
  open_ = true;
  // open() runs inside the constructor, and a constructor that throws gets no destructor call, so
  // the savepoint has to be undone here.
  try {
    stmt_ = prepareRows(rowsPerStatement_);
  } catch (...) {
    // ROLLBACK TO undoes the work but leaves the savepoint on the stack; the RELEASE takes it off.
    ws_.exec("ROLLBACK TO " + savepoint_);
    ws_.exec("RELEASE " + savepoint_);
    throw;
  }
}

// INSERT INTO table (columns) VALUES (?, ...) with `rows` rows of marks.
sqlite3_stmt* WorkingSet::Inserter::prepareRows(std::size_t rows) const {
  // Two columns and three rows give (?, ?), (?, ?), (?, ?). Marks are numbered straight through,
  // so rows times columns must stay within SQLite's parameter limit.
  std::string sql = "INSERT INTO " + quoted(table_) + " (";
  std::string marks = "(";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    sql += (i ? ", " : "") + quoted(columns_[i]);
    marks += i ? ", ?" : "?";
  }
  sql += ") VALUES " + marks + ")";
  for (std::size_t r = 1; r < rows; ++r) sql += ", " + marks + ")";
  return ws_.prepare(sql);
}

WorkingSet::Inserter::~Inserter() {
  sqlite3_finalize(stmt_);
  if (open_) {
    // Calls SQLite directly, since ws_.exec could throw and a destructor must not. Rows still held
    // for a fuller statement are dropped too.
    sqlite3_exec(ws_.db_, ("ROLLBACK TO " + savepoint_).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(ws_.db_, ("RELEASE " + savepoint_).c_str(), nullptr, nullptr, nullptr);
  }
}

void WorkingSet::Inserter::start(std::size_t values) {
  if (values != columns_.size()) {
    throw TableError("row has " + std::to_string(values) + " values for " +
                     std::to_string(columns_.size()) + " fields");
  }
  // Bindings survive a reset, so a row of the wrong width would pick up the previous row's values;
  // hence the check first. The result is ignored because it only repeats a failure of the last
  // step.
  sqlite3_reset(stmt_);
}

void WorkingSet::Inserter::checkFields() const {
  if (fields_.empty()) throw TableError("no field list for table " + table_);
}

void WorkingSet::Inserter::step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) throw statementError(ws_.db_, "insert");
}

void WorkingSet::Inserter::add(const std::vector<CellValue>& row) {
  checkFields();
  start(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    ws_.bindCell(stmt_, static_cast<int>(i + 1), fields_[i], row[i]);
  step(stmt_);
}

void WorkingSet::Inserter::addTexts(const std::vector<std::string>& row) {
  checkFields();
  start(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    ws_.bindText(stmt_, static_cast<int>(i + 1), fields_[i], row[i]);
  step(stmt_);
}

void WorkingSet::Inserter::addValues(const std::vector<SqlValue>& row) {
  // Values must outlast this call when several rows share a statement, so a copy is handed to the
  // overload that holds them.
  if (rowsPerStatement_ > 1) return addValues(std::vector<SqlValue>(row));
  start(row.size());
  // Bound without copying texts: `row` lives until the step below is done.
  for (std::size_t i = 0; i < row.size(); ++i)
    bindValue(ws_.db_, stmt_, static_cast<int>(i + 1), row[i], true);
  step(stmt_);
}

void WorkingSet::Inserter::addValues(std::vector<SqlValue>&& row) {
  // The two overloads hand over to each other on opposite conditions, more than one row and
  // exactly one, so they cannot loop.
  if (rowsPerStatement_ == 1) return addValues(static_cast<const std::vector<SqlValue>&>(row));
  if (row.size() != columns_.size()) start(row.size());  // throws: the wrong width
  held_.insert(held_.end(), std::make_move_iterator(row.begin()),
               std::make_move_iterator(row.end()));
  // With 3 rows per statement and 4 columns the insert runs at 12 values; until then a row is not
  // yet in the table and an SQL error in it has not shown.
  if (held_.size() == rowsPerStatement_ * columns_.size()) writeHeld(stmt_);
}

// Binds the values held to `stmt`, which has marks for exactly them, and runs it.
void WorkingSet::Inserter::writeHeld(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  for (std::size_t i = 0; i < held_.size(); ++i)
    bindValue(ws_.db_, stmt, static_cast<int>(i + 1), held_[i], true);
  step(stmt);
  // Cleared only after the step, because the texts were bound in place.
  held_.clear();
}

// Without this call the destructor rolls everything back; a second call does nothing.
void WorkingSet::Inserter::finish() {
  if (!open_) return;
  if (!held_.empty()) {
    // stmt_ has marks for a full batch, so a shorter rest needs its own: 6 values over 3 columns
    // make 2 rows. The division is exact, as only whole rows are held.
    sqlite3_stmt* rest = prepareRows(held_.size() / columns_.size());
    Finalizer f{rest};
    writeHeld(rest);
  }
  ws_.exec("RELEASE " + savepoint_);
  // Set last: if the final write or the release throws, the destructor still finds the savepoint
  // open and rolls back.
  open_ = false;
}

// ---- Transaction ----

Transaction::Transaction(WorkingSet& ws) : ws_(ws), name_(ws.nextSavepoint()), schema_(ws.schema_) {
  // schema_ was copied before this point, so it matches the database state a rollback returns to.
  ws_.exec("SAVEPOINT " + name_);
}

Transaction::~Transaction() {
  if (done_) return;
  // Direct calls again, so that a failure cannot throw out of the destructor.
  sqlite3_exec(ws_.db_, ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(ws_.db_, ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
  // The tables are back as they were, so the field lists have to follow.
  ws_.schema_ = std::move(schema_);
}

void Transaction::commit() {
  if (done_) return;
  // Releasing the outermost savepoint commits. An inner one only joins its work to the enclosing
  // savepoint, which can still undo it.
  ws_.exec("RELEASE " + name_);
  // Reached only if the release worked; otherwise the destructor rolls back.
  done_ = true;
}

}  // namespace hx::table
