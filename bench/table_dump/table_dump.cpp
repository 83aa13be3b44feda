// Writes random workbooks (the same ones for the same seeds), loads them with every loader of
// the two workspaces, runs the matchers and prints each load's result and every working table
// after each step. Comparing the output of two builds shows whether a change altered behaviour.
//   table_dump [first seed] [seed count] [folder]

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workspace/invoice_matching.h"
#include "workspace/note_matching.h"

namespace {

namespace fs = std::filesystem;

// A small generator of our own, so the workbooks do not depend on the standard library's.
class Random {
 public:
  // Scrambles the seed once, so that neighbouring seeds do not start from neighbouring states.
  // Unsigned arithmetic wraps at 64 bits by definition, which keeps the sequence the same on all
  // platforms.
  explicit Random(std::uint64_t seed)
      : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  // Steps a linear congruential generator and returns its upper 31 bits, because the low bits of
  // such a generator repeat after short periods.
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // Gives 0 to n - 1; n must be above zero, as it is the divisor.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // The list must not be empty. The result refers into the list, so a caller that passes a
  // temporary has to copy the item within the same expression, as the cell makers below do.
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t state_;
};

// The non-breaking space as its two UTF-8 bytes, which trimming plain ASCII blanks leaves in
// place.
const std::string kNbsp = "\xC2\xA0";

// The kind decides which of the other fields count. The braced initialisers below fill the fields
// by position, so their order here must stay.
struct Cell {
  enum Kind { Empty, Text, Number, Date } kind = Empty;
  std::string text;
  double number = 0;
  int y = 0, m = 0, d = 0;
};

Cell text(std::string t) { return {Cell::Text, std::move(t)}; }
Cell number(double n) { return {Cell::Number, {}, n}; }

// Six draws in ten keep the pool value. The others pad it with plain or non-breaking spaces, cut
// it to 0 to 14 characters, or replace it by text that is no GSTIN. The pool holds one number in
// both upper and lower case.
Cell gstinCell(Random& r) {
  static const std::vector<std::string> pool = {"27AAACR5055K1Z7", "29AABCT1332L1ZT",
                                                "33AABCS1429B1ZB", "36AAACH7409R1Z0",
                                                "07AAACB2230M1ZZ", "27aaacr5055k1z7"};
  std::string g = r.pick(pool);
  switch (r.below(10)) {
    case 0:
      g = kNbsp + g;
      break;
    case 1:
      g = g + " " + kNbsp;
      break;
    case 2:
      g = " " + g;
      break;
    case 3:
      g = g.substr(0, static_cast<std::size_t>(r.below(15)));
      break;
    case 4:
      g = r.pick(
          std::vector<std::string>{"2 X", "-1AAA", ".5ABC", "GSTIN of supplier", "Total", "9"});
      break;
    default:
      break;
  }
  return text(g);
}

// The pools are small on purpose of repetition: the same number turns up in several rows and
// sheets, which gives the matchers pairs to find. Numeric cells are either one 15-digit value or
// one of 4500123 to 4500126. Both kinds of padding can fall on the same text.
Cell invnoCell(Random& r) {
  static const std::vector<std::string> pool = {"INV/2023-24/00123", "inv-001", "0045", "GST-1234",
                                                "CN/21-22/101",      "DN-55",   "A 1",  "S.No.7",
                                                "INV/23-24/7",       "00007"};
  if (r.chance(15)) return number(r.chance(50) ? 123456789012345.0 : 4500123 + r.below(4));
  std::string s = r.pick(pool);
  if (r.chance(10)) s = kNbsp + s + " ";
  if (r.chance(5)) s = " " + s;
  return text(s);
}

// Half the draws give a true date cell, with days up to 28 so that the date exists in any month.
// The rest give dates as text, one of them impossible, day numbers as number or as text, and words
// or an empty text.
Cell dateCell(Random& r) {
  switch (r.below(8)) {
    case 0:
      return text(
          r.pick(std::vector<std::string>{"01-04-2023", "10/04/2023", "2023-04-25", "31-02-2023"}));
    case 1:
      return number(45017 + r.below(300));
    case 2:
      return text(std::to_string(44338 + r.below(30)));
    case 3:
      return text(r.pick(std::vector<std::string>{"abc", "", "Apr'23"}));
    default:
      return {Cell::Date, {}, 0, 2023, 1 + r.below(12), 1 + r.below(28)};
  }
}

// Some cells are text or empty; the others start from a short list of round values, so that equal
// amounts occur on both sides. The added fraction has three decimals, finer than a paisa: 1180 can
// become 1180.345, and a quarter of the numbers turn negative.
Cell amountCell(Random& r) {
  if (r.chance(6))
    return text(r.pick(std::vector<std::string>{"-", "1,000.50", "12.345", " 77", "abc"}));
  if (r.chance(8)) return {};
  const double whole =
      r.pick(std::vector<double>{0, 90, 100, 170, 180, 400, 500, 1000, 1180, 2375});
  double value = whole + (r.chance(30) ? r.below(1000) / 1000.0 : 0);
  if (r.chance(25)) value = -value;
  return number(value);
}

Cell rateCell(Random& r) {
  if (r.chance(10)) return text("-");
  return number(r.pick(std::vector<double>{0, 5, 12, 18, 28, 0.25}));
}

Cell wordCell(Random& r) {
  static const std::vector<std::string> pool = {
      "Invoice",  "Credit Note", "Debit Note",     "Regular",    "Y",
      "N",        "alter",       "ALTER",          "Alteration", "Reliance Retail Pvt. Ltd.",
      "=SUM(A1)", "Tata & Sons", "27-Maharashtra", "Sheet"};
  return text(r.pick(pool));
}

// One row of a layout: each letter of `kinds` gives the column's kind (G GSTIN, I number, D date,
// A amount, R rate, W word, E empty); some cells get another kind or stay empty.
std::vector<Cell> row(Random& r, const std::string& kinds) {
  std::vector<Cell> cells;
  for (char k : kinds) {
    // About one cell in twelve draws its kind anew from the seven letters, which may give the same
    // kind again.
    if (r.chance(8)) k = "GIDARWE"[r.below(7)];
    switch (k) {
      case 'G':
        cells.push_back(gstinCell(r));
        break;
      case 'I':
        cells.push_back(invnoCell(r));
        break;
      case 'D':
        cells.push_back(dateCell(r));
        break;
      case 'A':
        cells.push_back(amountCell(r));
        break;
      case 'R':
        cells.push_back(rateCell(r));
        break;
      case 'W':
        cells.push_back(wordCell(r));
        break;
      default:
        cells.push_back({});
        break;
    }
  }
  return cells;
}

struct Sheet {
  std::string name;
  std::vector<std::vector<Cell>> rows;
};

// Heading rows are filled with random words, since their wording carries no layout. The sheet can
// end up with more rows than asked for, because repeated rate lines and a blank last row come on
// top.
Sheet layoutSheet(Random& r, std::string name, int headRows, const std::string& kinds, int lines) {
  Sheet s{std::move(name), {}};
  for (int h = 0; h < headRows; ++h) s.rows.push_back(row(r, std::string(kinds.size(), 'W')));
  for (int i = 0; i < lines; ++i) {
    s.rows.push_back(row(r, kinds));
    // Rate lines of one document repeat the row with another rate and amounts.
    if (r.chance(30)) {
      // Works on a copy, so the first line keeps its own amounts. Which cells are redrawn follows
      // the layout letter, not what the cell really holds, so the GSTIN, number and date stay
      // equal even where a cell got another kind.
      auto again = s.rows.back();
      for (std::size_t c = 0; c < kinds.size() && c < again.size(); ++c) {
        if (kinds[c] == 'A' || kinds[c] == 'R')
          again[c] = kinds[c] == 'A' ? amountCell(r) : rateCell(r);
      }
      s.rows.push_back(again);
    }
  }
  // A row of empty cells writes nothing to the workbook but a line of bare commas to the CSV file.
  if (r.chance(20)) s.rows.push_back(std::vector<Cell>(kinds.size()));
  return s;
}

// The active sheet is counted from 1. Texts go in as strings, so =SUM(A1) stays text and does not
// become a formula.
void writeBook(const std::string& path, const std::vector<Sheet>& sheets, int active) {
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheets[s].name.c_str());
    if (static_cast<int>(s) + 1 == active) worksheet_activate(ws);
    for (std::size_t i = 0; i < sheets[s].rows.size(); ++i) {
      for (std::size_t c = 0; c < sheets[s].rows[i].size(); ++c) {
        const Cell& cell = sheets[s].rows[i][c];
        const auto rr = static_cast<lxw_row_t>(i);
        const auto cc = static_cast<lxw_col_t>(c);
        if (cell.kind == Cell::Text) worksheet_write_string(ws, rr, cc, cell.text.c_str(), nullptr);
        if (cell.kind == Cell::Number) worksheet_write_number(ws, rr, cc, cell.number, nullptr);
        if (cell.kind == Cell::Date) {
          lxw_datetime dt{cell.y, cell.m, cell.d, 0, 0, 0};
          worksheet_write_datetime(ws, rr, cc, &dt, date);
        }
      }
    }
  }
  workbook_close(wb);
}

