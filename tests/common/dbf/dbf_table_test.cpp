/*
 * Tests reading, writing, extending and creating DBF tables on real files in a temporary folder.
 * FoxPro tables are built byte by byte by foxProTable, independently of the class under test, and
 * written with spit. A test then changes the table through DbfTable, often in an inner block so
 * that the object is gone before the file is examined. Results are checked twice: as raw bytes
 * from slurp and through a newly opened table.
 */
#include "common/dbf/dbf_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hx::dbf {
namespace {

namespace fs = std::filesystem;

// One field descriptor for foxProTable. Nothing is checked, so tests can describe hidden fields
// and unusual widths.
struct RawField {
  std::string name;
  char type;
  int width;
  int decimals;
  char flags = 0;  // descriptor byte 18; 0x01 marks a hidden system field
};

// Appends the low `bytes` bytes of `v`, lowest first: 424 in two bytes is A8 01.
void putLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A table laid out byte by byte as FoxPro writes it: type 0x30, field displacements, the 0x0D
// terminator, then the 263-byte database backlink before the first record.
std::string foxProTable(const std::vector<RawField>& fields,
                        const std::vector<std::string>& records, const std::string& backlink) {
  // Starts at 1 for the deletion flag, a blank or '*', that opens each record. kFields gives 1 +
  // 10 + 8 + 1 + 8 = 28.
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.width;
  // Four fields give 32 + 128 + 1 + 263 = 424, the offset of the first record.
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1 + 263;
  std::string out;
  out += '\x30';
  out += "\x7C\x0C\x1A";  // last update 2024-12-26
  putLe(out, static_cast<std::uint32_t>(records.size()), 4);
  putLe(out, static_cast<std::uint32_t>(headerLength), 2);
  putLe(out, static_cast<std::uint32_t>(recordLength), 2);
  // Fills bytes 12 to 27, so that the table flags land at 28 and the language driver at 29.
  out += std::string(16, '\0');
  out += '\0';    // table flags
  out += '\x03';  // language driver: Windows ANSI
  out += std::string(2, '\0');
  // Displacements count from the start of the record, where the deletion flag takes byte 0.
  int offset = 1;
  for (const auto& f : fields) {
    std::string d = f.name;
    // The name takes 11 bytes, padded with NULs. With type, displacement, width, decimals, flags
    // and 13 filler bytes the descriptor comes to 32.
    d.resize(11, '\0');
    d += f.type;
    putLe(d, static_cast<std::uint32_t>(offset), 4);
    d += static_cast<char>(f.width);
    d += static_cast<char>(f.decimals);
    d += f.flags;
    d += std::string(13, '\0');
    out += d;
    offset += f.width;
  }
  out += '\x0D';
  std::string link = backlink;
  // The backlink area has a fixed size; a link of another length would shift every record.
  link.resize(263, '\0');
  out += link;
  for (const auto& r : records) out += r;
  // The end-of-file mark follows the last record and is not part of it.
  out += '\x1A';
  return out;
}

// The tests' offsets rest on this layout: in a 28-byte record NAME starts at 1, AMT at 11, OK at
// 19 and DT at 20.
const std::vector<RawField> kFields = {
    {"NAME", 'C', 10, 0}, {"AMT", 'N', 8, 2}, {"OK", 'L', 1, 0}, {"DT", 'D', 8, 0}};
const std::string kBacklink = "..\\data\\books.dbc";
// Record 2 is deleted; record 3 has leading blanks and blank N, L and D fields.
const std::vector<std::string> kRecords = {
    " Caf\xE9 \x80    "
    "   12.50"
    "T"
    "20240401",
    "*Gone      "
    "    1.00"
    "F"
    "20230101",
    "   lead    "
    "        "
    "?"
    "        "};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the bytes are flushed and the file closed before the function
// returns.
void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Gives each test its own folder, named after the test, and removes it afterwards.
class DbfTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dbf_test_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since TearDown would not have run
    // then.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path writeFoxPro(const std::string& name = "year.dbf") {
    const fs::path p = dir_ / name;
    spit(p, foxProTable(kFields, kRecords, kBacklink));
    return p;
  }

  // Directory order is unspecified, so comparing the result with a list is only dependable for a
  // single entry.
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

