/*
 * Opens, creates, reads and changes DBF tables through shapelib, with records handled as raw byte
 * strings. Impl::load checks the header first, then opens the library handle and builds the field
 * maps; reads go through tuple and row, writes through put and write. Adding a column closes the
 * handle, changes a temporary copy, renames it over the table and loads again. Appender also
 * closes the handle, writes many records straight to the file, and reloads at the end. While the
 * handle is closed, methods that need it fail through live().
 */
#include "common/dbf/dbf_table.h"

#include <shapefil.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "common/dbf/dbf_field_codec.h"
#include "common/dbf/dbf_header.h"
#include "common/text/ascii_case.h"

namespace hx::dbf {
namespace {

namespace fs = std::filesystem;

// shapelib derives file names from the path it is given (".dbf" or ".DBF", ".cpg" beside it);
// these hooks send it to the exact files meant, whatever their letter case.
thread_local const fs::path* tDbfFile = nullptr;
// Kept apart from tDbfFile because the .cpg belongs beside the final table even while the library
// works on a temporary file.
thread_local const fs::path* tCpgOwner = nullptr;
// Collects the library's messages; empty after a call means that none was reported.
thread_local std::string tLibraryError;

fs::path cpgBeside(const fs::path& dbf) {
  const std::string wanted = dbf.stem().string() + ".cpg";
  std::error_code ec;
  const fs::path dir = dbf.parent_path().empty() ? fs::path(".") : dbf.parent_path();
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string n = entry.path().filename().string();
    // Equal length plus a matching ending means equal names, ignoring case. Without the length
    // test "AB.cpg" would also match "B.cpg".
    if (n.size() == wanted.size() && text::endsWithNoCase(n, wanted)) return entry.path();
  }
  // No such file yet: this is the name a new one gets.
  return dbf.parent_path() / wanted;
}

fs::path mapped(const char* name) {
  // The ending alone decides which file is meant. With no HookTarget alive the name passes through
  // unchanged.
  if (tDbfFile != nullptr && text::endsWithNoCase(name, ".dbf")) return *tDbfFile;
  if (tCpgOwner != nullptr && text::endsWithNoCase(name, ".cpg")) return cpgBeside(*tCpgOwner);
  return name;
}

SAFile hookOpen(const char* name, const char* access) {
  return reinterpret_cast<SAFile>(std::fopen(mapped(name).c_str(), access));
}

int hookRemove(const char* name) {
  std::error_code ec;
  fs::remove(mapped(name), ec);
  // Removing a file that is not there sets no error and so counts as success.
  return ec ? -1 : 0;
}

void hookError(const char* message) { tLibraryError += message; }

SAHooks hooks() {
  SAHooks h;
  SASetupDefaultHooks(&h);
  h.FOpen = hookOpen;
  h.Remove = hookRemove;
  h.Error = hookError;
  return h;
}

// Sets the file names the hooks use while one library call runs.
class HookTarget {
 public:
  // Stores addresses, not copies, so both paths must outlive this object. Clearing the messages
  // ties what is found afterwards to this one call.
  HookTarget(const fs::path& dbf, const fs::path& cpgOwner) {
    tDbfFile = &dbf;
    tCpgOwner = &cpgOwner;
    tLibraryError.clear();
  }
  // Resets to null, not to earlier values, so these objects must not be nested on a thread.
  ~HookTarget() {
    tDbfFile = nullptr;
    tCpgOwner = nullptr;
  }
  HookTarget(const HookTarget&) = delete;
  HookTarget& operator=(const HookTarget&) = delete;
};

std::string fileName(const fs::path& p) { return p.filename().string(); }

char nativeType(DbfType type) {
  switch (type) {
    case DbfType::Character:
      return 'C';
    case DbfType::Numeric:
      return 'N';
    case DbfType::Logical:
      return 'L';
    case DbfType::Date:
      return 'D';
    case DbfType::Other:
      break;
  }
  // Not reached for a new column, as checkDbfField has refused Other before this is called.
  return 'C';
}

fs::path besideTemp(const fs::path& path) {
  // "PARTS.DBF" gives ".PARTS.DBF.tmp". Staying in the same directory lets the finished file take
  // its place by a plain rename.
  return path.parent_path() / ("." + fileName(path) + ".tmp");
}

void stampToday(DBFHandle h) {
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  // The library counts years from 1900, so 2024 is passed as 124. The day is the UTC one.
  DBFSetLastModifiedDate(h, static_cast<int>(today.year()) - 1900,
                         static_cast<int>(static_cast<unsigned>(today.month())),
                         static_cast<int>(static_cast<unsigned>(today.day())));
}

}  // namespace

