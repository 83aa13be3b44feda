// Writes a GSTR-2B statement whose B2B sheet holds 100,000 rate lines (about 57,000 invoices on
// one to three lines each) and times gstr_2a on it: read, clean, group, key, grid table.
//   loaders_bench [lines] [workbook path]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/loaders/synthetic_statement.h"
#include "common/table/working_set.h"
#include "readers/portal_readers.h"

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::string path =
      argc > 2 ? argv[2]
               : (std::filesystem::temp_directory_path() / "hx_loaders_bench_2b.xlsx").string();
  if (!std::filesystem::exists(path)) hx::bench::writeStatement(path, lines);

  hx::table::WorkingSet ws;
  hx::readers::ReaderPipeline loader(ws, hx::readers::gstr_2a(), hx::import::Variant::Gstr2b);
  const auto start = std::chrono::steady_clock::now();
  const auto result = loader.load(path, "4");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.status != hx::import::LoadStatus::Loaded) {
    std::fprintf(stderr, "load failed: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("gstr_2a: %lld rate lines, %lld invoices in aTemp1, %.3f s\n",
              static_cast<long long>(loader.totals().cnt),
              static_cast<long long>(ws.rowCount("aTemp1")), seconds);
  return 0;
}
