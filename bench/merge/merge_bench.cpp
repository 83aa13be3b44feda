// Times a GSTR-2A merge of twelve monthly workbooks of 20,000 B2B lines each: the run over the
// eleven sections and the combined workbook written (not a test).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "common/table/working_set.h"
#include "merge/combined_workbook.h"
#include "merge/merge_run.h"
#include "merge/month_keys.h"
#include "tests/merge/month_workbooks.h"

int main(int argc, char** argv) {
  using namespace hx::merge;
  using Clock = std::chrono::steady_clock;
  const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;
  // A folder given as second argument keeps its workbooks from one run to the next.
  const bool keep = argc > 2;
  const auto folder = keep ? std::filesystem::path(argv[2])
                           : std::filesystem::temp_directory_path() / "hx_merge_bench";
  if (!keep) std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "working");
  const std::string gstin = "27ABCDE1234F1Z5";
  const auto keys = monthKeys(hx::dates::Date{2024, 4, 1});
  for (const std::string& key : keys) {
    if (keep &&
        std::filesystem::exists(folder / test::monthFileName(test::Layout::Gstr2a, gstin, key)))
      continue;
    const auto layout = test::Layout::Gstr2a;
    test::writeMonth(layout, folder / test::monthFileName(layout, gstin, key), gstin, key,
                     test::sampleMonth(layout, std::stoi(key.substr(0, 2)), lines));
  }
  const auto start = Clock::now();
  hx::table::WorkingSet ws;
  MergeRun run(ws, gstr2aLayout(), MonthFiles(MonthNaming::Gstr2a, folder, gstin, ""), keys);
  run.runAll();
  const auto read = Clock::now();
  const bool readOnly = argc > 3;  // a third argument times the run alone
  const auto saved =
      readOnly ? std::nullopt
               : genexcel(ws, gstr2aLayout(), gstin, "2024-2025", folder, folder / "working");
  const auto written = Clock::now();
  const auto ms = [](auto a, auto b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
  };
  std::printf("%lld B2B rows: merged in %lld ms, written in %lld ms, total %lld ms (%s)\n",
              static_cast<long long>(ws.rowCount("b2b")), static_cast<long long>(ms(start, read)),
              static_cast<long long>(ms(read, written)), static_cast<long long>(ms(start, written)),
              saved ? saved->c_str() : "nothing written");
  if (!keep) std::filesystem::remove_all(folder);
  return 0;
}