void writeCsv(const std::string& path, const Sheet& sheet) {
  // Binary mode keeps the line ends written below as they are on every platform.
  std::ofstream out(path, std::ios::binary);
  for (const auto& cells : sheet.rows) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The comma is written for empty cells too, so later values keep their column.
      if (c) out << ',';
      const Cell& cell = cells[c];
      if (cell.kind == Cell::Text) {
        out << '"';
        // Doubling inner quotes inside a quoted field keeps it whole, and the quotes keep 1,000.50
        // in one column.
        for (char ch : cell.text) out << (ch == '"' ? std::string("\"\"") : std::string(1, ch));
        out << '"';
      } else if (cell.kind == Cell::Number) {
        char buf[64];
        // Fifteen digits print 123456789012345 in full, where a stream's default of six would
        // shorten it to 1.23457e+14.
        std::snprintf(buf, sizeof buf, "%.15g", cell.number);
        out << buf;
      } else if (cell.kind == Cell::Date) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", cell.d, cell.m, cell.y);
        out << buf;
      }
    }
    out << "\r\n";
  }
}

// The leading letter tells an integer 1, a real 1 and a text 1 apart, so a change of storage type
// shows in the output. Seventeen digits are enough to tell any two different doubles apart.
void printValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
      std::printf("null");
      break;
    case SQLITE_INTEGER:
      std::printf("i%lld", static_cast<long long>(sqlite3_column_int64(st, i)));
      break;
    case SQLITE_FLOAT:
      std::printf("r%.17g", sqlite3_column_double(st, i));
      break;
    default: {
      const auto* p = sqlite3_column_text(st, i);
      std::printf("t'");
      // The length is asked for after the text, so it counts the bytes of that UTF-8 form, and a
      // zero byte inside does not end the value. Quotes, backslashes and control bytes are
      // escaped, which keeps a table row on one output line.
      for (int k = 0, n = sqlite3_column_bytes(st, i); k < n; ++k) {
        const unsigned char ch = p[k];
        if (ch == '\'' || ch == '\\' || ch < 0x20)
          std::printf("\\x%02x", ch);
        else
          std::putchar(ch);
      }
      std::printf("'");
    }
  }
}

