#include "shell/shell_tables.h"

#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <system_error>

#include "shell/folder_files.h"
#include "shell/password.h"
#include "shell/year_session.h"

namespace hx::shell {
namespace {

constexpr const char* kYearFile = "year.dbf";
constexpr const char* kUserFile = "user.dbf";
constexpr const char* kHashColumn = "pwhash";
constexpr int kHashWidth = 128;

// One open DBF file, closed when it goes out of scope.
class Dbf {
 public:
  static Dbf open(const std::filesystem::path& path, bool write) {
    DBFHandle h = DBFOpen(path.string().c_str(), write ? "rb+" : "rb");
    if (!h) throw TableError("cannot open " + path.string());
    return Dbf(h, path);
  }
  static Dbf create(const std::filesystem::path& path) {
    DBFHandle h = DBFCreateEx(path.string().c_str(), "LDID/87");
    if (!h) throw TableError("cannot create " + path.string());
    return Dbf(h, path);
  }
  Dbf(Dbf&& o) noexcept : h_(o.h_), path_(std::move(o.path_)) { o.h_ = nullptr; }
  Dbf(const Dbf&) = delete;
  ~Dbf() {
    if (h_) DBFClose(h_);
  }

  void addField(const char* name, char type, int width) {
    if (DBFAddNativeFieldType(h_, name, type, width, 0) < 0)
      throw TableError(std::string("cannot add column ") + name + " to " + path_.string());
  }
  int field(const char* name) const { return DBFGetFieldIndex(h_, name); }
  int need(const char* name) const {
    const int i = field(name);
    if (i < 0) throw TableError(path_.string() + " has no column " + name);
    return i;
  }
  int records() const { return DBFGetRecordCount(h_); }
  bool deleted(int rec) const { return DBFIsRecordDeleted(h_, rec) != 0; }
  void markDeleted(int rec) { check(DBFMarkRecordDeleted(h_, rec, 1)); }

