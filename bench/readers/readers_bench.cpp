// Times every reader on 100,000 lines of its layout in one run, beside the portal loader
// (gstr_2a on a GSTR-2B statement): read, clean, group, key, grid table, the best of three loads.
// Each line prints the reader's time and its ratio to the portal loader's; the run fails when a
// reader takes more than 1.3 times as long, or does not load.
//   readers_bench [lines] [folder] [method...]   (methods: only these, beside the portal loader)

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/loaders/synthetic_statement.h"
#include "common/table/working_set.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "tests/readers/books_fixtures.h"
#include "tests/readers/export_fixtures.h"

namespace {

using hx::readers::ReaderDescriptor;
using hx::test::D;
using hx::test::ExportLine;
using hx::test::N;
using hx::test::T;

constexpr double kAllowed = 1.3;
constexpr int kRuns = 3;  // each load is timed this often and its best time counts

// Line `i`: document i / 2 on one or two rate lines, amounts as the exports write them.
ExportLine benchLine(int i, bool notes) {
  const int doc = i / 2;
  char gstin[32], supp[64], number[32];
  std::snprintf(gstin, sizeof gstin, "%02dAAACR%04dK1Z%d", 1 + doc % 37, doc % 9973, doc % 10);
  std::snprintf(supp, sizeof supp, "Supplier %d & Sons Pvt. Ltd.", doc % 9973);
  std::snprintf(number, sizeof number, notes ? "CN/2023-24/%06d" : "INV/2023-24/%06d", doc);
  const double rate = i % 2 == 0 ? 18 : 12;
  const double tax = 1000.0 * (1 + i % 7);
  ExportLine l{{"gstin", T(gstin)},
               {"supp", T(supp)},
               {"supplier", T(supp)},
               {"invno", T(number)},
               {"type", T(notes ? "Credit Note" : "Regular")},
               {"date", D(2023, 4 + doc % 9, 1 + doc % 28)},
               {"value", N(tax * 2.3)},
               {"rev", T("N")},
               {"reverse", T("N")},
               {"gst", N(rate)},
               {"tax", N(tax)},
               {"taxable", N(tax)},
               {"igst", N(doc % 3 == 0 ? tax * rate / 100 : 0)},
               {"cgst", N(doc % 3 == 0 ? 0 : tax * rate / 200)},
               {"sgst", N(doc % 3 == 0 ? 0 : tax * rate / 200)},
               {"sta", T("Y")},
               {"status", T("Filed")},
               {"filedt", T("11-05-2023")},
               {"fperiod", T("042023")},
               {"state", T("27-Maharashtra")}};
  return l;
}

std::string plainName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.starts_with("to_") ? name.substr(3) : name;
}

// Writes what `line` gives a field of this name into one cell.
void writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const std::string& field,
               const ExportLine& line, lxw_format* date) {
  const std::string name = plainName(field);
  const auto it = line.find(name == "date2" ? "date" : name);
  if (it == line.end()) {
    worksheet_write_string(ws, r, c, name == "chk" ? "" : "1", nullptr);
  } else if (it->second.kind == hx::test::FixtureCell::Number) {
    worksheet_write_number(ws, r, c, it->second.number, nullptr);
  } else if (it->second.kind == hx::test::FixtureCell::Date) {
    const auto& d = it->second;
    lxw_datetime when{d.year, d.month, d.day, 0, 0, 0};
    worksheet_write_datetime(ws, r, c, &when, date);
  } else {
    worksheet_write_string(ws, r, c, it->second.text.c_str(), nullptr);
  }
}

bool hasExportLayout(const std::string& method) {
  for (const auto& l : hx::test::exportLayouts()) {
    if (l.method == method) return true;
  }
  return false;
}