struct DbfTable::Impl {
  struct Slot {
    DbfField field;
    int offset = 0;
    // The letter from the file is kept because several letters share one DbfType, and the right
    // blank bytes depend on the letter.
    char native = 'C';
    bool hidden = false;
  };

  fs::path path;
  Access access = Access::ReadWrite;
  DBFHandle handle = nullptr;
  // All columns in file order, hidden ones included, since blankRecord must fill each of them.
  std::vector<Slot> slots;
  std::shared_ptr<std::vector<DbfField>> visible = std::make_shared<std::vector<DbfField>>();
  // Maps a position in visible to one in slots: with the second of three columns hidden it holds 0
  // and 2.
  std::vector<std::size_t> visibleSlot;
  CodePage codePage = CodePage::windows1252();
  int version = 0;

  ~Impl() { closeHandle(); }

  void closeHandle() {
    if (handle != nullptr) DBFClose(handle);
    handle = nullptr;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw DbfError("The table " + fileName(path) + ": " + what);
  }

  // Any earlier handle must be closed first, as this overwrites it. On a failed check the handle
  // is null and the table counts as closed.
  void load() {
    const DbfHeader header = readDbfHeader(path);
    SAHooks h = hooks();
    {
      HookTarget target(path, path);
      handle = DBFOpenLL(path.c_str(), access == Access::ReadOnly ? "rb" : "rb+", &h);
    }
    if (handle == nullptr) {
      fail(access == Access::ReadOnly ? "it cannot be opened."
                                      : "it cannot be opened for writing.");
    }
    // The library's reading must match ours, because offsets and lengths from both are used
    // together below.
    if (DBFGetFieldCount(handle) != header.fieldCount ||
        handle->nRecordLength != header.recordLength ||
        static_cast<std::uint32_t>(DBFGetRecordCount(handle)) != header.records) {
      closeHandle();
      fail("its header is damaged.");
    }
    slots.clear();
    visible->clear();
    visibleSlot.clear();
    for (int i = 0; i < header.fieldCount; ++i) {
      char name[XBASE_FLDNAME_LEN_READ + 1] = {};
      int width = 0;
      int decimals = 0;
      DBFGetFieldInfo(handle, i, name, &width, &decimals);
      Slot s;
      s.native = DBFGetNativeFieldType(handle, i);
      s.field = {name, dbfTypeOf(s.native), width,
                 s.native == 'N' || s.native == 'F' ? decimals : 0};
      s.offset = handle->panFieldOffset[i];
      s.hidden = (header.fieldFlags[static_cast<std::size_t>(i)] & 0x01) != 0;
      if (!s.hidden) {
        visible->push_back(s.field);
        visibleSlot.push_back(slots.size());
      }
      slots.push_back(std::move(s));
    }
    const char* cp = DBFGetCodePage(handle);
    // A table that names no code page is read as Windows-1252.
    codePage = CodePage::fromDbf(cp != nullptr ? cp : "");
    version = header.version;
    if (access == Access::ReadWrite) stampToday(handle);
  }

  // The open handle; a table whose reopening failed stays closed and says so.
  DBFHandle live() const {
    if (handle == nullptr) fail("it is closed.");
    return handle;
  }

  void checkRecno(int recno) const {
    // Record numbers start at 1; the library's indexes start at 0, hence the recno - 1 in the
    // calls.
    if (recno < 1 || recno > DBFGetRecordCount(live())) {
      fail("it has no record " + std::to_string(recno) + ".");
    }
  }

  void checkWritable() const {
    if (access == Access::ReadOnly) fail("it is open for reading only.");
  }

  std::string tuple(int recno) const {
    checkRecno(recno);
    const char* raw = DBFReadTuple(live(), recno - 1);
    if (raw == nullptr) fail("record " + std::to_string(recno) + " cannot be read.");
    // Copied out because the library returns its own record buffer. Byte 0 is the deletion mark,
    // and the fields follow at their offsets.
    return std::string(raw, static_cast<std::size_t>(handle->nRecordLength));
  }