  // The field as stored, right-trimmed; leading blanks are kept.
  std::string text(int rec, int fieldIndex) const {
    if (fieldIndex < 0) return {};
    const char* tuple = DBFReadTuple(h_, rec);
    if (!tuple) throw TableError("cannot read " + path_.string());
    int offset = 1;  // the deletion flag comes first
    for (int i = 0; i < fieldIndex; ++i) offset += width(i);
    std::string s(tuple + offset, static_cast<std::size_t>(width(fieldIndex)));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  bool logical(int rec, int fieldIndex) const {
    const std::string v = text(rec, fieldIndex);
    return !v.empty() && (v[0] == 'T' || v[0] == 't' || v[0] == 'Y' || v[0] == 'y');
  }
  Date date(int rec, int fieldIndex) const {
    const std::string v = text(rec, fieldIndex);
    int y = 0, m = 0, d = 0;
    if (v.size() == 8 && std::sscanf(v.c_str(), "%4d%2d%2d", &y, &m, &d) == 3) return {y, m, d};
    return {};
  }

  void setText(int rec, int fieldIndex, std::string_view value) {
    std::string v(value.substr(0, static_cast<std::size_t>(width(fieldIndex))));
    check(DBFWriteStringAttribute(h_, rec, fieldIndex, v.c_str()));
  }
  void setLogical(int rec, int fieldIndex, bool value) {
    check(DBFWriteLogicalAttribute(h_, rec, fieldIndex, value ? 'T' : 'F'));
  }
  void setDate(int rec, int fieldIndex, const Date& d) {
    char buf[16] = "        ";
    if (!d.isNull()) std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    check(DBFWriteAttributeDirectly(h_, rec, fieldIndex, buf));
  }

 private:
  Dbf(DBFHandle h, std::filesystem::path p) : h_(h), path_(std::move(p)) {}
  int width(int fieldIndex) const {
    int w = 0;
    DBFGetFieldInfo(h_, fieldIndex, nullptr, &w, nullptr);
    return w;
  }
  void check(int ok) const {
    if (!ok) throw TableError("cannot write " + path_.string());
  }

  DBFHandle h_;
  std::filesystem::path path_;
};

const std::array<Date, 6> kDefaultYears{Date{2017, 4, 1}, Date{2018, 3, 31}, Date{2018, 4, 1},
                                        Date{2019, 3, 31}, Date{2019, 4, 1}, Date{2020, 3, 31}};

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
  return findNoCase(folder_, kYearFile).value_or(folder_ / kYearFile);
}

std::filesystem::path ShellTables::userPath() const {
  return findNoCase(folder_, kUserFile).value_or(folder_ / kUserFile);
}

bool ShellTables::ensureYear() {
  if (findNoCase(folder_, kYearFile)) return false;
  const auto path = folder_ / kYearFile;
  {
    Dbf t = Dbf::create(path);
    t.addField("DT", 'D', 8);
    t.addField("DT1", 'D', 8);
    t.addField("session", 'C', 10);
    t.addField("pic", 'C', kPicWidth);
    for (int r = 0; r < 3; ++r) {
      const Date& from = kDefaultYears[2 * r];
      const Date& to = kDefaultYears[2 * r + 1];
      t.setDate(r, 0, from);
      t.setDate(r, 1, to);
      t.setText(r, 2, sessionText(from, to));
      t.setText(r, 3, "");
    }
  }
  return true;
}

void ShellTables::ensureYearPic() {
  try {
    Dbf t = Dbf::open(yearPath(), true);
    if (t.field("pic") < 0) t.addField("pic", 'C', kPicWidth);
  } catch (const TableError&) {
    // A table that cannot take the column stays as it is.
  }
}

std::vector<YearRow> ShellTables::years() const {
  std::vector<YearRow> rows;
  if (!findNoCase(folder_, kYearFile)) return rows;
  Dbf t = Dbf::open(yearPath(), false);
  const int dt = t.need("DT"), dt1 = t.need("DT1"), session = t.field("session"),
            pic = t.field("pic");
  for (int r = 0; r < t.records(); ++r) {
    if (t.deleted(r)) continue;
    rows.push_back({r + 1, t.date(r, dt), t.date(r, dt1), t.text(r, session), t.text(r, pic)});
  }
  return rows;
}

int ShellTables::yearRecordCount() const {
  if (!findNoCase(folder_, kYearFile)) return 0;
  return Dbf::open(yearPath(), false).records();
}

int ShellTables::appendYear(const Date& dt, const Date& dt1) {
  Dbf t = Dbf::open(yearPath(), true);
  const int r = t.records();
  t.setDate(r, t.need("DT"), dt);
  t.setDate(r, t.need("DT1"), dt1);
  if (const int s = t.field("session"); s >= 0) t.setText(r, s, "");
  if (const int p = t.field("pic"); p >= 0) t.setText(r, p, "");
  return r + 1;
}

void ShellTables::updateYear(int recno, const Date& dt, const Date& dt1) {
  Dbf t = Dbf::open(yearPath(), true);
  if (recno < 1 || recno > t.records()) return;
  const int r = recno - 1;
  t.setDate(r, t.need("DT"), dt);
  t.setDate(r, t.need("DT1"), dt1);
  t.setText(r, t.need("session"), sessionText(dt, dt1));
}

void ShellTables::recomputeSessions() {
  Dbf t = Dbf::open(yearPath(), true);
  const int dt = t.need("DT"), dt1 = t.need("DT1"), session = t.need("session");
  for (int r = 0; r < t.records(); ++r) {
    if (!t.deleted(r)) t.setText(r, session, sessionText(t.date(r, dt), t.date(r, dt1)));
  }
}

int ShellTables::deleteYearsStarting(const Date& from) {
  Dbf t = Dbf::open(yearPath(), true);
  const int dt = t.need("DT");
  int marked = 0;
  for (int r = 0; r < t.records(); ++r) {
    if (t.deleted(r) || t.date(r, dt) != from) continue;
    t.markDeleted(r);
    ++marked;
  }
  return marked;
}

std::string ShellTables::wallpaperPath() const {
  for (const YearRow& row : years()) return row.pic;
  return {};
}

void ShellTables::setWallpaperPath(std::string_view path) {
  Dbf t = Dbf::open(yearPath(), true);
  const int pic = t.need("pic");
  for (int r = 0; r < t.records(); ++r) {
    if (!t.deleted(r)) t.setText(r, pic, path);
  }
}

bool ShellTables::ensureUser() {
  if (findNoCase(folder_, kUserFile)) {
    Dbf t = Dbf::open(userPath(), true);
    if (t.field(kHashColumn) < 0) t.addField(kHashColumn, 'C', kHashWidth);
    return false;
  }
  const std::optional<std::string> initial = initialPassword_ ? initialPassword_() : std::nullopt;
  if (!initial) throw TableError("no initial ADMIN password");
  const auto path = folder_ / kUserFile;
  Dbf t = Dbf::create(path);
  t.addField("uid", 'C', 10);
  t.addField("pass", 'C', 10);
  t.addField("ucode", 'C', 5);
  for (const std::string& flag : rightFlagNames()) t.addField(flag.c_str(), 'L', 1);
  t.addField("pic", 'C', 250);
  t.addField(kHashColumn, 'C', kHashWidth);
  t.setText(0, 0, "ADMIN");
  t.setText(0, 1, "");
  t.setText(0, 2, "01");
  for (int i = 0; i < kRightFlags; ++i) t.setLogical(0, 3 + i, false);
  t.setText(0, 3 + kRightFlags, "");
  t.setText(0, 4 + kRightFlags, hashPassword(*initial));
  return true;
}

std::vector<UserRow> ShellTables::users() const {
  std::vector<UserRow> rows;
  Dbf t = Dbf::open(userPath(), false);
  const int uid = t.need("uid"), pass = t.need("pass"), ucode = t.field("ucode"),
            hash = t.field(kHashColumn);
  std::vector<int> flags;
  for (const std::string& flag : rightFlagNames()) flags.push_back(t.field(flag.c_str()));
  for (int r = 0; r < t.records(); ++r) {
    if (t.deleted(r)) continue;
    UserRow row{r + 1, t.text(r, uid), t.text(r, pass), t.text(r, hash), t.text(r, ucode), {}};
    for (int i = 0; i < kRightFlags; ++i) row.rights[i] = t.logical(r, flags[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

void ShellTables::storePassword(int recno, std::string_view password) {
  Dbf t = Dbf::open(userPath(), true);
  if (t.field(kHashColumn) < 0) t.addField(kHashColumn, 'C', kHashWidth);
  if (recno < 1 || recno > t.records()) return;
  const std::string hash = hashPassword(password);
  t.setText(recno - 1, t.need(kHashColumn), hash);
  t.setText(recno - 1, t.need("pass"), "");
}

}  // namespace hx::shell