// A workbook in a reader's own column layout, its data on the reader's GSTR-2B default sheet: a
// heading row, then `lines` lines, each column holding what its field names.
void writeLayout(const std::string& path, const ReaderDescriptor& reader, int lines) {
  std::vector<std::pair<lxw_col_t, std::string>> columns;  // sheet column, field name
  if (reader.route.route == hx::import::SheetRoute::Excel5) {
    for (const auto& p : reader.picks)
      columns.emplace_back(static_cast<lxw_col_t>(p.letter[0] - 'A'), std::string(p.name));
  } else {
    for (std::size_t f = 0; f < reader.rawFields.size(); ++f)
      columns.emplace_back(static_cast<lxw_col_t>(f), reader.rawFields[f].name);
  }
  lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  const int sheet = std::atoi(std::string(reader.route.defaultSheet2b).c_str());
  for (int s = 1; s < sheet; ++s) {
    const std::string name = "Sheet" + std::to_string(s);
    worksheet_write_string(workbook_add_worksheet(wb, name.c_str()), 0, 0, "x", nullptr);
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
  for (const auto& [c, name] : columns) worksheet_write_string(ws, 0, c, name.c_str(), nullptr);
  for (int i = 0; i < lines; ++i) {
    const ExportLine line = benchLine(i, false);
    for (const auto& [c, name] : columns)
      writeCell(ws, static_cast<lxw_row_t>(i + 1), c, name, line, date);
  }
  workbook_close(wb);
}

// One timed load: seconds, or a negative number when it did not load.
double timedLoad(const ReaderDescriptor& reader, const std::string& path, long long& rows) {
  hx::table::WorkingSet ws;
  hx::readers::ReaderPipeline pipeline(ws, reader, hx::import::Variant::Gstr2b);
  const auto start = std::chrono::steady_clock::now();
  const auto result = pipeline.load(path, reader.route.defaultSheet2b);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rows = ws.tableExists(reader.gridTable) ? ws.rowCount(reader.gridTable) : -1;
  return result.status == hx::import::LoadStatus::Loaded ? seconds : -1;
}

struct Entry {
  const ReaderDescriptor* reader;
  std::function<void(const std::string& path, int lines)> write;
};

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  std::vector<Entry> entries{{&hx::readers::gstr_2a(),
                              [](const std::string& p, int n) { hx::bench::writeStatement(p, n); }},
                             {&hx::readers::our_reco(), {}},
                             {&hx::readers::gstr_2a_crdr(), {}},
                             {&hx::readers::tallycrdr(), {}}};
  for (const ReaderDescriptor& r : hx::readers::invoicePortalReaders()) entries.push_back({&r, {}});
  for (const ReaderDescriptor& r : hx::readers::notePortalReaders()) entries.push_back({&r, {}});
  for (const ReaderDescriptor& r : hx::readers::booksReaders()) entries.push_back({&r, {}});

  const std::vector<std::string> only(argv + std::min(argc, 3), argv + argc);
  double portal = 0;
  int failed = 0;
  for (const Entry& e : entries) {
    const ReaderDescriptor& reader = *e.reader;
    const std::string method(reader.route.method);
    const bool wanted = only.empty() || std::find(only.begin(), only.end(), method) != only.end();
    if (portal != 0 && !wanted) continue;
    const auto path = (folder / ("bench_" + method + ".xlsx")).string();
    if (e.write) {
      e.write(path, lines);
    } else if (method == "tally") {
      hx::test::writeLargeTallyErp9(path, lines);
    } else if (hasExportLayout(method)) {
      const bool notes = method == "cleartax_crdr";
      hx::test::writeExportLines(path, hx::test::exportLayout(method), lines,
                                 [notes](int i) { return benchLine(i, notes); });
    } else {
      writeLayout(path, reader, lines);
    }
    long long rows = 0;
    double seconds = timedLoad(reader, path, rows);
    for (int run = 1; run < kRuns && seconds >= 0; ++run) {
      seconds = std::min(seconds, timedLoad(reader, path, rows));
    }
    std::filesystem::remove(path);
    if (portal == 0) portal = seconds;
    const double ratio = seconds / portal;
    std::printf("%-14s %d lines -> %7lld rows in %.3f s  %.2fx%s\n", method.c_str(), lines, rows,
                seconds, ratio,
                seconds < 0        ? "  (not loaded)"
                : ratio > kAllowed ? "  (slow)"
                                   : "");
    failed += seconds < 0 || ratio > kAllowed;
  }
  return failed == 0 ? 0 : 1;
}