  DbfRow row(int recno, const std::string& raw) const {
    std::vector<DbfValue> values;
    values.reserve(visibleSlot.size());
    // Only visible columns are decoded, in the order of the field list that the row shares with
    // the table.
    for (std::size_t i : visibleSlot) {
      const Slot& s = slots[i];
      try {
        values.push_back(
            decodeDbfField(s.field,
                           std::string_view(raw).substr(static_cast<std::size_t>(s.offset),
                                                        static_cast<std::size_t>(s.field.width)),
                           codePage));
      } catch (const DbfError& e) {
        // Adds the table and the record number, which the field codec does not know.
        fail("record " + std::to_string(recno) + ": " + e.what());
      }
    }
    return DbfRow(visible, recno, std::move(values));
  }

  // Changes only the bytes in memory. The callers write after all values have been encoded, so a
  // bad value leaves the file untouched.
  void put(std::string& raw, const DbfValues& values) const {
    for (const auto& [name, value] : values) {
      const int v = dbfFieldIndex(*visible, name);
      // Hidden columns are not in the visible list, so they cannot be written by name.
      if (v < 0) fail("it has no field " + name + ".");
      const Slot& s = slots[visibleSlot[static_cast<std::size_t>(v)]];
      const std::string bytes = encodeDbfField(s.field, value, codePage);
      const auto at = static_cast<std::size_t>(s.offset);
      // Never a byte outside the field: the record keeps its length.
      if (bytes.size() != static_cast<std::size_t>(s.field.width) || at + bytes.size() > raw.size())
        fail("the field " + s.field.name + " does not fit its record.");
      raw.replace(at, bytes.size(), bytes);
    }
  }

  void write(int index, const std::string& raw) {
    // DBFWriteTuple takes no length and reads a whole record from the pointer, so a shorter string
    // would be read past its end.
    if (raw.size() != static_cast<std::size_t>(live()->nRecordLength))
      fail("a record of the wrong length cannot be written.");
    tLibraryError.clear();
    std::string copy = raw;
    if (!DBFWriteTuple(live(), index, copy.data())) fail("a record cannot be written.");
    // Brings the record and the header's count to the file now instead of at closing, so that
    // errors show up in the test that follows.
    DBFUpdateHeader(handle);
    if (!tLibraryError.empty()) fail(tLibraryError);
  }

  std::string blankRecord() const {
    // The leading space is the deletion mark of a live record.
    std::string raw(static_cast<std::size_t>(live()->nRecordLength), ' ');
    for (const Slot& s : slots) {
      raw.replace(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.field.width),
                  blankDbfField(s.native, s.field.width));
    }
    return raw;
  }
};

// This and the four members below are defined here because unique_ptr needs the complete Impl to
// destroy it.
DbfTable::DbfTable(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DbfTable::DbfTable(DbfTable&&) noexcept = default;
DbfTable& DbfTable::operator=(DbfTable&&) noexcept = default;
DbfTable::~DbfTable() = default;

DbfTable DbfTable::open(const fs::path& path, Access access) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    throw DbfError("The table " + fileName(path) + " does not exist.");
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->access = access;
  impl->load();
  return DbfTable(std::move(impl));
}

DbfTable DbfTable::create(const fs::path& path, const std::vector<DbfField>& fields,
                          const CodePage& codePage) {
  std::vector<DbfField> named;
  for (DbfField f : fields) {
    // Capitals come before the checks, so "Name" and "NAME" are found to be the same field.
    f.name = text::upperAscii(f.name);
    checkDbfField(f);
    if (dbfFieldIndex(named, f.name) >= 0) throw DbfError("Field " + f.name + " is named twice.");
    named.push_back(std::move(f));
  }
  if (named.empty()) throw DbfError("A table needs at least one field.");
  const fs::path temp = besideTemp(path);
  // With a driver byte the page goes into the header, as in "LDID/3"; without one its name is
  // passed on for a .cpg file.
  const std::string cp = codePage.languageDriver() > 0
                             ? "LDID/" + std::to_string(codePage.languageDriver())
                             : codePage.name();
  SAHooks h = hooks();
  bool written = false;
  {
    // The table goes to the temporary file, but the .cpg is looked for beside the final path.
    HookTarget target(temp, path);
    DBFHandle handle = DBFCreateLL(temp.c_str(), cp.c_str(), &h);
    if (handle != nullptr) {
      written = true;
      for (const DbfField& f : named) {
        // After the first failure no further column is added.
        written = written && DBFAddNativeFieldType(handle, f.name.c_str(), nativeType(f.type),
                                                   f.width, f.decimals) >= 0;
      }
      DBFClose(handle);
      // Looked at after closing, because closing still writes and may report an error of its own.
      written = written && tLibraryError.empty();
    }
  }
  std::error_code ec;
  if (written) fs::rename(temp, path, ec);
  if (!written || ec) {
    // Reusing ec drops any error of the clean-up; the failure reported is that of the creation.
    fs::remove(temp, ec);
    throw DbfError("The table " + fileName(path) + " cannot be created.");
  }
  // Reopening sends the new file through the same checks as any other table.
  return open(path);
}