// Calls back once per result row; the statement is valid just during the call. SQL that does not
// compile prints its error into the dump and the run goes on.
void query(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& onRow) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::printf("!! %s\n", sqlite3_errmsg(db));
    return;
  }
  while (sqlite3_step(st) == SQLITE_ROW) onRow(st);
  sqlite3_finalize(st);
}

// Every table and view of the working set: its SQL, its field list and its rows.
void dumpTables(const hx::table::WorkingSet& ws, const std::string& step) {
  std::printf("### %s\n", step.c_str());
  std::vector<std::string> names;
  // Sorting by name keeps the dump independent of the order in which the tables were created.
  // Names are collected first and the contents read in a second pass.
  query(ws.handle(), "SELECT name, type, sql FROM sqlite_master ORDER BY name",
        [&](sqlite3_stmt* st) {
          names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
          std::printf("== %s %s\n", names.back().c_str(), sqlite3_column_text(st, 1));
        });
  for (const auto& name : names) {
    std::printf("-- %s fields:", name.c_str());
    for (const auto& f : ws.fields(name)) {
      std::printf(" %s/%d/%d/%d/%d", f.name.c_str(), static_cast<int>(f.type), f.width, f.decimals,
                  f.nullable);
    }
    std::printf("\n");
    // The name is quoted so that unusual names work. No order is asked for, so rows come as SQLite
    // reads them, and a change in row order shows up as a difference too.
    query(ws.handle(), "SELECT * FROM \"" + name + "\"", [](sqlite3_stmt* st) {
      for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
        if (i) std::putchar('|');
        printValue(st, i);
      }
      std::putchar('\n');
    });
  }
}

