/*
 * Checks the shell's rules without any window: clearing stale tables, password hashing, creating
 * and upgrading the year and user tables, login, password change and the editing of financial
 * years. Each test that needs files works in its own TempFolder and reaches the tables through a
 * ShellTables built on that folder, so no test sees another's rows. Tables of an older layout are
 * written with shapelib directly, then opened through ShellTables to prove that they are upgraded
 * in place. Deleted year rows stay in the file, so several tests compare the visible rows with
 * yearRecordCount().
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <fstream>

#include "shell/financial_years.h"
#include "shell/installation.h"
#include "shell/login.h"
#include "shell/messages.h"
#include "shell/password.h"
#include "shell/password_change.h"
#include "shell/shell_tables.h"
#include "shell/stale_tables.h"
#include "shell/year_session.h"
#include "tests/support/temp_folder.h"

namespace hx::shell {
namespace {

using test::TempFolder;

// Three lower-case letters and three digits, the shape that isValidInitialPassword accepts.
constexpr const char* kInitial = "xyz789";

ShellTables tablesIn(const TempFolder& f) {
  return ShellTables(f.path(), [] { return std::optional<std::string>(kInitial); });
}

// Writes the characters as they are, so a date goes in as its eight digits and a leading blank in
// a password survives. The value is taken by copy because shapelib wants a pointer to non-const
// data.
void direct(DBFHandle h, int rec, int field, std::string value) {
  DBFWriteAttributeDirectly(h, rec, field, value.data());
}

void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

// A user.dbf as an older installation wrote it: 56 columns, clear-text passwords.
void writeOldUserTable(const std::filesystem::path& path,
                       const std::vector<std::pair<std::string, std::string>>& users,
                       bool firstFlag = false) {
  DBFHandle h = DBFCreate(path.string().c_str());
  DBFAddNativeFieldType(h, "uid", 'C', 10, 0);
  DBFAddNativeFieldType(h, "pass", 'C', 10, 0);
  DBFAddNativeFieldType(h, "ucode", 'C', 5, 0);
  // The flags fill columns 3 to 54, one for each name, which puts pic at column 55.
  for (const auto& n : rightFlagNames()) DBFAddNativeFieldType(h, n.c_str(), 'L', 1, 0);
  DBFAddNativeFieldType(h, "pic", 'C', 250, 0);
  for (int r = 0; r < static_cast<int>(users.size()); ++r) {
    direct(h, r, 0, users[r].first);
    direct(h, r, 1, users[r].second);
    DBFWriteStringAttribute(h, r, 2, "01");
    // Only the first flag can be true; the others are written as false so that none is left blank.
    for (int i = 0; i < kRightFlags; ++i)
      DBFWriteLogicalAttribute(h, r, 3 + i, i == 0 && firstFlag ? 'T' : 'F');
    DBFWriteStringAttribute(h, r, 55, "");
  }
  DBFClose(h);
}

TEST(StaleTables, OnlyEightCharacterNamesStartingOneToEightGo) {
  TempFolder f;
  const std::vector<std::string> gone{"12345678.DBF", "8abcdefg.dbf", "1ZZZZZZZ.Dbf"};
  const std::vector<std::string> kept{"02345678.DBF", "92345678.DBF",  "A2345678.DBF",
                                      "1234567.DBF",  "123456789.DBF", "12345678.FPT",
                                      "12345678.CDX", "year.dbf",      "user.dbf"};
  for (const auto& n : gone) touch(f / n);
  for (const auto& n : kept) touch(f / n);
  // A folder whose name fits the pattern must be neither removed nor counted, which is why the
  // result below is 3 and not 4.
  std::filesystem::create_directory(f / "22345678.DBF");
  EXPECT_EQ(removeStaleImportTables(f.path()), 3);
  for (const auto& n : gone) EXPECT_FALSE(std::filesystem::exists(f / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(f / n)) << n;
  EXPECT_TRUE(std::filesystem::is_directory(f / "22345678.DBF"));
  EXPECT_EQ(removeStaleImportTables(f.path()), 0);
}

// Blanks at both ends are dropped before hashing and comparing, but case and length count in full:
// "abc12" and "abc1234" both fail against "abc123".
TEST(Password, HashIsSaltedAndExactAfterTrimming) {
  const std::string a = hashPassword("abc123");
  EXPECT_TRUE(isPasswordHash(a));
  // The salt differs for each call, so two hashes of one password can't be compared as text;
  // hashMatches has to be used.
  EXPECT_NE(a, hashPassword("abc123"));
  EXPECT_EQ(a.find("abc123"), std::string::npos);
  EXPECT_TRUE(hashMatches(a, "  abc123 "));
  EXPECT_FALSE(hashMatches(a, "ABC123"));
  EXPECT_FALSE(hashMatches(a, "abc12"));
  EXPECT_FALSE(hashMatches(a, "abc1234"));
  EXPECT_FALSE(isPasswordHash("abc123"));
  EXPECT_TRUE(clearTextMatches(" abc ", "abc  "));
  EXPECT_FALSE(clearTextMatches("abc", "ab"));
}

TEST(Installation, InitialPasswordShape) {
  for (const char* ok : {"abc123", "zzz000"}) EXPECT_TRUE(isValidInitialPassword(ok)) << ok;
  for (const char* bad : {"", "ab123", "abc1234", "Abc123", "abc12a", "1bc123", "abc 23"})
    EXPECT_FALSE(isValidInitialPassword(bad)) << bad;
  // The environment belongs to the whole process, so the variable is removed at the end of the
  // test to keep it from later ones.
  setenv(kAdminPasswordVariable, "qrs456", 1);
  EXPECT_EQ(initialAdminPassword(), "qrs456");
  // Six characters, but no digits: a value of the wrong shape counts as no password at all.
  setenv(kAdminPasswordVariable, "secret", 1);
  EXPECT_EQ(initialAdminPassword(), std::nullopt);
  unsetenv(kAdminPasswordVariable);
}

TEST(ShellTablesTest, FirstStartCreatesBothTablesWithDefaultRows) {
  TempFolder f;
  ShellTables t = tablesIn(f);
  EXPECT_TRUE(t.ensureYear());
  EXPECT_TRUE(t.ensureUser());
  const auto years = t.years();
  ASSERT_EQ(years.size(), 3u);
  const std::vector<std::string> sessions{"2017-2018", "2018-2019", "2019-2020"};
  // Each default year runs from 1 April to 31 March of the next year: i = 0 gives 1 April 2017 to
  // 31 March 2018.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(years[i].dt, (dates::Date{2017 + i, 4, 1}));
    EXPECT_EQ(years[i].dt1, (dates::Date{2018 + i, 3, 31}));
    EXPECT_EQ(years[i].session, sessions[i]);
    EXPECT_EQ(years[i].pic, "");
  }
  const auto users = t.users();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].uid, "ADMIN");
  EXPECT_EQ(users[0].ucode, "01");
  EXPECT_EQ(users[0].pass, "");
  EXPECT_TRUE(hashMatches(users[0].hash, kInitial));
  for (bool flag : users[0].rights) EXPECT_FALSE(flag);
  // A second start leaves both files alone.
  EXPECT_FALSE(t.ensureYear());
  EXPECT_FALSE(t.ensureUser());
  // The salt makes each new hash different, so an equal hash proves that the row was not written
  // again.
  EXPECT_EQ(t.users()[0].hash, users[0].hash);
}

TEST(ShellTablesTest, NoInitialPasswordCreatesNoUserTable) {
  TempFolder f;
  // The provider gives no password, so ensureUser must throw and leave no user.dbf behind that
  // nobody could log in to.
  ShellTables t(f.path(), [] { return std::optional<std::string>(); });
  EXPECT_THROW(t.ensureUser(), dbf::DbfError);
  EXPECT_FALSE(std::filesystem::exists(f / "user.dbf"));
}

TEST(ShellTablesTest, OldYearTableGainsPicAndUpperCaseNamesAreFound) {
  TempFolder f;
  // The name is in upper case and the pic column is absent. The existing file must be used as it
  // is, without a second year.dbf beside it on file systems that tell case apart.
  DBFHandle h = DBFCreate((f / "YEAR.DBF").string().c_str());
  DBFAddNativeFieldType(h, "DT", 'D', 8, 0);
  DBFAddNativeFieldType(h, "DT1", 'D', 8, 0);
  DBFAddNativeFieldType(h, "session", 'C', 10, 0);
  direct(h, 0, 0, "20210401");
  direct(h, 0, 1, "20220331");
  DBFWriteStringAttribute(h, 0, 2, "2021-2022");
  DBFClose(h);
  ShellTables t = tablesIn(f);
  EXPECT_FALSE(t.ensureYear());
  EXPECT_FALSE(std::filesystem::exists(f / "year.dbf"));
  t.ensureYearPic();
  t.ensureYearPic();  // present now: nothing happens
  ASSERT_EQ(t.years().size(), 1u);
  EXPECT_EQ(t.years()[0].session, "2021-2022");
  EXPECT_EQ(t.wallpaperPath(), "");
  t.setWallpaperPath("/pictures/sea.jpg");
  EXPECT_EQ(t.wallpaperPath(), "/pictures/sea.jpg");
}

TEST(ShellTablesTest, WallpaperIsWrittenIntoEveryVisibleRow) {
  TempFolder f;
  ShellTables t = tablesIn(f);
  t.ensureYear();
  t.setWallpaperPath("/p/a.jpg");
  for (const auto& row : t.years()) EXPECT_EQ(row.pic, "/p/a.jpg");
  // Deleting takes away one visible row at a time, so the path is read and written with two rows
  // left and then with none.
  t.deleteYearsStarting({2017, 4, 1});
  t.setWallpaperPath("");
  EXPECT_EQ(t.wallpaperPath(), "");
  t.deleteYearsStarting({2018, 4, 1});
  t.deleteYearsStarting({2019, 4, 1});
  t.setWallpaperPath("/p/b.jpg");  // no visible row: nothing stored
  EXPECT_EQ(t.wallpaperPath(), "");
  // Deleted rows are only marked, so the count still holds all three.
  EXPECT_EQ(t.yearRecordCount(), 3);
}

TEST(Session, YearsRightAlignedBlankDateIsZero) {
  EXPECT_EQ(sessionText({2024, 4, 1}, {2025, 3, 31}), "2024-2025");
  // Each year is padded to four places, so a blank date gives three blanks and a 0, and the text
  // keeps its nine characters.
  EXPECT_EQ(sessionText({}, {}), "   0-   0");
  EXPECT_EQ(sessionText({999, 4, 1}, {1000, 3, 31}), " 999-1000");
  EXPECT_EQ(proposedTo({2024, 4, 1}), (dates::Date{2025, 3, 31}));
  // The proposal is 31 March of the year after the first day's year, whatever the month: 15
  // January 2024 gives 2025, not 2024.
  EXPECT_EQ(proposedTo({2024, 1, 15}), (dates::Date{2025, 3, 31}));
}

TEST(Login, UserNameAndPasswordRules) {
  TempFolder f;
  ShellTables t = tablesIn(f);
  t.ensureUser();
  // Trailing blanks in the user name are ignored but leading ones count. The password is trimmed
  // at both ends, and case matters in both.
  struct Case {
    const char* uid;
    const char* typed;
    bool ok;
  } cases[] = {
      {"ADMIN", "xyz789", true},   {"ADMIN  ", "  xyz789  ", true},
      {"ADMIN", "XYZ789", false},  {"admin", "xyz789", false},
      {" ADMIN", "xyz789", false}, {"ADMIN", "xyz78", false},
      {"ADMIN", "xyz7890", false}, {"ADMIN", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(logIn(t, c.uid, c.typed).has_value(), c.ok) << c.uid << "/" << c.typed;
}

TEST(Login, ClearTextPasswordLogsInOnceThenIsStoredHashed) {
  TempFolder f;
  writeOldUserTable(f / "user.dbf", {{"ADMIN", " old123"}, {"ADMIN", "second"}, {"CLERK", "pw"}},
                    false);
  ShellTables t = tablesIn(f);
  EXPECT_FALSE(t.ensureUser());  // the hash column is added, the rows stay
  // A failed login must not convert anything, so the clear-text value is still there for the next
  // check.
  EXPECT_FALSE(logIn(t, "ADMIN", "OLD123"));
  EXPECT_EQ(t.users()[0].pass, " old123");  // the leading blank is kept as stored
  auto ok = logIn(t, "ADMIN", "old123 ");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->uid, "ADMIN");
  const auto rows = t.users();
  EXPECT_EQ(rows[0].pass, "");
  EXPECT_TRUE(hashMatches(rows[0].hash, "old123"));
  EXPECT_EQ(rows[1].pass, "second");  // untouched until it is tested
  // The second login goes through the hash, because pass was emptied by the first.
  EXPECT_TRUE(logIn(t, "ADMIN", "old123"));
  // Several rows of one name: the first whose password matches wins.
  EXPECT_TRUE(logIn(t, "ADMIN", "second"));
  EXPECT_TRUE(isPasswordHash(t.users()[1].hash));
  // Only rows whose password matched are converted; CLERK was never tried and keeps its clear
  // text.
  EXPECT_EQ(t.users()[2].pass, "pw");
}

TEST(Login, RightsComeFromTheRow) {
  TempFolder f;
  writeOldUserTable(f / "user.dbf", {{"GUEST", "g"}}, true);
  ShellTables t = tablesIn(f);
  auto r = logIn(t, "GUEST", "g");
  ASSERT_TRUE(r);
  // The older table was written with its first flag true, so index 0 must be true and index 51,
  // the last one, false.
  EXPECT_TRUE(r->rights[0]);
  EXPECT_FALSE(r->rights[51]);
}

// Walks the states in order: testOld moves Asking to Accepted, testConfirm moves Accepted to
// Confirmed, and store works from Confirmed only. A mismatch stays in Accepted, while a wrong old
// password drops back to Asking and undoes the confirmation.
TEST(PasswordChangeTest, ThreeStatesAndStore) {
  TempFolder f;
  ShellTables t = tablesIn(f);
  t.ensureUser();
  PasswordChange c(t, " ADMIN ");
  EXPECT_EQ(c.userName(), "ADMIN");
  EXPECT_FALSE(c.testConfirm("a", "a"));  // nothing before the old password
  EXPECT_FALSE(c.testOld("xyz7"));
  EXPECT_EQ(c.state(), PasswordChange::State::Asking);
  EXPECT_TRUE(c.testOld(" xyz789 "));
  EXPECT_EQ(c.state(), PasswordChange::State::Accepted);
  EXPECT_FALSE(c.testConfirm("newpass99", "newpass9"));
  EXPECT_EQ(c.state(), PasswordChange::State::Accepted);
  EXPECT_FALSE(c.store("newpass9"));
  EXPECT_TRUE(c.testConfirm("newpass99 ", " newpass99"));
  EXPECT_EQ(c.state(), PasswordChange::State::Confirmed);
  EXPECT_FALSE(c.testOld("wrong"));  // a wrong old password goes back to asking
  EXPECT_FALSE(c.store("newpass99"));
  EXPECT_TRUE(c.testOld("xyz789"));
  EXPECT_TRUE(c.testConfirm("newpass99", "newpass99"));
  EXPECT_TRUE(c.store(" newpass99 "));
  EXPECT_FALSE(logIn(t, "ADMIN", "xyz789"));
  EXPECT_TRUE(logIn(t, "ADMIN", "newpass99"));  // longer than the old 10-character field
}

TEST(PasswordChangeTest, EmptyPasswordCanBeStoredAndLogsIn) {
  TempFolder f;
  ShellTables t = tablesIn(f);
  t.ensureUser();
  PasswordChange c(t, "ADMIN");
  ASSERT_TRUE(c.testOld("xyz789"));
  // Two blanks trim to nothing, so they match the empty new password.
  ASSERT_TRUE(c.testConfirm("", "  "));
  ASSERT_TRUE(c.store(""));
  EXPECT_TRUE(logIn(t, "ADMIN", "   "));
  EXPECT_FALSE(logIn(t, "ADMIN", "x"));
}

TEST(PasswordChangeTest, ClearTextOldPasswordIsUpgraded) {
  TempFolder f;
  writeOldUserTable(f / "user.dbf", {{"ADMIN", "abc123"}});
  ShellTables t = tablesIn(f);
  // ensureUser is not called here, so the hash column has to appear without it for the upgrade to
  // be stored.
  PasswordChange c(t, "ADMIN");
  EXPECT_FALSE(c.testOld("ab"));  // a shortened password never passes
  EXPECT_TRUE(c.testOld("abc123"));
  EXPECT_TRUE(isPasswordHash(t.users()[0].hash));
  EXPECT_EQ(t.users()[0].pass, "");
}

// The folder is declared before the tables because their initializer reads its path; it also
// outlives them, as members are destroyed in reverse order.
class FinancialYearsTest : public ::testing::Test {
 protected:
  TempFolder f;
  ShellTables t = tablesIn(f);
};

TEST_F(FinancialYearsTest, AddRulesAndMessages) {
  FinancialYears y(t);  // creates the table
  ASSERT_EQ(y.rows().size(), 3u);
  EXPECT_EQ(y.current(), 1);
  using B = FinancialYears::Box;
  // Both ends are compared with the stored years, each on its own: 1 April 2018 is already a first
  // day and 31 March 2019 already a last day. The focus names the box that has to be corrected.
  struct Case {
    dates::Date from, to;
    const char* message;
    B focus;
  } refused[] = {
      {{}, {2025, 3, 31}, msg::kDataBlank, B::From},
      {{2024, 4, 1}, {}, msg::kDataBlank, B::To},
      {{2018, 4, 1}, {2030, 3, 31}, msg::kSameDate, B::From},
      {{2030, 4, 1}, {2019, 3, 31}, msg::kSameDate, B::To},
  };
  for (const Case& c : refused) {
    const auto out = y.add(c.from, c.to);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.focus, c.focus);
  }
  EXPECT_EQ(t.yearRecordCount(), 3);
  EXPECT_TRUE(y.add({2024, 4, 1}, {2025, 3, 31}).ok);
  const auto rows = y.rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].session, "2024-2025");
  EXPECT_EQ(rows[0].session, "2017-2018");
  // Positions count from 1, so with four records 5 is just past the end and there is no current
  // row to edit.
  EXPECT_EQ(y.current(), 5);  // past the last row
  EXPECT_FALSE(y.currentRow());
  // Edit right after Add: empty dates, and Ok writes no row.
  const auto [from, to] = y.edit();
  EXPECT_TRUE(from.isNull() && to.isNull());
  y.ok({}, {});
  EXPECT_EQ(y.rows()[3].session, "2024-2025");
  // A deleted first day can be added again; To before From is accepted.
  y.remove({2017, 4, 1}, true);
  // The deleted row no longer counts as a duplicate, although its record is still in the file.
  EXPECT_TRUE(y.add({2017, 4, 1}, {2016, 3, 31}).ok);
}

TEST_F(FinancialYearsTest, EditOkRewritesTheRowAndItsSession) {
  FinancialYears y(t);
  y.select(2);
  const auto [from, to] = y.edit();
  EXPECT_TRUE(y.editing());
  EXPECT_EQ(from, (dates::Date{2018, 4, 1}));
  EXPECT_EQ(to, (dates::Date{2019, 3, 31}));
  y.ok({2020, 4, 1}, {2021, 3, 31});
  EXPECT_FALSE(y.editing());
  EXPECT_EQ(y.rows()[1].session, "2020-2021");
  EXPECT_EQ(y.current(), 1);  // record 2 is 7 or less: the first row
  y.select(2);
  y.edit();
  y.ok({}, {});  // no tests on Ok: blank dates, year 0
  EXPECT_TRUE(y.rows()[1].dt.isNull());
  EXPECT_EQ(y.rows()[1].session, "   0-   0");
}

TEST_F(FinancialYearsTest, DeleteMarksEveryRowOfThatFirstDay) {
  FinancialYears y(t);
  y.select(1);
  y.edit();
  // Record 1 takes the first day that record 3 already has. Ok makes no duplicate test, which is
  // how two rows come to share a date.
  y.ok({2019, 4, 1}, {2020, 3, 31});  // two rows now start 1 April 2019
  y.select(3);
  // An unconfirmed delete marks nothing but still sets up the grid again, so the position goes
  // from 3 to 1.
  EXPECT_EQ(y.remove({2019, 4, 1}, false), 0);
  EXPECT_EQ(y.current(), 1);
  EXPECT_EQ(y.remove({2019, 4, 1}, true), 2);
  ASSERT_EQ(y.rows().size(), 1u);
  EXPECT_EQ(y.rows()[0].dt, (dates::Date{2018, 4, 1}));
  EXPECT_EQ(t.yearRecordCount(), 3);  // still in the file
  // Records 1 and 3 are marked as deleted, which leaves record 2 as the first visible row.
  EXPECT_EQ(y.current(), 2);
  EXPECT_EQ(y.remove({}, true), 0);  // an empty From marks rows with an empty first day only
}

TEST_F(FinancialYearsTest, GridSetupByRecordNumber) {
  FinancialYears y(t);
  for (int year = 2020; year < 2029; ++year) ASSERT_TRUE(y.add({year, 4, 1}, {year + 1, 3, 31}).ok);
  // 12 records. Record 7 or less: the first row; above, the record six before.
  struct Case {
    // Above 7 the result is the position less six: 8 gives 2, 12 gives 6, and 13, past the end of
    // 12 records, gives 7.
    int current;
    int expected;
  } cases[] = {{1, 1}, {7, 1}, {8, 2}, {12, 6}, {13, 7}};
  for (const Case& c : cases) {
    y.select(c.current);
    y.gridSetup();
    EXPECT_EQ(y.current(), c.expected) << c.current;
  }
  // After a confirmed Delete the position is past the end: the sixth record from the end.
  y.select(12);
  y.remove({2028, 4, 1}, true);
  EXPECT_EQ(y.current(), 7);
  // The record six before is deleted: the next visible one.
  y.remove({2020, 4, 1}, true);  // record 4
  y.select(10);
  y.gridSetup();
  // 10 less 6 is record 4, which is deleted, so the position moves on to 5.
  EXPECT_EQ(y.current(), 5);
}

TEST_F(FinancialYearsTest, SixRecordsOrFewerGoToTheFirstRowAfterDelete) {
  FinancialYears y(t);
  y.add({2020, 4, 1}, {2021, 3, 31});
  y.add({2021, 4, 1}, {2022, 3, 31});
  y.add({2022, 4, 1}, {2023, 3, 31});  // 6 records
  // With six records the position past the end is 7, still within the first-row rule; record 1 is
  // the deleted one, so 2 is the first visible.
  y.remove({2017, 4, 1}, true);
  EXPECT_EQ(y.current(), 2);  // the first visible row
}

}  // namespace
}  // namespace hx::shell