const fs::path& DbfTable::path() const { return impl_->path; }
const std::vector<DbfField>& DbfTable::fields() const { return *impl_->visible; }
bool DbfTable::hasField(std::string_view name) const {
  return dbfFieldIndex(*impl_->visible, name) >= 0;
}
const CodePage& DbfTable::codePage() const { return impl_->codePage; }
int DbfTable::version() const { return impl_->version; }
// Deleted records are counted, as they keep their numbers.
int DbfTable::recordCount() const { return DBFGetRecordCount(impl_->live()); }

bool DbfTable::isDeleted(int recno) const { return impl_->tuple(recno)[0] == '*'; }

DbfRow DbfTable::record(int recno) const { return impl_->row(recno, impl_->tuple(recno)); }

std::vector<DbfRow> DbfTable::rows() const {
  std::vector<DbfRow> out;
  for (int recno = 1; recno <= recordCount(); ++recno) {
    const std::string raw = impl_->tuple(recno);
    // Deleted records are skipped but the numbering is kept: of three records with the second
    // deleted, the rows carry 1 and 3.
    if (raw[0] != '*') out.push_back(impl_->row(recno, raw));
  }
  return out;
}

int DbfTable::append(const DbfValues& values) {
  impl_->checkWritable();
  std::string raw = impl_->blankRecord();
  impl_->put(raw, values);
  const int index = recordCount();
  // An index equal to the count adds a record at the end; the number returned is one higher
  // because record numbers start at 1.
  impl_->write(index, raw);
  return index + 1;
}

void DbfTable::update(int recno, std::string_view field, const DbfValue& value) {
  update(recno, DbfValues{{std::string(field), value}});
}

void DbfTable::update(int recno, const DbfValues& values) {
  impl_->checkWritable();
  // Starting from the stored bytes keeps the deletion mark, hidden columns and fields not named
  // exactly as they were.
  std::string raw = impl_->tuple(recno);
  impl_->put(raw, values);
  impl_->write(recno - 1, raw);
}

void DbfTable::markDeleted(int recno) {
  impl_->checkWritable();
  std::string raw = impl_->tuple(recno);
  // Only the mark changes; the contents stay and later records keep their numbers.
  raw[0] = '*';
  impl_->write(recno - 1, raw);
}

DbfTable::AddColumnResult DbfTable::addColumn(const DbfField& field) {
  // Comes before the write check, so a read-only table that has the column answers without an
  // error.
  if (hasField(field.name)) return AddColumnResult::AlreadyPresent;
  impl_->checkWritable();
  DbfField f = field;
  f.name = text::upperAscii(f.name);
  // Must come before the handle is closed: a refused field then leaves the table open.
  checkDbfField(f);
  const fs::path& path = impl_->path;
  const fs::path temp = besideTemp(path);
  impl_->closeHandle();
  std::string problem;
  try {
    fs::copy_file(path, temp, fs::copy_options::overwrite_existing);
    // Taken from the copy before the library rewrites it, as restoreDbfHeader needs the old
    // version, flags and trailer.
    const DbfHeader before = readDbfHeader(temp);
    SAHooks h = hooks();
    bool added = false;
    {
      HookTarget target(temp, path);
      DBFHandle handle = DBFOpenLL(temp.c_str(), "rb+", &h);
      if (handle != nullptr) {
        stampToday(handle);
        added = DBFAddNativeFieldType(handle, f.name.c_str(), nativeType(f.type), f.width,
                                      f.decimals) >= 0;
        DBFClose(handle);
        added = added && tLibraryError.empty();
      }
    }
    if (!added) throw DbfError("the column " + f.name + " cannot be added.");
    // Runs after DBFClose, so the library cannot write its own header over the restored one.
    restoreDbfHeader(temp, before, blankDbfField(nativeType(f.type), f.width));
    // Until this rename the table itself is unchanged; a failure earlier costs only the copy.
    fs::rename(temp, path);
  } catch (const std::exception& e) {
    // Held back so that the table can be reopened before the error is thrown.
    problem = e.what();
  }
  if (!problem.empty()) {
    std::error_code ec;
    fs::remove(temp, ec);
  }
  // Runs in both cases: it opens the widened table, or the old one if the change failed.
  impl_->load();
  if (!problem.empty()) impl_->fail(problem);
  return AddColumnResult::Added;
}

