#pragma once
// The shell's two permanent tables in the working folder, "user.dbf" and "year.dbf".
//
// Every call opens the file it needs and closes it again, so no window can leave another without
// the tables. Rows marked deleted stay in the file and are invisible to every read. Failures to
// open, create or write a file throw DbfError.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates/dates.h"
#include "common/dbf/dbf_error.h"

namespace hx::shell {

inline constexpr int kRightFlags = 52;
using Rights = std::array<bool, kRightFlags>;

struct YearRow {
  int recno = 0;    // position in the file, 1-based, deleted rows counted
  dates::Date dt;   // first day; a null Date is a blank date
  dates::Date dt1;  // last day
  std::string session;
  std::string pic;
};

struct UserRow {
  int recno = 0;
  std::string uid;
  std::string pass;  // clear text of an older installation; blank once hashed
  std::string hash;  // Argon2id string; blank while the password is still clear text
  std::string ucode;
  Rights rights{};  // a..z, a1..a26
};

// Column names of the right flags in table order: "a".."z", "a1".."a26".
const std::vector<std::string>& rightFlagNames();

class ShellTables {
 public:
  // `initialPassword` supplies ADMIN's password when "user.dbf" has to be created.
  ShellTables(std::filesystem::path folder,
              std::function<std::optional<std::string>()> initialPassword);

  const std::filesystem::path& folder() const { return folder_; }

  // --- year ---
  // Creates "year.dbf" with the three default years when it is missing; true when it did.
  bool ensureYear();
  // Adds the column pic (text 250) when the table lacks it; every failure is ignored.
  void ensureYearPic();
  std::vector<YearRow> years() const;  // visible rows, table order
  int yearRecordCount() const;         // deleted rows included
  int appendYear(const dates::Date& dt, const dates::Date& dt1);
  // Rewrites DT, DT1 and session of one record; a record past the end writes nothing.
  void updateYear(int recno, const dates::Date& dt, const dates::Date& dt1);
  void recomputeSessions();
  // Marks deleted every visible row whose DT equals `dt`; returns how many.
  int deleteYearsStarting(const dates::Date& dt);
  // pic of the first visible row; blank when there is none or the table is missing.
  std::string wallpaperPath() const;
  // Writes `path` into pic of every visible row.
  void setWallpaperPath(std::string_view path);

  // --- user ---
  // Creates "user.dbf" with ADMIN when it is missing (throws DbfError when the installation
  // gives no initial password); adds the hash column to an older table. True when created.
  bool ensureUser();
  std::vector<UserRow> users() const;
  // Stores `password` hashed in the record and blanks its clear text.
  void storePassword(int recno, std::string_view password);

  static constexpr int kPicWidth = 250;

 private:
  std::filesystem::path yearPath() const;
  std::filesystem::path userPath() const;

  std::filesystem::path folder_;
  std::function<std::optional<std::string>()> initialPassword_;
};

}  // namespace hx::shell
