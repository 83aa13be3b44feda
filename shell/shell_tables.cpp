#include "shell/shell_tables.h"

#include "common/dbf/dbf_table.h"
#include "common/files/folder_files.h"
#include "shell/password.h"
#include "shell/year_session.h"

namespace hx::shell {
namespace {

constexpr const char* kYearFile = "year.dbf";
constexpr const char* kUserFile = "user.dbf";
// The stored form of a password; the table receives it when opened, as year receives pic.
constexpr const char* kHashColumn = "pwhash";
constexpr int kHashWidth = 128;

const dbf::DbfField kPic = dbf::DbfField::text("pic", ShellTables::kPicWidth);
const dbf::DbfField kHash = dbf::DbfField::text(kHashColumn, kHashWidth);

const std::array<dates::Date, 6> kDefaultYears{dates::Date{2017, 4, 1}, dates::Date{2018, 3, 31},
                                               dates::Date{2018, 4, 1}, dates::Date{2019, 3, 31},
                                               dates::Date{2019, 4, 1}, dates::Date{2020, 3, 31}};

std::string textOf(const dbf::DbfRow& row, const dbf::DbfTable& t, const char* field) {
  return t.hasField(field) ? row.text(field) : std::string();
}

// A new table in UTF-8 with its rows; a failure leaves no half-made file behind.
void createWithRows(const std::filesystem::path& path, const std::vector<dbf::DbfField>& fields,
                    const std::vector<dbf::DbfValues>& rows) {
  try {
    dbf::DbfTable t = dbf::DbfTable::create(path, fields, dbf::CodePage::utf8());
    for (const dbf::DbfValues& row : rows) t.append(row);
  } catch (const dbf::DbfError&) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
}

}  // namespace

const std::vector<std::string>& rightFlagNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
    for (int i = 1; i <= 26; ++i) n.push_back("a" + std::to_string(i));
    return n;
  }();
  return names;
}

ShellTables::ShellTables(std::filesystem::path folder,
                         std::function<std::optional<std::string>()> initialPassword)
    : folder_(std::move(folder)), initialPassword_(std::move(initialPassword)) {}

std::filesystem::path ShellTables::yearPath() const {
  return files::findNoCase(folder_, kYearFile).value_or(folder_ / kYearFile);
}

std::filesystem::path ShellTables::userPath() const {
  return files::findNoCase(folder_, kUserFile).value_or(folder_ / kUserFile);
}

bool ShellTables::ensureYear() {
  if (files::findNoCase(folder_, kYearFile)) return false;
  std::vector<dbf::DbfValues> rows;
  for (int r = 0; r < 3; ++r) {
    const dates::Date& from = kDefaultYears[2 * r];
    const dates::Date& to = kDefaultYears[2 * r + 1];
    rows.push_back({{"DT", from}, {"DT1", to}, {"session", sessionText(from, to)}, {"pic", ""}});
  }
  createWithRows(folder_ / kYearFile,
                 {dbf::DbfField::date("DT"), dbf::DbfField::date("DT1"),
                  dbf::DbfField::text("session", 10), kPic},
                 rows);
  return true;
}

void ShellTables::ensureYearPic() {
  try {
    dbf::DbfTable::open(yearPath()).addColumn(kPic);
  } catch (const dbf::DbfError&) {
    // A table that cannot take the column stays as it is.
  }
}

std::vector<YearRow> ShellTables::years() const {
  std::vector<YearRow> rows;
  if (!files::findNoCase(folder_, kYearFile)) return rows;
  const dbf::DbfTable t = dbf::DbfTable::open(yearPath(), dbf::DbfTable::Access::ReadOnly);
  for (const dbf::DbfRow& row : t.rows()) {
    rows.push_back({row.recno(), row.date("DT"), row.date("DT1"), textOf(row, t, "session"),
                    textOf(row, t, "pic")});
  }
  return rows;
}

