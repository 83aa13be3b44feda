// The credit/debit-note merge from twelve monthly GSTR-2A workbooks: the Month tables (read
// back by a dBase reader of this test's own, not the program's), CRDR and the exported workbook
// cell by cell.
#include "merge/note_merge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>

#include "common/xlsx/atomic_save.h"
#include "merge/crdr_workbook.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "merge/note_month_reads.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"
#include "tests/support/held_lock.h"

namespace hx::merge {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Written as isMonthTableName accepts it, fifteen characters in upper case, because it forms the
// first half of each Month table's name.
const std::string kGstin = "27ABCDE1234F1Z5";

// ---- A dBase III file read byte by byte ------------------------------------------------------

struct DbfColumn {
  std::string name;
  char type;
  int width, decimals;
};
struct DbfFile {
  std::vector<DbfColumn> columns;
  std::vector<std::map<std::string, std::string>> rows;  // values without surrounding blanks
  // Records flagged as deleted are counted here and left out of `rows`, so rows.size() + deleted
  // is the record count in the header.
  int deleted = 0;
};

// Builds the number from its highest byte down: the bytes 81 02 (hex) give 2, then 2 * 256 + 129 =
// 641. The cast to unsigned char keeps a byte of 80 hex or more from turning negative and filling
// the upper bits. `bytes` is at most 4, and the caller must keep the range inside `b`, since
// operator[] checks nothing.
std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Takes off plain blanks only, the padding of a dBase field. A non-breaking space is made of other
// bytes and stays, so a number stored with one would fail the comparisons below.
std::string stripped(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Loads the whole file, then walks it by the header's own figures: record count at byte 4, header
// length at 8, record length at 10. Every value comes back as text, numbers with their stored
// decimals.
DbfFile readDbf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DbfFile f;
  const std::uint32_t count = little(b, 4, 4);
  const std::size_t headerLength = little(b, 8, 2), recordLength = little(b, 10, 2);
  // Column descriptors are 32 bytes each from byte 32 on and end at a 0D byte. at() throws on a
  // file that stops before that byte, where operator[] would read past the end.
  for (std::size_t at = 32; b.at(at) != '\x0D'; at += 32) {
    std::string name = b.substr(at, 11);
    // A name shorter than eleven bytes is padded with NULs; without the cut, "RE" would keep its
    // padding and no lookup by name would find it.
    name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
    f.columns.push_back({name, b[at + 11], static_cast<int>(little(b, at + 16, 1)),
                         static_cast<int>(little(b, at + 17, 1))});
  }
  for (std::uint32_t r = 0; r < count; ++r) {
    const std::size_t start = headerLength + r * recordLength;
    // The first byte of a record is its deletion flag, '*' when deleted; the fields begin one byte
    // later and follow each other without separators.
    if (b.at(start) == '*') {
      ++f.deleted;
      continue;
    }
    std::map<std::string, std::string> row;
    std::size_t at = start + 1;
    for (const DbfColumn& c : f.columns) {
      row[c.name] = stripped(b.substr(at, static_cast<std::size_t>(c.width)));
      at += static_cast<std::size_t>(c.width);
    }
    f.rows.push_back(std::move(row));
  }
  return f;
}

std::vector<std::string> namesOf(const DbfFile& f) {
  std::vector<std::string> n;
  for (const DbfColumn& c : f.columns) n.push_back(c.name);
  return n;
}

// ---- The year of monthly workbooks -----------------------------------------------------------

struct NoteYear {
  // `monthly` takes the workbooks and the exports, `working` the Month tables and CRDR.dbf, which
  // lets a test list `working` and see only what the merge wrote.
  TempFolder working, monthly;
  table::WorkingSet ws;
  // Twelve keys from April on, month before year: keys[0] is "042024", keys[3] is "072024" and
  // keys[11] is "032025". The index i used below is this position, not the calendar month.
  std::vector<std::string> keys = monthKeys(dates::Date{2024, 4, 1});

