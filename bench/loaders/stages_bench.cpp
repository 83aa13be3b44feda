// Times each stage of the whole flow side by side: the portal load (gstr_2a on a synthetic
// GSTR-2B B2B sheet), the books load (our_reco on the same invoices), the matching (reconci) and
// the ten-sheet reconciliation workbook written as Export Excel writes it (into a temporary
// file), at each size given in rate lines, with the whole flow's time, the peak memory after the
// loads, after the matching and after the workbook, the size the working tables' file reached and
// the rows the matching gives. Every size runs `runs` times, each
// in a process of its own so its peak memory is its own; the figures are medians (of an even count,
// the upper middle one).
//   stages_bench [runs] [lines ...]   (default 3 runs of 10000 100000 1000000)
// The workbooks are written once into the temporary folder and kept for later runs.

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/loaders/synthetic_statement.h"
#include "common/table/working_set.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workbooks/invoice_workbook.h"
#include "workspace/invoice_matching.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Five times (the four stages and the whole flow), the peak memory after the two loads, after the
// matching and after the workbook, the working tables' file, the matched rows.
constexpr int kFigures = 10;
constexpr int kTimes = 5;
const char* const kFigureNames[kFigures] = {"portal load", "books load", "reconci",     "workbook",
                                            "whole flow",  "MiB loaded", "MiB matched", "MiB whole",
                                            "MiB tables",  "recon rows"};

struct Workbooks {
  std::string statement, books;
};

Workbooks workbooksFor(int lines) {
  const fs::path dir = fs::temp_directory_path();
  Workbooks w{(dir / ("hx_stages_2b_" + std::to_string(lines) + ".xlsx")).string(),
              (dir / ("hx_stages_books_" + std::to_string(lines) + ".xlsx")).string()};
  if (!fs::exists(w.statement) || !fs::exists(w.books)) {
    const int invoices = hx::bench::writeStatement(w.statement, lines);
    hx::bench::writeBooks(w.books, invoices);
  }
  return w;
}

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool loaded(const hx::import::LoadResult& r, const char* what) {
  if (r.status == hx::import::LoadStatus::Loaded) return true;
  std::fprintf(stderr, "%s failed: %s\n", what, r.error.c_str());
  return false;
}

int traceStatement(unsigned, void*, void* stmt, void* ns) {
  std::fprintf(stderr, "%8.1f ms  %.90s\n", *static_cast<sqlite3_int64*>(ns) / 1e6,
               sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
  return 0;
}

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
}

// The size of the working tables' file: it never shrinks, so this is the most it held.
double tablesMiB(const hx::table::WorkingSet& ws) {
  const auto pages = ws.scalar("PRAGMA page_count");
  const auto size = ws.scalar("PRAGMA page_size");
  if (!pages || !size) return 0;
  return static_cast<double>(std::get<std::int64_t>(*pages) * std::get<std::int64_t>(*size)) /
         (1 << 20);
}

// With HX_TABLES set, each table's and index's share of the file goes to stderr.
void printTables(const hx::table::WorkingSet& ws) {
  ws.query("SELECT name, sum(pgsize) FROM dbstat GROUP BY name ORDER BY 2 DESC", {},
           [](const hx::table::Row& r) {
             std::fprintf(stderr, "%10.1f MiB  %s\n", static_cast<double>(r.integer(1)) / (1 << 20),
                          r.text(0).c_str());
             return true;
           });
}

// Writes the reconciliation workbook into the temporary folder the way Export Excel does, with
// progress reported, and removes it again.
bool writeWorkbook(hx::table::WorkingSet& ws) {
  if (!hx::workbooks::hasInvoiceResult(ws)) {
    std::fprintf(stderr, "workbook: no matching result\n");
    return false;
  }
  const fs::path path =
      fs::temp_directory_path() / ("hx_stages_reco_" + std::to_string(getpid()) + ".xlsx");
  std::int64_t reports = 0;
  const std::string saved =
      hx::workbooks::genexcel2(ws, {.variant = hx::import::Variant::Gstr2b, .scopeAll = true},
                               path.string(), [&](std::int64_t, std::int64_t) { ++reports; });
  std::error_code ec;
  fs::remove(saved, ec);
  return reports > 0;
}

// One run of the flow in this process, in one window's working set.
bool runFlow(const Workbooks& w, std::array<double, kFigures>& out) {
  hx::table::WorkingSet ws;
  // With HX_TRACE set, every statement's time goes to stderr.
  if (std::getenv("HX_TRACE")) {
    sqlite3_trace_v2(ws.handle(), SQLITE_TRACE_PROFILE, traceStatement, nullptr);
  }
  const auto flowStart = Clock::now();
  auto start = flowStart;
  hx::readers::ReaderPipeline portal(ws, hx::readers::gstr_2a(), hx::import::Variant::Gstr2b);
  if (!loaded(portal.load(w.statement, "4"), "gstr_2a")) return false;
  out[0] = since(start);
  start = Clock::now();
  hx::readers::ReaderPipeline books(ws, hx::readers::our_reco(), hx::import::Variant::Gstr2b);
  if (!loaded(books.load(w.books, "1"), "our_reco")) return false;
  out[1] = since(start);
  out[5] = peakMiB();
  hx::workspace::MatchOptions options;
  options.tolerance = hx::table::Money::fromRupees(1);
  start = Clock::now();
  hx::workspace::reconci(ws, options, hx::import::Variant::Gstr2b);
  out[2] = since(start);
  out[6] = peakMiB();
  out[9] = static_cast<double>(ws.rowCount("recon"));
  start = Clock::now();
  if (!writeWorkbook(ws)) return false;
  out[3] = since(start);
  out[4] = since(flowStart);
  out[7] = peakMiB();
  out[8] = tablesMiB(ws);
  if (std::getenv("HX_TABLES")) printTables(ws);
  return true;
}

// Runs the flow in a child process; its figures come back through a pipe.
bool runChild(const Workbooks& w, std::array<double, kFigures>& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::array<double, kFigures> figures{};
    const bool ok = runFlow(w, figures);
    if (ok) (void)!write(fds[1], figures.data(), sizeof figures);
    close(fds[1]);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  const bool read =
      child > 0 && ::read(fds[0], out.data(), sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  double load[3] = {};
  getloadavg(load, 3);
  std::printf("medians of %d runs; load average %.1f %.1f %.1f\n", runs, load[0], load[1], load[2]);
  std::printf("%9s", "lines");
  for (const char* name : kFigureNames) std::printf(" %12s", name);
  std::printf("\n");
  for (int lines : sizes) {
    const Workbooks w = workbooksFor(lines);
    std::array<std::vector<double>, kFigures> figures;
    for (int r = 0; r < runs; ++r) {
      std::array<double, kFigures> one{};
      if (!runChild(w, one)) return 1;
      for (int s = 0; s < kFigures; ++s) figures[s].push_back(one[s]);
    }
    std::printf("%9d", lines);
    for (int s = 0; s < kFigures; ++s) {
      std::printf(s < kTimes ? " %11.3fs" : " %12.0f", median(figures[s]));
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
