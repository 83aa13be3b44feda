#pragma once
// A permanent DBF table in a file: dBase III and FoxPro files, including those an older program
// wrote. Text goes in and out as UTF-8 and is stored in the file's code page. A deleted record
// stays in the file, is skipped by rows(), and still counts in the record numbers.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/dbf/code_page.h"
#include "common/dbf/dbf_error.h"
#include "common/dbf/dbf_field.h"
#include "common/dbf/dbf_row.h"

namespace hx::dbf {

class DbfTable {
 public:
  enum class Access { ReadWrite, ReadOnly };
  enum class AddColumnResult { Added, AlreadyPresent };

  // Opens an existing table; DbfError when it is missing, unreadable or damaged.
  static DbfTable open(const std::filesystem::path& path, Access access = Access::ReadWrite);
  // Creates an empty table with these fields, replacing any file of that name, and opens it.
  static DbfTable create(const std::filesystem::path& path, const std::vector<DbfField>& fields,
                         const CodePage& codePage = CodePage::windows1252());

  DbfTable(DbfTable&&) noexcept;
  DbfTable& operator=(DbfTable&&) noexcept;
  ~DbfTable();

  const std::filesystem::path& path() const;
  // The visible fields in file order (a FoxPro hidden system field is left out).
  const std::vector<DbfField>& fields() const;
  bool hasField(std::string_view name) const;
  const CodePage& codePage() const;
  int version() const;  // header byte 0: 0x03 dBase III, 0x30 FoxPro, ...

  // Every record in the file, deleted ones included.
  int recordCount() const;
  // Records are numbered from 1 in file order, deleted ones included.
  bool isDeleted(int recno) const;
  DbfRow record(int recno) const;
  // The records not marked deleted, in file order.
  std::vector<DbfRow> rows() const;

  // Appends a record with these values (other fields blank); returns its record number.
  int append(const DbfValues& values);
  void update(int recno, std::string_view field, const DbfValue& value);
  void update(int recno, const DbfValues& values);
  // Marks a record deleted; it stays in the file.
  void markDeleted(int recno);
  // Adds a column, blank in every record; AlreadyPresent (and no change) when a field of that
  // name exists. The file is rewritten beside itself and put in place only when complete.
  AddColumnResult addColumn(const DbfField& field);

  // Appends many records through one buffer, for a table written front to back: the header
  // counts them once, in finish(). The table takes no other call meanwhile; records added
  // without finish() are not counted.
  class Appender {
   public:
    explicit Appender(DbfTable& table);
    ~Appender();
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    // Values in the order of fields(); fields past the values given stay blank.
    void add(const std::vector<DbfValue>& values);
    // Writes what is buffered and the record count; DbfError when the file cannot be written.
    void finish();

   private:
    void flush();
    DbfTable& table_;
    std::string blank_;
    std::string buffer_;
    std::uint64_t at_ = 0;  // where the next buffered byte goes in the file
    std::uint32_t records_ = 0;
    bool finished_ = false;
  };

 private:
  struct Impl;
  explicit DbfTable(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace hx::dbf