TEST_F(DbfTableTest, FoxProFileShowsItsLiveRows) {
  const DbfTable t = DbfTable::open(writeFoxPro(), DbfTable::Access::ReadOnly);
  EXPECT_EQ(t.version(), 0x30);
  EXPECT_EQ(t.codePage().name(), "WINDOWS-1252");
  ASSERT_EQ(t.fields().size(), 4u);
  EXPECT_EQ(t.fields()[1], DbfField::number("AMT", 8, 2));
  EXPECT_EQ(t.fields()[3], DbfField::date("DT"));
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_TRUE(t.isDeleted(2));

  const auto rows = t.rows();
  // Deleted record 2 is skipped, but the rows keep their record numbers, so the second row reports
  // 3.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].recno(), 1);
  EXPECT_EQ(rows[0].text("name"), "Café €");
  EXPECT_EQ(rows[0].number("AMT"), 12.5);
  EXPECT_TRUE(rows[0].flag("ok"));
  EXPECT_EQ(rows[0].date("DT"), (dates::Date{2024, 4, 1}));

  EXPECT_EQ(rows[1].recno(), 3);
  EXPECT_EQ(rows[1].text("NAME"), "  lead");  // leading blanks are data
  EXPECT_EQ(rows[1].number("AMT"), std::nullopt);
  // The '?' is an unset logical: the raw value is empty, while flag() reads it as false.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[1]["OK"]));
  EXPECT_FALSE(rows[1].flag("OK"));
  EXPECT_TRUE(rows[1].date("DT").isNull());

  // A deleted record can still be read by its number.
  EXPECT_EQ(t.record(2).text("NAME"), "Gone");
  // Access is strict: text() on a numeric field, an unknown field name and a record number past
  // the end all throw.
  EXPECT_THROW(rows[0].text("AMT"), DbfError);
  EXPECT_THROW(rows[0]["NOPE"], DbfError);
  EXPECT_THROW(t.record(4), DbfError);
}

TEST_F(DbfTableTest, WritesKeepTheFoxProLayoutAndCountDeletedRecords) {
  const fs::path p = writeFoxPro();
  {
    DbfTable t = DbfTable::open(p);
    EXPECT_EQ(
        t.append(
            {{"NAME", "Naïve"}, {"AMT", 3.0}, {"OK", false}, {"DT", dates::Date{2025, 3, 31}}}),
        4);
    // Written right-aligned with the field's two decimals: three blanks and "-0.50" fill the eight
    // bytes.
    t.update(1, "AMT", -0.5);
    t.markDeleted(3);
  }
  const std::string bytes = slurp(p);
  const std::size_t headerLength = 32 + 4 * 32 + 1 + 263;
  EXPECT_EQ(bytes[0], '\x30');
  EXPECT_EQ(bytes.substr(32 + 4 * 32 + 1, kBacklink.size()), kBacklink);
  // Three 28-byte records precede the appended one. The ï takes one byte in Windows-1252, so five
  // blanks fill NAME.
  EXPECT_EQ(bytes.substr(headerLength + 3 * 28, 28),
            " Na\xEFve     "
            "    3.00"
            "F"
            "20250331");
  // AMT of the first record, after the deletion flag and the ten bytes of NAME.
  EXPECT_EQ(bytes.substr(headerLength + 11, 8), "   -0.50");
  EXPECT_EQ(bytes[headerLength + 2 * 28], '*');  // the deleted record stays in the file

  const DbfTable t = DbfTable::open(p);
  // recordCount() includes deleted records; rows() leaves out 2 and 3.
  EXPECT_EQ(t.recordCount(), 4);
  const auto rows = t.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number("AMT"), -0.5);
  EXPECT_EQ(rows[1].recno(), 4);
  EXPECT_EQ(rows[1].text("NAME"), "Naïve");
}

