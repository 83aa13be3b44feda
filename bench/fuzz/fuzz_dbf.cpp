// The DBF reader over any file: user.dbf, year.dbf and the note merge's month tables.
#include "bench/fuzz/fuzz_input.h"
#include "common/dbf/dbf_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = hx::fuzz::inputFile(data, size, ".dbf");
  try {
    const auto table = hx::dbf::DbfTable::open(path, hx::dbf::DbfTable::Access::ReadOnly);
    table.fields();
    for (int r = 1; r <= table.recordCount() && r <= 4096; ++r) {
      table.isDeleted(r);
      table.record(r);
    }
    table.rows();
  } catch (const hx::dbf::DbfError&) {
  }
  return 0;
}
