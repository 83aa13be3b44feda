// Times the books side at full size: `tally` on a Tally ERP 9 register of 100,000 lines (read,
// filters, cleaning, grouping, match keys, grid table), then the books export of 100,000 rows.
//   books_bench [lines] [folder]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "common/table/working_set.h"
#include "readers/books_export.h"
#include "readers/books_readers.h"
#include "tests/readers/books_fixtures.h"
#include "workspace/working_tables.h"

namespace {

// Wall-clock and processor seconds: on a busy machine the second says what the work itself costs.
struct Clock {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  double wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  }
  double cpuSeconds() const { return static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC; }
};

// `aTemp2` in the own-record shape with `rows` rows, as a load leaves it.
void fillGrid(hx::table::WorkingSet& ws, int rows) {
  ws.createTable(hx::workspace::kATemp2, hx::workspace::aTemp2Fields());
  hx::table::WorkingSet::Inserter add(ws, hx::workspace::kATemp2);
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    add.add({std::int64_t{i + 1}, std::string("Invoice"), std::string("27AAACR5055K1Z7"),
             "Supplier " + std::to_string(i % 700), "INV/24-25/" + n, std::string("01-04-2024"),
             hx::table::Money::fromPaise(100000 + i), hx::table::Money(),
             hx::table::Money::fromPaise(9000 + i), hx::table::Money::fromPaise(9000 + i),
             hx::table::Money(), std::string(i % 10 == 0 ? "ALTER" : ""), n});
  }
  add.finish();
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const std::string register_ = (folder / "books_bench_tally.xlsx").string();
  const std::string exported = (folder / "books_bench_export.xlsx").string();
  hx::test::writeLargeTallyErp9(register_, lines);

  hx::table::WorkingSet ws;
  Clock start;
  const auto result = hx::readers::ReaderPipeline(ws, hx::readers::booksReader("tally"),
                                                  hx::import::Variant::Gstr2b)
                          .load(register_, "1");
  const double read = start.wallSeconds(), readCpu = start.cpuSeconds();
  if (result.status != hx::import::LoadStatus::Loaded) {
    std::fprintf(stderr, "load failed: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("tally: %d lines -> %lld books rows in %.3f s (%.3f s processor, two threads)\n",
              lines, static_cast<long long>(ws.rowCount(hx::workspace::kATemp2)), read, readCpu);

  hx::table::WorkingSet grid;
  fillGrid(grid, lines);
  start = Clock();
  hx::readers::writeBooksExport(grid, hx::readers::kOwnRecordExport, exported);
  std::printf("export: %d rows in %.3f s (%.3f s processor, %lld bytes)\n", lines,
              start.wallSeconds(), start.cpuSeconds(),
              static_cast<long long>(std::filesystem::file_size(exported)));
  std::filesystem::remove(register_);
  std::filesystem::remove(exported);
  return 0;
}