TEST_F(DbfTableTest, AddColumnKeepsRowsBacklinkAndDeletedFlags) {
  const fs::path p = writeFoxPro();
  {
    DbfTable t = DbfTable::open(p);
    EXPECT_EQ(t.addColumn(DbfField::text("pic", 250)), DbfTable::AddColumnResult::Added);
    // Field names are compared without regard to case, so adding the same column again changes
    // nothing.
    EXPECT_EQ(t.addColumn(DbfField::text("PIC", 250)), DbfTable::AddColumnResult::AlreadyPresent);
    EXPECT_EQ(t.addColumn(DbfField::number("qty", 5)), DbfTable::AddColumnResult::Added);
    EXPECT_EQ(t.addColumn(DbfField::date("due")), DbfTable::AddColumnResult::Added);
    EXPECT_EQ(t.addColumn(DbfField::logical("flag")), DbfTable::AddColumnResult::Added);
    // The open table sees its new columns at once and can write them.
    t.update(1, "PIC", "C:\\walls\\sea.jpg");
  }
  EXPECT_EQ(folder(), std::vector<std::string>{"year.dbf"});  // no temporary file left

  const std::string bytes = slurp(p);
  const int fields = 8;
  EXPECT_EQ(bytes[0], '\x30');
  // The header length is stored low byte first. The casts stop a byte of 0x80 or more from turning
  // negative where char is signed. Eight fields give 552, stored as 28 02.
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8),
            32 + 32 * fields + 1 + 263);
  EXPECT_EQ(bytes[32 + 32 * fields], '\x0D');
  EXPECT_EQ(bytes.substr(32 + 32 * fields + 1, kBacklink.size()), kBacklink);
  // FoxPro reads each field's displacement from its descriptor: PIC sits after 1+10+8+1+8 bytes.
  EXPECT_EQ(bytes.substr(32 + 32 * 4 + 12, 4), std::string("\x1C\0\0\0", 4));

  const DbfTable t = DbfTable::open(p);
  EXPECT_EQ(t.fields().size(), 8u);
  EXPECT_EQ(t.fields()[4], DbfField::text("PIC", 250));
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_TRUE(t.isDeleted(2));
  const auto rows = t.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("NAME"), "Café €");
  EXPECT_EQ(rows[0].text("PIC"), "C:\\walls\\sea.jpg");
  EXPECT_EQ(rows[1].text("PIC"), "");
  EXPECT_EQ(rows[1].number("QTY"), std::nullopt);  // blank, not the library's '*' fill
  EXPECT_TRUE(rows[1].date("DUE").isNull());
  EXPECT_FALSE(rows[1].flag("FLAG"));
}

TEST_F(DbfTableTest, HiddenNullFlagsFieldIsKeptOutOfSightAndZeroed) {
  const fs::path p = dir_ / "vfp.dbf";
  // Flags 0x05 include the 0x01 bit that marks a hidden system field, so fields() must show
  // SESSION alone.
  const std::vector<RawField> fields = {{"SESSION", 'C', 9, 0}, {"_NullFlags", '0', 1, 0, 0x05}};
  spit(p, foxProTable(fields, {" 2017-2018\x00"}, ""));
  {
    DbfTable t = DbfTable::open(p);
    ASSERT_EQ(t.fields().size(), 1u);
    EXPECT_EQ(t.fields()[0].name, "SESSION");
    EXPECT_EQ(t.append({{"SESSION", "2018-2019"}}), 2);
  }
  // Skips the 360-byte header and the first 11-byte record. The explicit length keeps the final
  // NUL, the hidden field's zeroed byte, in the expected string.
  EXPECT_EQ(slurp(p).substr(32 + 2 * 32 + 1 + 263 + 11, 11), std::string(" 2018-2019\0", 11));
}