  fs::path workbook(int i) const {
    return monthly / test::monthFileName(test::Layout::Gstr2a, kGstin, key(i));
  }
  const std::string& key(int i) const { return keys[static_cast<std::size_t>(i)]; }
  // Puts the note lines on sheet position 4. The calendar month comes from the key's first two
  // digits, so index 0 with "042024" gives noteLines(4). A second call for the same i replaces the
  // workbook; `sheets` = 3 leaves the note sheet out.
  void write(int i, int sheets = 0) {
    test::writeMonth(test::Layout::Gstr2a, workbook(i), kGstin, key(i),
                     {{4, test::noteLines(std::stoi(key(i).substr(0, 2)))}}, sheets);
  }
  NoteMonth read(int i) {
    return gstr2a_crdr(ws, noteLayout(), workbook(i), working.path(), kGstin, key(i));
  }
  fs::path monthTable(int i) const { return working / (kGstin + "_" + key(i) + ".dbf"); }
};

// The row of `file` whose BILL1 (or bill1) is `bill`.
const std::map<std::string, std::string>& rowOf(const DbfFile& file, const std::string& bill) {
  // Returns the first match as a reference into `file`, so the DbfFile has to be a variable that
  // outlives it. A note with two places of supply has two such rows and only the first is found.
  // No match throws, which fails the test with the number searched for.
  for (const auto& r : file.rows)
    if (r.contains("BILL1") && r.at("BILL1") == bill) return r;
  throw std::runtime_error("no row " + bill);
}

TEST(NoteMerge, EachMonthBecomesAMonthTableOfOneRowPerNote) {
  NoteYear y;
  y.write(0);
  const NoteMonth read = y.read(0);
  ASSERT_EQ(read.status, ReadStatus::Read) << read.error;
  // The month has four notes, but the debit note with two places of supply takes two rows, hence 1
  // + 1 + 1 + 2 = 5.
  EXPECT_EQ(read.notes, 5);

  const DbfFile table = readDbf(y.monthTable(0));
  EXPECT_EQ(namesOf(table), (std::vector<std::string>{
                                "RE",   "GSTIN", "SUPP",   "INVNO",   "TYPE",  "DATE", "VALUE",
                                "REV",  "STATE", "GST",    "TAX",     "IGST",  "SGST", "CGST",
                                "CESS", "STA",   "FILEDT", "FPERIOD", "STA3B", "COM",  "BILL1"}));
  EXPECT_EQ(table.columns[6].type, 'N');
  EXPECT_EQ(table.columns[6].decimals, 2);
  ASSERT_EQ(table.rows.size(), 5u);  // the "-" and the blank rate lines are no notes

  // Values are compared as the text stored in the file, so the two decimals belong to the
  // expectation. The first note shows the rule for VALUE: it stands as 1770 on each of three lines
  // and must come out once, not as 5310, while GST, TAX and the taxes add up.
  struct Expect {
    const char* bill;
    const char* field;
    const char* value;
  } cases[] = {
      // three rate lines: the repeated value once, the rest summed, each tax on its own
      {"CN/24-25/041", "VALUE", "1770.00"},
      {"CN/24-25/041", "GST", "35.00"},
      {"CN/24-25/041", "TAX", "1700.00"},
      {"CN/24-25/041", "CGST", "125.00"},
      {"CN/24-25/041", "SGST", "124.00"},
      {"CN/24-25/041", "CESS", "5.00"},
      {"CN/24-25/041", "TYPE", "C"},
      {"CN/24-25/041", "DATE", "20-04-2024"},
      {"CN/24-25/041", "RE", "27AAACR1021K1Z1"},
      {"CN/24-25/041", "SUPP", "Note Party 21 & Co."},
      {"CN/24-25/041", "FPERIOD", "042024"},
      // a number that looks like a number keeps its zero; a text serial day becomes its date
      {"00445", "INVNO", "00445"},
      {"00445", "DATE", "01-04-2020"},
      {"00445", "TYPE", "D"},
      // the non-breaking space goes; negative amounts stay negative, the value the largest
      {"CN-04-NB", "INVNO", "CN-04-NB"},
      {"CN-04-NB", "VALUE", "-590.00"},
      {"CN-04-NB", "IGST", "-95.00"},
  };
  for (const Expect& c : cases) EXPECT_EQ(rowOf(table, c.bill).at(c.field), c.value) << c.field;

  // Two places of supply: two rows of one note.
  int placed = 0;
  for (const auto& r : table.rows) placed += r.at("BILL1") == "DN-04-PS";
  EXPECT_EQ(placed, 2);
  // The month's rows are in the grid.
  EXPECT_EQ(y.ws.rowCount(kGridTable), 5);
}

// Supplier names beyond Windows-1252, one as long as the field: the Month table (UTF-8, marked
// in its header), CRDR and the grid keep them whole.
TEST(NoteMerge, AMonthTableHoldsEveryTextOfItsWorkbook) {
  NoteYear y;
  // Nine times thirteen bytes plus seven make 124 bytes for 50 characters, so a limit counted in
  // bytes would cut this name, perhaps in the middle of a character.
  std::string atLimit;
  for (int i = 0; i < 9; ++i) atLimit += "गणेश ";  // five characters, thirteen bytes
  atLimit += "₹ABCD";                             // fifty characters in all
  const std::string names[] = {"Shree Ganesh Traders ₹", "श्री गणेश ट्रेडर्स", atLimit};
  std::vector<test::Row> lines = test::noteLines(4);
  for (int i = 0; i < 3; ++i) lines[static_cast<std::size_t>(i)][1] = test::T(names[0]);
  lines[3][1] = test::T(names[1]);
  for (int i = 4; i < 6; ++i) lines[static_cast<std::size_t>(i)][1] = test::T(names[2]);  // CN-NB
  test::writeMonth(test::Layout::Gstr2a, y.workbook(0), kGstin, y.key(0), {{4, lines}});
  const NoteMonth read = y.read(0);
  ASSERT_EQ(read.status, ReadStatus::Read) << read.error;

  std::ifstream in(y.monthTable(0), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.at(29), '\xF0');  // the UTF-8 mark
  const DbfFile month = readDbf(y.monthTable(0));
  EXPECT_EQ(rowOf(month, "CN/24-25/041").at("SUPP"), names[0]);
  EXPECT_EQ(rowOf(month, "00445").at("SUPP"), names[1]);
  EXPECT_EQ(rowOf(month, "CN-04-NB").at("SUPP"), names[2]);

  combine(y.ws, y.working.path(), kGstin, y.keys);
  const DbfFile crdr = readDbf(y.working / "CRDR.dbf");
  EXPECT_EQ(rowOf(crdr, "CN-04-NB").at("SUPP"), names[2]);
  std::set<std::string> grid;
  y.ws.query("SELECT SUPP FROM aTemp1", {}, [&](const table::Row& r) {
    grid.insert(r.text(0));
    return true;
  });
  // Five rows but four names: the set folds the two rows of the debit note whose supplier name was
  // left as the fixture has it.
  EXPECT_EQ(grid, (std::set<std::string>{names[0], names[1], names[2], "Note Party 24 & Co."}));
}

TEST(NoteMerge, TwelveMonthsJoinIntoCrdrAndTheWorkbook) {
  NoteYear y;
  for (int i = 0; i < 12; ++i) {
    if (i == 3) continue;  // July's workbook is missing
    y.write(i);
    ASSERT_EQ(y.read(i).status, ReadStatus::Read);
  }
  const JoinResult joined = combine(y.ws, y.working.path(), kGstin, y.keys);
  std::vector<bool> found(12, true);
  found[3] = false;
  EXPECT_EQ(joined.found, found);
  // Eleven months of five rows each; a month without a table adds none and does not stop the join.
  EXPECT_EQ(joined.rows, 55);

  const DbfFile crdr = readDbf(y.working / "CRDR.dbf");
  EXPECT_EQ(crdr.columns.size(), 25u);
  EXPECT_EQ(crdr.columns.front().name, "GSTIN");
  EXPECT_EQ(crdr.columns.back().name, "COM");
  ASSERT_EQ(crdr.rows.size(), 55u);
  // In note-date order: the April 2020 note of month 4 first, then 02-04-2024 ...
  EXPECT_EQ(crdr.rows.front().at("DATE"), "01-04-2020");
  EXPECT_EQ(crdr.rows[1].at("DATE"), "05-04-2024");
  // Real date order, not text order: as text "20-04-2024", the date of April's credit note, would
  // sort behind "20-03-2025".
  EXPECT_EQ(crdr.rows.back().at("DATE"), "20-03-2025");
  EXPECT_EQ(rowOf(crdr, "CN/24-25/031").at("VALUE"), "1770.00");
  EXPECT_EQ(crdr.rows.front().at("AMEND"), "");
  EXPECT_EQ(y.ws.rowCount(kGridTable), 55);

  const fs::path saved = y.monthly / "notes.xlsx";
  ASSERT_EQ(writeNoteWorkbook(y.ws, kGridTable, saved.string()), saved.string());
  // Rows in `cells` count from 1 as in a spreadsheet, columns from 0, so (7, 3) is the cell D7.
  const auto cells = test::readSheet(saved, 1);
  EXPECT_EQ(test::textAt(cells, 1, 0), "Goods And Service Tax - GSTR2A (Cr/Dr Note)");
  EXPECT_EQ(test::textAt(cells, 4, 0), "Taxable inward supplies received from registered person");
  const std::vector<std::string> groups{"",
                                        "Trade Legal Name of",
                                        "Invoice Detail",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "Supply Attract",
                                        "",
                                        "",
                                        "Tax Amount",
                                        "",
                                        "",
                                        "",
                                        "Counter Party"};
  for (std::size_t c = 0; c < groups.size(); ++c)
    EXPECT_EQ(test::textAt(cells, 5, static_cast<int>(c)), groups[c]) << c;
  const std::vector<std::string> headings{"GSTIN of Supplier",
                                          "Supplier",
                                          "Note Type",
                                          "Note No",
                                          "Note Supply Type",
                                          "Note Date",
                                          "Note Value",
                                          "Place of Supply",
                                          "Reverse Charges",
                                          "Rate",
                                          "Taxable Value",
                                          "Integrrated Tax",
                                          "Central Tax",
                                          "State/UT Tax",
                                          "CESS",
                                          "Filling Status",
                                          "Filling Date",
                                          "Filling Period",
                                          "GSTR3b-B Filling Status",
                                          "Amendment made, if any",
                                          "Tax Period in which Amended",
                                          "Effective date of cancellation"};
  for (std::size_t c = 0; c < headings.size(); ++c)
    EXPECT_EQ(test::textAt(cells, 6, static_cast<int>(c)), headings[c]) << c;

  // Row 7: the 1 April 2020 debit note; text stays text, amounts are numbers.
  const std::vector<std::string> first{"27AAACR1022K1Z2",
                                       "Note Party 22 & Co.",
                                       "D",
                                       "00445",
                                       "",
                                       "01-04-2020",
                                       "118",
                                       "27-Maharashtra",
                                       "N",
                                       "18",
                                       "100",
                                       "0",
                                       "9",
                                       "9",
                                       "0",
                                       "Y",
                                       "11-05-2024",
                                       "042024",
                                       "Y",
                                       "",
                                       "",
                                       ""};
  for (std::size_t c = 0; c < first.size(); ++c)
    EXPECT_EQ(test::textAt(cells, 7, static_cast<int>(c)), first[c]) << c;
  // textAt gives a number cell as text too, so the values above can't tell the kinds apart. A
  // GSTIN, a note number and a date must be text cells: "00445" as a number would show as 445.
  for (int c : {0, 3, 5}) EXPECT_FALSE(test::isNumberAt(cells, 7, c)) << c;
  for (int c : {6, 9, 10, 11, 12, 13, 14}) EXPECT_TRUE(test::isNumberAt(cells, 7, c)) << c;
  // Six rows of title and headings, then 55 rows of notes: the last used row is 61, so nothing
  // such as a total follows.
  EXPECT_EQ(cells.rbegin()->first, 6 + 55);

  // Exported again under the same name while a spreadsheet program holds it open: refused.
  const auto size = fs::file_size(saved);
  const auto written = fs::last_write_time(saved);
  const hx::test::HeldLock held(saved);
  // The name comes without ".xlsx" and still has to reach the held notes.xlsx. Size and write time
  // are compared afterwards to show that the refused export left the file as it was.
  EXPECT_THROW(writeNoteWorkbook(y.ws, kGridTable, (y.monthly / "notes").string()),
               xlsx::HeldOpenError);
  EXPECT_EQ(fs::file_size(saved), size);
  EXPECT_EQ(fs::last_write_time(saved), written);
}

TEST(NoteMerge, AnEmptyJoinEmptiesTheGridAndExportsNothing) {
  NoteYear y;
  y.write(0);
  ASSERT_EQ(y.read(0).status, ReadStatus::Read);
  ASSERT_EQ(y.ws.rowCount(kGridTable), 5);
  // A GSTIN that owns none of the tables in the folder. The grid still shows April's five rows at
  // this point, so the check for 0 rows below proves that the join cleared them.
  const JoinResult joined = combine(y.ws, y.working.path(), "27ZZZZZ9999Z1Z9", y.keys);
  EXPECT_EQ(joined.rows, 0);
  EXPECT_EQ(y.ws.rowCount(kGridTable), 0);  // not the month shown before
  EXPECT_EQ(readDbf(y.working / "CRDR.dbf").rows.size(), 0u);
  const fs::path saved = y.monthly / "empty.xlsx";
  EXPECT_FALSE(writeNoteWorkbook(y.ws, kGridTable, saved.string()).has_value());
  EXPECT_FALSE(fs::exists(saved));
}

TEST(NoteMerge, AMonthThatCannotBeReadLeavesItsEarlierTable) {
  NoteYear y;
  y.write(0);
  ASSERT_EQ(y.read(0).status, ReadStatus::Read);
  const auto before = fs::file_size(y.monthTable(0));

  // Only sheets 1 to 3 are written, so the notes' position 4 does not exist. The read has to fail
  // without replacing the Month table: the five rows and the file size from the first read must
  // both still be there.
  y.write(0, 3);  // now without its note sheet
  const NoteMonth failed = y.read(0);
  EXPECT_EQ(failed.status, ReadStatus::Failed);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_EQ(readDbf(y.monthTable(0)).rows.size(), 5u);
  EXPECT_EQ(fs::file_size(y.monthTable(0)), before);

  // Unlike the case above, the sheet exists here and only lacks rows. That counts as a month read,
  // so its table is written and hasMonthTable finds it.
  test::writeMonth(test::Layout::Gstr2a, y.workbook(1), kGstin, y.key(1), {});  // no note rows
  const NoteMonth empty = y.read(1);
  EXPECT_EQ(empty.status, ReadStatus::Read);  // headings only: an empty Month table
  EXPECT_EQ(readDbf(y.monthTable(1)).rows.size(), 0u);
  EXPECT_TRUE(hasMonthTable(y.working.path(), kGstin, y.key(1)));
}

// The files of a folder, by name.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Months made ready ahead of their turn change nothing before it: each Month table appears, and
// the grid shows that month, only once the month is stored; months never stored leave no file.
TEST(NoteMerge, MonthsReadAheadAreStoredOnlyInTheirTurn) {
  NoteYear y;
  for (int i = 0; i < 5; ++i) y.write(i);
  {
    // The inner block ends the life of `months` before the folder is listed, so the check also
    // covers what becomes of the three months added but never taken.
    NoteMonthReads months(noteLayout(), y.working.path(), kGstin);
    // All five are queued before the first take(), which hands them back in the order they were
    // added.
    for (int i = 0; i < 5; ++i) months.add(y.key(i), y.workbook(i));
    for (int i = 0; i < 2; ++i) {
      const NoteMonth stored = storeNoteMonth(y.ws, noteLayout(), months.take());
      ASSERT_EQ(stored.status, ReadStatus::Read) << stored.error;
      EXPECT_EQ(stored.notes, 5);
      // Five again after the second month, not ten: storing a month replaces the grid's rows.
      EXPECT_EQ(y.ws.rowCount(kGridTable), 5);
      EXPECT_EQ(y.ws.scalar("SELECT count(*) FROM aTemp1 WHERE FPERIOD = ?", {y.key(i)}),
                table::SqlValue(std::int64_t{5}));
      EXPECT_TRUE(fs::exists(y.monthTable(i)));
      EXPECT_FALSE(fs::exists(y.monthTable(i + 1))) << "month " << i + 1 << " before its turn";
    }
  }
  EXPECT_EQ(filesIn(y.working.path()),
            (std::set<std::string>{y.monthTable(0).filename().string(),
                                   y.monthTable(1).filename().string()}));
  // A month stored in its turn is the Month table a month read on its own gives.
  TempFolder alone;
  table::WorkingSet ws;
  ASSERT_EQ(gstr2a_crdr(ws, noteLayout(), y.workbook(1), alone.path(), kGstin, y.key(1)).status,
            ReadStatus::Read);
  const DbfFile single = readDbf(alone / y.monthTable(1).filename());
  const DbfFile ahead = readDbf(y.monthTable(1));
  // Rows are maps sorted by column name, so equal rows say nothing about column order; the names
  // are compared separately for that.
  EXPECT_EQ(ahead.rows, single.rows);
  EXPECT_EQ(namesOf(ahead), namesOf(single));
}

TEST(NoteMerge, MonthTableNamesHaveOnePattern) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"27ABCDE1234F1Z5_042024", true},
      {"27ABCDE1234F1Z5_01", true},
      {"27ABCDE1234F1Z5_Combine", true},
      {"27ABCDE1234F1Z5_b2b", false},
      {"27abcde1234F1Z5_042024", false},
      {"../x_01", false},
      {"27ABCDE1234F1Z5_0420", false},
      {"27ABCDE1234F1Z5_04/024", false},
      {"_042024", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isMonthTableName(c.name), c.ok) << c.name;
  // The month part "01" is an accepted one, so it is the GSTIN part alone that must be turned
  // down, before a path leading out of the folder is built.
  EXPECT_THROW(monthTableFile("../../etc/x", "01"), std::invalid_argument);
}

}  // namespace
}  // namespace hx::merge
