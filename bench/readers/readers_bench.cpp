// Writes, for each reader of GST-software exports, an export of its layout holding 100,000 lines
// (invoices or notes on one to three rate lines) and times the reader on it: read, clean, group,
// key, grid table.
//   readers_bench [lines] [folder]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/table/working_set.h"
#include "readers/portal_readers.h"
#include "tests/readers/export_fixtures.h"

namespace {

using hx::test::D;
using hx::test::ExportLine;
using hx::test::N;
using hx::test::T;

// Line `i`: invoice i / 2 on one or two rate lines, amounts as the exports write them.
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

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const hx::readers::ReaderDescriptor* readers[] = {
      &hx::readers::portalReader("computax"),     &hx::readers::portalReader("file1"),
      &hx::readers::portalReader("cleartax"),     &hx::readers::portalReader("compuoffice"),
      &hx::readers::portalReader("compugst"),     &hx::readers::portalReader("gstzen"),
      &hx::readers::portalReader("computax2b"),   &hx::readers::portalReader("smartgst2b"),
      &hx::readers::portalReader("cleartax_crdr")};
  int slow = 0;
  for (const auto* reader : readers) {
    const std::string method(reader->route.method);
    const bool notes = method == "cleartax_crdr";
    const auto path = (folder / ("bench_" + method + ".xlsx")).string();
    hx::test::writeExportLines(path, hx::test::exportLayout(method), lines,
                               [notes](int i) { return benchLine(i, notes); });
    hx::table::WorkingSet ws;
    hx::readers::ReaderPipeline pipeline(ws, *reader, hx::import::Variant::Gstr2b);
    const auto start = std::chrono::steady_clock::now();
    const auto result = pipeline.load(path, reader->route.defaultSheet2b);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-14s %d lines -> %lld rows in %.3f s%s\n", method.c_str(), lines,
                static_cast<long long>(ws.tableExists("aTemp1") ? ws.rowCount("aTemp1") : -1),
                seconds, result.status == hx::import::LoadStatus::Loaded ? "" : " (not loaded)");
    slow += seconds >= 1.5 || result.status != hx::import::LoadStatus::Loaded;
    std::filesystem::remove(path);
  }
  return slow == 0 ? 0 : 1;
}