TEST_F(DbfTableTest, CreatedTableRoundTripsInItsCodePage) {
  const fs::path p = dir_ / "Year.Dbf";
  const std::vector<DbfField> fields = {DbfField::date("DT"), DbfField::date("DT1"),
                                        DbfField::text("session", 10),
                                        DbfField::number("amt", 12, 2), DbfField::logical("a")};
  {
    DbfTable t = DbfTable::create(p, fields);
    EXPECT_EQ(t.version(), 0x03);
    EXPECT_EQ(t.append({{"DT", dates::Date{2017, 4, 1}},
                        {"DT1", dates::Date{2018, 3, 31}},
                        {"SESSION", "2017-2018"},
                        {"amt", 1234567.895},
                        {"a", true}}),
              1);
    // Fields not named in an append stay blank, which is why DT of the second row reads as null
    // below.
    EXPECT_EQ(t.append({{"session", "   0-   0"}}), 2);
    t.update(2, {{"amt", 90.0}, {"session", "Café"}});
  }
  const std::string bytes = slurp(p);
  EXPECT_EQ(bytes[29], '\x03');  // Windows ANSI language driver
  // Café is five bytes in UTF-8 but four in Windows-1252, so six blanks fill the ten-byte field.
  EXPECT_NE(bytes.find("Caf\xE9      "), std::string::npos);

  const DbfTable t = DbfTable::open(p);
  EXPECT_EQ(t.fields()[2], DbfField::text("SESSION", 10));
  const auto rows = t.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].date("DT"), (dates::Date{2017, 4, 1}));
  EXPECT_EQ(rows[0].text("session"), "2017-2018");
  // Two decimals are stored, so 1234567.895 comes back rounded to 1234567.90.
  EXPECT_EQ(rows[0].number("AMT"), 1234567.9);
  EXPECT_TRUE(rows[0].flag("A"));
  EXPECT_TRUE(rows[1].date("DT").isNull());
  EXPECT_EQ(rows[1].text("SESSION"), "Café");
  EXPECT_EQ(rows[1].number("AMT"), 90.0);
}

TEST_F(DbfTableTest, Utf8TableCarriesItsMarkInTheHeaderAndACpgFileStillCounts) {
  const fs::path p = dir_ / "notes.dbf";
  // The table is a temporary, destroyed at the end of this statement, before the header is read.
  DbfTable::create(p, {DbfField::text("T", 6)}, CodePage::utf8()).append({{"T", "₹ 10"}});
  EXPECT_EQ(slurp(p)[29], '\xF0');  // the language-driver byte
  EXPECT_FALSE(fs::exists(dir_ / "notes.cpg"));
  DbfTable t = DbfTable::open(p);
  EXPECT_TRUE(t.codePage().isUtf8());
  EXPECT_EQ(t.rows().at(0).text("T"), "₹ 10");
  t.addColumn(DbfField::text("MORE", 4));  // the mark survives a column added
  EXPECT_TRUE(DbfTable::open(p).codePage().isUtf8());

  // A table of an earlier version: no mark in its header, its page named by a .cpg beside it.
  const fs::path older = dir_ / "older.dbf";
  DbfTable::create(older, {DbfField::text("T", 6)}, CodePage::fromDbf("LDID/0"))
      .append({{"T", "abc"}});
  {
    std::string bytes = slurp(older);
    // "₹ 1" takes five bytes in UTF-8 and replaces "abc" with two of its padding blanks, so the
    // record length does not change.
    bytes.replace(bytes.find("abc"), 5, "₹ 1");
    std::ofstream(older, std::ios::binary) << bytes;
    std::ofstream(dir_ / "older.cpg") << "UTF-8";
  }
  EXPECT_EQ(DbfTable::open(older).rows().at(0).text("T"), "₹ 1");
}

TEST_F(DbfTableTest, AnAppenderAddsManyRecordsAfterTheOldOnesAndCountsThemOnce) {
  const fs::path p = writeFoxPro();
  DbfTable t = DbfTable::open(p);
  {
    // Dropped without finish(), so the record count stays at 3 and the next appender starts from
    // there.
    DbfTable::Appender unfinished(t);
    unfinished.add({std::string("lost"), 1.0});
  }  // never finished: not counted
  EXPECT_EQ(t.recordCount(), 3);
  {
    DbfTable::Appender appender(t);
    for (int i = 0; i < 3000; ++i)
      appender.add({std::string("n") + std::to_string(i), i * 0.5, true, dates::Date{2024, 4, 1}});
    appender.add({std::string("last")});  // the other fields blank
    appender.finish();
  }
  // 3 old records + 3000 from the loop + 1 last = 3004; without deleted record 2 there are 3003
  // rows.
  EXPECT_EQ(t.recordCount(), 3004);
  const DbfTable again = DbfTable::open(p, DbfTable::Access::ReadOnly);
  const auto rows = again.rows();
  ASSERT_EQ(rows.size(), 3003u);  // record 2 stays deleted
  EXPECT_EQ(rows[0].text("NAME"), "Café €");
  EXPECT_EQ(rows[2].text("NAME"), "n0");
  EXPECT_EQ(rows[2].recno(), 4);
  // Two old live rows come first, so index 3001 holds i = 2999, and 2999 * 0.5 = 1499.5.
  EXPECT_EQ(rows[3001].number("AMT"), 1499.5);
  EXPECT_EQ(rows[3001].date("DT"), (dates::Date{2024, 4, 1}));
  EXPECT_EQ(rows.back().text("NAME"), "last");
  EXPECT_EQ(rows.back().number("AMT"), std::nullopt);
  const std::string bytes = slurp(p);
  EXPECT_EQ(bytes.back(), '\x1A');  // the end-of-file mark after the last record
  EXPECT_EQ(bytes.find("lost"), std::string::npos);
}

