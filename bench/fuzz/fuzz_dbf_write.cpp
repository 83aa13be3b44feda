// The DBF writer over any file that opens: append, update, mark deleted and add a column, then
// check that what was written reads back and that the file still opens. A table written wrong
// (a record that changed length, bytes from outside the record) ends the run.
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "bench/fuzz/fuzz_input.h"
#include "common/dbf/dbf_table.h"

namespace {

using hx::dbf::DbfError;
using hx::dbf::DbfField;
using hx::dbf::DbfTable;
using hx::dbf::DbfType;
using hx::dbf::DbfValue;
using hx::dbf::DbfValues;

// A value for each field that can hold one: a short text, 1, true, 1 April 2024.
DbfValues sampleValues(const std::vector<DbfField>& fields) {
  DbfValues values;
  for (const DbfField& f : fields) {
    switch (f.type) {
      case DbfType::Character:
        if (f.width > 0) values.emplace_back(f.name, std::string("xyz").substr(0, f.width));
        break;
      case DbfType::Numeric:
        if (1 + (f.decimals > 0 ? f.decimals + 1 : 0) <= f.width) values.emplace_back(f.name, 1.0);
        break;
      case DbfType::Logical:
        if (f.width >= 1) values.emplace_back(f.name, true);
        break;
      case DbfType::Date:
        if (f.width >= 8) values.emplace_back(f.name, hx::dates::Date{2024, 4, 1});
        break;
      case DbfType::Other:
        break;
    }
  }
  return values;
}

// Record `recno` of the file as it now stands holds `values`; ends the run when it does not.
void expectWritten(const std::string& path, int recno, const DbfValues& values) {
  try {
    const DbfTable table = DbfTable::open(path, DbfTable::Access::ReadOnly);
    const auto record = table.record(recno);
    for (const auto& [name, value] : values) {
      if (record[name] != value) std::abort();
    }
  } catch (const DbfError&) {
    std::abort();  // written, yet no longer readable
  }
}

template <typename F>
void mayRefuse(F step) {
  try {
    step();
  } catch (const DbfError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = hx::fuzz::inputFile(data, size, ".dbf");
  try {
    DbfTable table = DbfTable::open(path);
    const DbfValues values = sampleValues(table.fields());
    int appended = 0;
    mayRefuse([&] { appended = table.append(values); });
    if (appended > 0) expectWritten(path, appended, values);
    const int records = table.recordCount();
    if (records > 0) {
      // A record damaged before keeps the damage of the fields not written.
      bool readable = false;
      mayRefuse([&] {
        table.record(1);
        readable = true;
      });
      bool updated = false;
      mayRefuse([&] {
        table.update(1, values);
        updated = true;
      });
      if (updated && readable) expectWritten(path, 1, values);
      mayRefuse([&] { table.markDeleted(records); });
    }
    bool added = false;
    mayRefuse([&] {
      added = table.addColumn(DbfField::text("FUZZADD", 7)) == DbfTable::AddColumnResult::Added;
    });
    if (added) {
      const DbfTable again = DbfTable::open(path, DbfTable::Access::ReadOnly);
      if (again.recordCount() != records) std::abort();
      if (appended > 0) expectWritten(path, appended, values);
      for (int r = 1; r <= records && r <= 4096; ++r) {
        mayRefuse([&] {
          if (!again.record(r).text("FUZZADD").empty()) std::abort();
        });
      }
    }
  } catch (const DbfError&) {
  }
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(path).replace_extension(".cpg"), ec);
  return 0;
}