void printResult(const std::string& what, const hx::import::LoadResult& result) {
  std::printf("@@ %s: status %d error '%s'\n", what.c_str(), static_cast<int>(result.status),
              result.error.c_str());
}

// Turns an exception into a line of output, so the caller can still dump the tables as the failed
// step left them. The done line appears only when the step returned normally.
void guarded(const std::string& what, const std::function<void()>& fn) {
  try {
    fn();
    std::printf("@@ %s: done\n", what.c_str());
  } catch (const std::exception& e) {
    std::printf("@@ %s: threw '%s'\n", what.c_str(), e.what());
  }
}

void runSeed(std::uint64_t seed, const fs::path& dir) {
  using namespace hx;
  // One generator feeds the whole seed, so an added or removed draw changes everything drawn after
  // it, and the output no longer compares with earlier runs.
  Random r(seed);
  const int lines = 5 + r.below(30);
  const bool twoB = r.chance(50);
  // The position in this list is the sheet number that the loads below give as their answer: 2 for
  // B2B, 3 for Books, 4 for the notes and 5 for Tally.
  std::vector<Sheet> sheets = {
      layoutSheet(r, "Read me", 2, "WWWW", 2),
      layoutSheet(r, "B2B", 6, "GWIWDAWWRAAAAAWWWWWWWWWW", lines),
      layoutSheet(r, "Books", 1, "WGWIDAAAAAWWW", lines),
      layoutSheet(r, twoB ? "B2B-CDNR" : "CDNR", 6,
                  twoB ? "GWIWWDAWWRAAAAAWWWWWWWW" : "GWWIWDAWWRAAAAAWWWWWWWW", lines),
      layoutSheet(r, "Tally", 2, "WGWDWAIDEAAAAAAAAA", lines),
  };
  const std::string book = (dir / ("seed" + std::to_string(seed) + ".xlsx")).string();
  const std::string books = (dir / ("seed" + std::to_string(seed) + "-books.csv")).string();
  const std::string tally = (dir / ("seed" + std::to_string(seed) + "-tally.csv")).string();
  // Any of the five sheets can be the active one. Both variants below read these same files.
  writeBook(book, sheets, 1 + r.below(5));
  writeCsv(books, sheets[2]);
  writeCsv(tally, sheets[4]);
  std::printf("######## seed %llu\n", static_cast<unsigned long long>(seed));

  for (const hx::import::Variant variant :
       {hx::import::Variant::Gstr2a, hx::import::Variant::Gstr2b}) {
    const std::string v = variant == hx::import::Variant::Gstr2a ? "2a" : "2b";
    {
      // Both pipelines fill this one working set, which is what lets the matchers compare the two
      // sides; it is declared first so that it outlives them.
      hx::table::WorkingSet ws;
      hx::readers::ReaderPipeline portal(ws, hx::readers::gstr_2a(), variant);
      hx::readers::ReaderPipeline own(ws, hx::readers::our_reco(), variant);
      // Answers that name no sheet, are no number or name the books sheet come before the proper
      // one, so anything they leave behind is still there when sheet 2 is loaded.
      for (const char* answer : {"9", "0", "x", "3"})
        printResult(v + " gstr_2a " + answer, portal.load(book, answer));
      printResult(v + " gstr_2a 2", portal.load(book, "2"));
      printResult(v + " our_reco 3", own.load(book, "3"));
      // The CSV holds the same rows as sheet 3. Loading the workbook again afterwards runs a load
      // over tables that another file has filled.
      printResult(v + " our_reco csv", own.load(books, "1"));
      printResult(v + " our_reco 3", own.load(book, "3"));
      dumpTables(ws, v + " invoice loads");
      // Passes 0 to 3 try the four combinations of the two flags with a zero amount. Pass 4 has
      // both flags off and 1000 paise; pass 5 has the first flag on, 1000 paise and a last value
      // of 2. Nothing is reloaded in between, so each pass starts from the tables the one before
      // it left.
      for (int o = 0; o < 6; ++o) {
        hx::workspace::MatchOptions options{(o & 1) != 0, (o & 2) != 0,
                                            hx::table::Money::fromPaise(o < 4 ? 0 : 1000),
                                            o == 5 ? 2 : 0};
        guarded(v + " reconci " + std::to_string(o), [&] { reconci(ws, options, variant); });
        dumpTables(ws, v + " after reconci " + std::to_string(o));
      }
      guarded(v + " recontally invoices",
              [&] { recontally(ws, hx::workspace::MatchOptions{}, variant); });
      dumpTables(ws, v + " after invoice recontally");
    }
    {
      // Notes get a fresh working set, so nothing from the invoice steps reaches them.
      hx::table::WorkingSet ws;
      hx::readers::ReaderPipeline portal(ws, hx::readers::gstr_2a_crdr(), variant);
      hx::readers::ReaderPipeline books(ws, hx::readers::tallycrdr(), variant);
      // Sheet 2 has the invoice layout, so the note loader meets foreign columns before it gets
      // its own sheet 4.
      printResult(v + " gstr_2a_crdr 2", portal.load(book, "2"));
      printResult(v + " gstr_2a_crdr 4", portal.load(book, "4"));
      printResult(v + " tallycrdr 1", books.load(book, "1"));
      printResult(v + " tallycrdr csv", books.load(tally, "1"));
      printResult(v + " tallycrdr 5", books.load(book, "5"));
      dumpTables(ws, v + " note loads");
      // The type of the settings selects the note form of recontally, which takes no variant. The
      // second call runs on what the first one left.
      guarded(v + " note recontally 0", [&] {
        recontally(ws, hx::workspace::NoteMatchSettings{0, hx::table::Money()});
      });
      dumpTables(ws, v + " after note recontally 0");
      guarded(v + " note recontally 2", [&] {
        recontally(ws, hx::workspace::NoteMatchSettings{2, hx::table::Money::fromPaise(100)});
      });
      dumpTables(ws, v + " after note recontally 2");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number counts as 0, and a count of 0 runs nothing. The generated files stay in
  // the folder, where a differing seed can be looked at.
  const std::uint64_t first = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const std::uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 40;
  const fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / "hx_table_dump";
  fs::create_directories(dir);
  for (std::uint64_t seed = first; seed < first + count; ++seed) runSeed(seed, dir);
  return 0;
}