TEST_F(DbfTableTest, BadWritesFailAndLeaveTheRecord) {
  const fs::path p = writeFoxPro();
  DbfTable t = DbfTable::open(p);
  // Each entry breaks one rule. 123456.0 needs nine characters, "123456.00", in a field of eight.
  // The last entry pairs a good NAME with an unknown field, so a write must be refused as a whole.
  const std::pair<const char*, DbfValues> bad[] = {
      {"too long", {{"NAME", "eleven char"}}},
      {"not in 1252", {{"NAME", "₹ 5"}}},
      {"wrong kind", {{"OK", "yes"}}},
      {"number too wide", {{"AMT", 123456.0}}},
      {"impossible date", {{"DT", dates::Date{2023, 2, 29}}}},
      {"no such field", {{"NAME", "x"}, {"NOPE", "y"}}},
  };
  for (const auto& [why, values] : bad) {
    EXPECT_THROW(t.update(1, values), DbfError) << why;
    EXPECT_THROW(t.append(values), DbfError) << why;
  }
  // Neither a failed append nor a failed update may leave a trace: the count and the first NAME
  // are as before.
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_EQ(t.record(1).text("NAME"), "Café €");
  // Record numbers start at 1, so 0 is refused just like 4 in a table of three.
  EXPECT_THROW(t.update(0, "NAME", "x"), DbfError);
  EXPECT_THROW(t.markDeleted(4), DbfError);
  // Blanks past the width are no loss.
  t.update(1, "NAME", "ten chars!   ");
  EXPECT_EQ(t.record(1).text("NAME"), "ten chars!");

  DbfTable readOnly = DbfTable::open(p, DbfTable::Access::ReadOnly);
  EXPECT_THROW(readOnly.append({}), DbfError);
  EXPECT_THROW(readOnly.addColumn(DbfField::text("PIC", 250)), DbfError);
}