// Collects what needs the open handle (blank record, count, header length) and then closes it,
// since add and finish write to the file directly. The table must outlive the appender.
DbfTable::Appender::Appender(DbfTable& table) : table_(table) {
  Impl& impl = *table_.impl_;
  impl.checkWritable();
  blank_ = impl.blankRecord();
  records_ = static_cast<std::uint32_t>(DBFGetRecordCount(impl.live()));
  const int headerLength = impl.live()->nHeaderLength;
  impl.closeHandle();
  // The end of the existing records: a header of 97 bytes and 10 records of 19 give 287. An old
  // end-of-file mark there is overwritten.
  at_ = static_cast<std::uint64_t>(headerLength) + std::uint64_t{records_} * blank_.size();
}

DbfTable::Appender::~Appender() {
  // Without finish the header still has its old count, so records already flushed lie beyond it
  // and the reopened table does not show them. Buffered ones are dropped.
  if (finished_) return;
  try {
    table_.impl_->load();
  } catch (const DbfError&) {  // the table stays closed and says so when next used
  }
}

void DbfTable::Appender::add(const std::vector<DbfValue>& values) {
  const Impl& impl = *table_.impl_;
  std::string raw = blank_;
  // Values go by position among the visible fields. Missing ones stay blank and surplus ones are
  // ignored.
  for (std::size_t i = 0; i < values.size() && i < impl.visibleSlot.size(); ++i) {
    const Impl::Slot& s = impl.slots[impl.visibleSlot[i]];
    raw.replace(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.field.width),
                encodeDbfField(s.field, values[i], impl.codePage));
  }
  // Reached only when each value could be encoded, so a refused record leaves neither bytes nor a
  // count behind.
  buffer_ += raw;
  ++records_;
  // Writes in blocks of about 1 MiB, so memory use does not grow with the number of records.
  if (buffer_.size() >= (1u << 20)) flush();
}

void DbfTable::Appender::flush() {
  // Opened for reading as well as writing, because output alone would empty the file.
  std::fstream f(table_.impl_->path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(at_));
  f.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (!f) table_.impl_->fail("its records cannot be written.");
  // Moves on only after the test above, so the next block follows directly on this one.
  at_ += buffer_.size();
  buffer_.clear();
}

void DbfTable::Appender::finish() {
  buffer_ += '\x1A';  // the end-of-file mark
  // The records go out before the header's count is raised to include them.
  flush();
  std::string count(4, '\0');
  // Low byte first: 300 records give 2C 01 00 00.
  for (int k = 0; k < 4; ++k)
    count[static_cast<std::size_t>(k)] = static_cast<char>(records_ >> (8 * k));
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  const std::string date{static_cast<char>(static_cast<int>(today.year()) - 1900),
                         static_cast<char>(static_cast<unsigned>(today.month())),
                         static_cast<char>(static_cast<unsigned>(today.day()))};
  {
    std::fstream f(table_.impl_->path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(1);
    f.write((date + count).data(), 7);  // bytes 1-3 the date, 4-7 the record count
    if (!f) table_.impl_->fail("its header cannot be written.");
  }
  // Set before load, so that if reopening fails the destructor does not try it again.
  finished_ = true;
  table_.impl_->load();
}

}  // namespace hx::dbf
