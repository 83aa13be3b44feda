// Times a monthly merge of twelve workbooks of 20,000 lines each (not a test): the GSTR-2A and
// GSTR-2B runs with their combined workbook written, or the credit/debit-note merge's twelve
// Month tables and their join into CRDR.
//   merge_bench [2a|2b|notes] [lines] [folder] [run-only]
// A folder keeps its workbooks from one run to the next; a fourth argument times the run alone.
// Without a kind, the arguments start at the lines and the merge is GSTR-2A's.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "common/table/working_set.h"
#include "merge/combined_workbook.h"
#include "merge/merge_run.h"
#include "merge/month_keys.h"
#include "merge/note_merge.h"
#include "merge/note_month_reads.h"
#include "tests/merge/month_workbooks.h"

namespace {

using namespace hx::merge;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kGstin = "27ABCDE1234F1Z5";

// One kind of merge: its layout, the fixture's month, and what the figures count.
struct Kind {
  const char* name;
  const MergeLayout& (*layout)();
  test::Layout fixture;
  std::function<test::MonthRows(int month, int lines)> month;
  const char* counted;  // the table whose rows are counted
};

// The note sheet of month `m` with about `lines` lines: the sample notes again and again,
// each time under other numbers.
test::MonthRows noteMonth(int m, int lines) {
  const std::vector<test::Row> sample = test::noteLines(m);
  std::vector<test::Row> rows;
  for (int i = 0; static_cast<int>(rows.size()) < lines; ++i) {
    for (test::Row row : sample) {
      row[3].text += "/" + std::to_string(i);
      rows.push_back(std::move(row));
    }
  }
  return {{4, rows}};
}

const Kind kKinds[] = {
    {"2a", gstr2aLayout, test::Layout::Gstr2a,
     [](int m, int lines) { return test::sampleMonth(test::Layout::Gstr2a, m, lines); }, "b2b"},
    {"2b", gstr2bLayout, test::Layout::Gstr2b,
     [](int m, int lines) { return test::sampleMonth(test::Layout::Gstr2b, m, lines); }, "b2b"},
    {"notes", noteLayout, test::Layout::Gstr2a, noteMonth, kNoteTable},
};

long long ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

// The run of a combining layout; returns the workbook written, if any.
std::optional<std::string> combineYear(const Kind& kind, hx::table::WorkingSet& ws,
                                       const fs::path& folder, const std::vector<std::string>& keys,
                                       bool runOnly, Clock::time_point& read) {
  const MergeLayout& layout = kind.layout();
  const std::string picked = (folder / test::monthFileName(kind.fixture, kGstin, keys[0])).string();
  MergeRun run(ws, layout, MonthFiles(layout.naming, folder, kGstin, picked), keys);
  run.runAll();
  read = Clock::now();
  if (runOnly) return std::nullopt;
  return genexcel(ws, layout, kGstin, "2024-2025", folder, folder / "working");
}

// The note merge as its window runs it: twelve Month tables, each month made ready while the one
// before is stored, then their join.
void joinNotes(hx::table::WorkingSet& ws, const fs::path& folder,
               const std::vector<std::string>& keys, Clock::time_point& read) {
  NoteMonthReads months(noteLayout(), folder / "working", kGstin);
  for (const std::string& key : keys)
    months.add(key, folder / test::monthFileName(test::Layout::Gstr2a, kGstin, key));
  while (!months.empty()) {
    const NoteMonth month = storeNoteMonth(ws, noteLayout(), months.take());
    if (month.status == ReadStatus::Failed) std::fprintf(stderr, "%s\n", month.error.c_str());
  }
  read = Clock::now();
  combine(ws, folder / "working", kGstin, keys);
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const Kind* kind = &kKinds[0];
  for (const Kind& k : kKinds)
    if (argc > 1 && std::strcmp(argv[1], k.name) == 0) kind = &k, arg = 2;
  const int lines = argc > arg ? std::atoi(argv[arg]) : 20000;
  const bool keep = argc > arg + 1;
  const bool runOnly = argc > arg + 2;
  const auto folder =
      keep ? fs::path(argv[arg + 1])
           : fs::temp_directory_path() / ("hx_merge_bench_" + std::string(kind->name));
  if (!keep) fs::remove_all(folder);
  fs::create_directories(folder / "working");
  const auto keys = monthKeys(hx::dates::Date{2024, 4, 1});
  for (const std::string& key : keys) {
    const auto path = folder / test::monthFileName(kind->fixture, kGstin, key);
    if (keep && fs::exists(path)) continue;
    test::writeMonth(kind->fixture, path, kGstin, key,
                     kind->month(std::stoi(key.substr(0, 2)), lines));
  }

  const auto start = Clock::now();
  auto read = start;
  hx::table::WorkingSet ws;
  std::optional<std::string> saved;
  if (kind->layout().run == RunKind::NoteMonths) {
    joinNotes(ws, folder, keys, read);
  } else {
    saved = combineYear(*kind, ws, folder, keys, runOnly, read);
  }
  const auto done = Clock::now();
  std::printf("%s: %lld %s rows: read in %lld ms, then %lld ms, total %lld ms (%s)\n", kind->name,
              static_cast<long long>(ws.rowCount(kind->counted)), kind->counted, ms(start, read),
              ms(read, done), ms(start, done), saved ? saved->c_str() : "no combined workbook");
  if (!keep) fs::remove_all(folder);
  return 0;
}