int ShellTables::yearRecordCount() const {
  if (!files::findNoCase(folder_, kYearFile)) return 0;
  return dbf::DbfTable::open(yearPath(), dbf::DbfTable::Access::ReadOnly).recordCount();
}

int ShellTables::appendYear(const dates::Date& dt, const dates::Date& dt1) {
  return dbf::DbfTable::open(yearPath()).append({{"DT", dt}, {"DT1", dt1}});
}

void ShellTables::updateYear(int recno, const dates::Date& dt, const dates::Date& dt1) {
  dbf::DbfTable t = dbf::DbfTable::open(yearPath());
  if (recno < 1 || recno > t.recordCount()) return;
  t.update(recno, {{"DT", dt}, {"DT1", dt1}, {"session", sessionText(dt, dt1)}});
}

void ShellTables::recomputeSessions() {
  dbf::DbfTable t = dbf::DbfTable::open(yearPath());
  for (const dbf::DbfRow& row : t.rows())
    t.update(row.recno(), "session", sessionText(row.date("DT"), row.date("DT1")));
}

int ShellTables::deleteYearsStarting(const dates::Date& from) {
  dbf::DbfTable t = dbf::DbfTable::open(yearPath());
  int marked = 0;
  for (const dbf::DbfRow& row : t.rows()) {
    if (row.date("DT") != from) continue;
    t.markDeleted(row.recno());
    ++marked;
  }
  return marked;
}

std::string ShellTables::wallpaperPath() const {
  for (const YearRow& row : years()) return row.pic;
  return {};
}

void ShellTables::setWallpaperPath(std::string_view path) {
  dbf::DbfTable t = dbf::DbfTable::open(yearPath());
  for (const dbf::DbfRow& row : t.rows()) t.update(row.recno(), "pic", std::string(path));
}

bool ShellTables::ensureUser() {
  if (files::findNoCase(folder_, kUserFile)) {
    try {
      dbf::DbfTable::open(userPath()).addColumn(kHash);
    } catch (const dbf::DbfError&) {
      // A table that cannot take the column still logs in; storing a password reports the fault.
    }
    return false;
  }
  const std::optional<std::string> initial = initialPassword_ ? initialPassword_() : std::nullopt;
  if (!initial) throw dbf::DbfError("The table user.dbf needs the installation's ADMIN password.");
  std::vector<dbf::DbfField> fields{dbf::DbfField::text("uid", 10), dbf::DbfField::text("pass", 10),
                                    dbf::DbfField::text("ucode", 5)};
  dbf::DbfValues values{{"uid", std::string("ADMIN")}, {"ucode", std::string("01")}};
  for (const std::string& flag : rightFlagNames()) {
    fields.push_back(dbf::DbfField::logical(flag));
    values.emplace_back(flag, false);
  }
  fields.push_back(dbf::DbfField::text("pic", 250));
  fields.push_back(kHash);
  values.emplace_back(kHashColumn, hashPassword(*initial));
  createWithRows(folder_ / kUserFile, fields, {values});
  return true;
}

std::vector<UserRow> ShellTables::users() const {
  std::vector<UserRow> rows;
  const dbf::DbfTable t = dbf::DbfTable::open(userPath(), dbf::DbfTable::Access::ReadOnly);
  const auto& flags = rightFlagNames();
  for (const dbf::DbfRow& row : t.rows()) {
    UserRow u{row.recno(),
              row.text("uid"),
              row.text("pass"),
              textOf(row, t, kHashColumn),
              textOf(row, t, "ucode"),
              {}};
    for (int i = 0; i < kRightFlags; ++i) u.rights[i] = t.hasField(flags[i]) && row.flag(flags[i]);
    rows.push_back(std::move(u));
  }
  return rows;
}

void ShellTables::storePassword(int recno, std::string_view password) {
  dbf::DbfTable t = dbf::DbfTable::open(userPath());
  t.addColumn(kHash);
  if (recno < 1 || recno > t.recordCount()) return;
  t.update(recno, {{kHashColumn, hashPassword(password)}, {"pass", std::string()}});
}

}  // namespace hx::shell