// An older program's L and D fields wider (or narrower) than the usual 1 and 8 bytes: every
// value is written at the field's declared width, the record keeps its length and the fields
// after it keep their places; a value that does not fit is refused.
TEST_F(DbfTableTest, OddWidthLogicalAndDateFieldsAreWrittenAtTheirWidth) {
  // A date needs eight characters, so widths 10 and 12 take it with trailing blanks and width 6
  // cannot.
  const struct {
    int logical, date;
    bool dateFits;
  } cases[] = {{3, 10, true}, {1, 12, true}, {2, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("L(" + std::to_string(c.logical) + ") D(" + std::to_string(c.date) + ")");
    const std::vector<RawField> fields{{"NAME", 'C', 5, 0},
                                       {"OK", 'L', c.logical, 0},
                                       {"DT", 'D', c.date, 0},
                                       {"TAIL", 'C', 3, 0}};
    const std::string blank =
        "ab   " + std::string(c.logical, ' ') + std::string(c.date, ' ') + "old";
    const fs::path p = dir_ / "odd.dbf";
    spit(p, foxProTable(fields, {" " + blank}, ""));
    const auto size = fs::file_size(p);
    {
      DbfTable t = DbfTable::open(p);
      const DbfValues values{{"OK", true}, {"DT", dates::Date{2024, 4, 1}}, {"TAIL", "end"}};
      if (c.dateFits) {
        EXPECT_EQ(t.append(values), 2);
        t.update(1, {{"OK", false}, {"DT", dates::Date{2025, 3, 31}}});
      } else {
        EXPECT_THROW(t.append(values), DbfError);
        EXPECT_THROW(t.update(1, "DT", dates::Date{2025, 3, 31}), DbfError);
        // Getting number 2 shows that the refused append before it added no record.
        EXPECT_EQ(t.append({{"OK", true}, {"TAIL", "end"}}), 2);
        t.update(1, "OK", false);
      }
      t.markDeleted(2);
    }
    const int recordLength = 1 + 5 + c.logical + c.date + 3;
    // The file grows by exactly one record; for L(3) and D(10) that is 1 + 5 + 3 + 10 + 3 = 22
    // bytes.
    EXPECT_EQ(fs::file_size(p), size + static_cast<std::uintmax_t>(recordLength));
    const std::string bytes = slurp(p);
    // The last two records, found from the end of the file; the 1 is the end-of-file mark.
    const std::string last = bytes.substr(bytes.size() - 1 - 2 * recordLength, 2 * recordLength);
    const auto at = [](const std::string& value, int width) {
      return value + std::string(static_cast<std::size_t>(width) - value.size(), ' ');
    };
    // Values stand at the left of wide fields. "old" survives in the first record because the
    // update did not name TAIL, and a date that did not fit leaves blanks.
    EXPECT_EQ(last, " ab   " + at("F", c.logical) + at(c.dateFits ? "20250331" : "", c.date) +
                        "old*" + std::string(5, ' ') + at("T", c.logical) +
                        at(c.dateFits ? "20240401" : "", c.date) + "end");
    DbfTable again = DbfTable::open(p);
    ASSERT_EQ(again.rows().size(), 1u);
    EXPECT_EQ(again.record(2).text("TAIL"), "end");
    EXPECT_FALSE(again.rows()[0].flag("OK"));
    EXPECT_TRUE(again.record(2).flag("OK"));
    // Date{} is the blank date, expected where the append had to leave DT out.
    const dates::Date written = c.dateFits ? dates::Date{2024, 4, 1} : dates::Date{};
    EXPECT_EQ(again.record(2).date("DT"), written);
  }
}

TEST_F(DbfTableTest, MissingOrDamagedFilesAreErrors) {
  EXPECT_THROW(DbfTable::open(dir_ / "none.dbf"), DbfError);
  std::string bytes = foxProTable(kFields, kRecords, kBacklink);
  // A record takes 28 bytes and the end mark one, so cutting 20 leaves 9 bytes of the last record.
  spit(dir_ / "short.dbf", bytes.substr(0, bytes.size() - 20));  // last record cut off
  EXPECT_THROW(DbfTable::open(dir_ / "short.dbf"), DbfError);
  spit(dir_ / "text.dbf", "uid,pass\nADMIN,x\n");
  EXPECT_THROW(DbfTable::open(dir_ / "text.dbf"), DbfError);
  // Byte 16 of a descriptor is the width, and AMT's is the second one. The fields now add up to 29
  // against 28 in the header.
  bytes[32 + 32 + 16] = 9;  // AMT width no longer adds up to the record length
  spit(dir_ / "widths.dbf", bytes);
  EXPECT_THROW(DbfTable::open(dir_ / "widths.dbf"), DbfError);
  // The structure is sound but the date has month 13, which must raise an error rather than read
  // as blank.
  std::string badDate = foxProTable(kFields,
                                    {" x         "
                                     "        "
                                     "T"
                                     "20231301"},
                                    "");
  spit(dir_ / "date.dbf", badDate);
  EXPECT_THROW(DbfTable::open(dir_ / "date.dbf").rows(), DbfError);

  // Refused in turn: a name starting with a digit, a name of eleven characters, a text field of
  // 255, and a number whose three decimals and point leave no place for a leading digit.
  for (const auto& f : {DbfField::text("1ST", 5), DbfField::text("elevenchars", 5),
                        DbfField::text("T", 255), DbfField::number("N", 4, 3)}) {
    EXPECT_THROW(DbfTable::create(dir_ / "bad.dbf", {f}), DbfError) << f.name;
  }
  // "A" and "a" count as the same name, so the second field is a duplicate.
  EXPECT_THROW(DbfTable::create(dir_ / "bad.dbf", {DbfField::text("A", 1), DbfField::logical("a")}),
               DbfError);
  // A refused create must not leave a file behind.
  EXPECT_FALSE(fs::exists(dir_ / "bad.dbf"));
}

}  // namespace
}  // namespace hx::dbf
