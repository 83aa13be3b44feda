// Times the sheet layer on a synthetic GSTR-2B workbook with N B2B invoice rows.
//   sheet_bench write N built.xlsx portal.xlsx   writes N rows with the sheet builder (timed) and
//                                                 the same rows as the portal does (shared strings)
//   sheet_bench read file.xlsx                   reads sheet 4 to display texts, inflates its XML
//                                                 only, and parses that XML with expat, pugixml
//                                                 (row chunks) and our scanner
//   sheet_bench texts file.xlsx                  only reads sheet 4 to display texts
// This machine is shared, so each reading figure is the best of three runs.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/sheet/parser_timings.h"
#include "bench/sheet/synthetic_b2b.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xlsx_layout.h"
#include "common/sheet/zip_package.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

long maxRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

template <typename F>
double bestOfThree(F f) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, f());
  return best;
}

double inflateOnly(const std::string& path, std::string* keep) {
  const auto start = Clock::now();
  hx::sheet::ZipPackage package(path);
  const std::string part = hx::sheet::readXlsxLayout(package, path).sheets.at(3).part;
  auto entry = package.open(part, hx::sheet::limits::kMaxPartBytes);
  std::string buf(1 << 20, '\0');
  for (std::size_t n; (n = entry->read(buf.data(), buf.size())) > 0;) {
    if (keep) keep->append(buf.data(), n);
  }
  return since(start);
}

double readDisplayTexts(const std::string& path, long* rows) {
  const auto start = Clock::now();
  auto book = hx::sheet::Workbook::open(path);
  std::size_t chars = 0;
  *rows = 0;
  book->readRows(4, [&](const hx::sheet::SheetRow& row) {
    for (const auto& cell : row.cells) chars += hx::sheet::displayText(cell).size();
    ++*rows;
    return true;
  });
  return since(start);
}

void printParse(const char* name, hx::bench::ParseResult (*parse)(const std::string&),
                const std::string& xml) {
  hx::bench::ParseResult r;
  const double s = bestOfThree([&] {
    r = parse(xml);
    return r.seconds;
  });
  std::printf("  parse only, %-22s %.3f s (%lld elements)\n", name, s,
              static_cast<long long>(r.elements));
}

int write(int invoices, const std::string& built, const std::string& portal) {
  const auto start = Clock::now();
  hx::xlsx::WorkbookWriter book;
  hx::bench::buildGstr2bWorkbook(book, invoices);
  const double building = since(start);
  book.save(built);
  std::printf("write %d rows via sheet builder:  %.3f s (collecting %.3f s), max RSS %ld MB\n",
              invoices, since(start), building, maxRssMb());
  hx::bench::writePortalLikeWorkbook(portal, invoices);
  return 0;
}

int read(const std::string& path) {
  long rows = 0;
  const double readTime = bestOfThree([&] { return readDisplayTexts(path, &rows); });
  const long rss = maxRssMb();
  std::string xml;
  inflateOnly(path, &xml);
  const double inflate = bestOfThree([&] { return inflateOnly(path, nullptr); });
  std::printf("%s: %.1f MB of sheet XML\n", path.c_str(), static_cast<double>(xml.size()) / 1e6);
  std::printf("  read to display texts:            %.3f s (%ld rows), max RSS %ld MB\n", readTime,
              rows, rss);
  std::printf("  inflate only:                     %.3f s (read = %.2fx inflate)\n", inflate,
              readTime / inflate);
  printParse("expat:", hx::bench::parseWithExpat, xml);
  printParse("pugixml row chunks:", hx::bench::parseWithPugixmlChunks, xml);
  printParse("hx scanner:", hx::bench::parseWithScanner, xml);
  return 0;
}

int texts(const std::string& path) {
  long rows = 0;
  const double readTime = bestOfThree([&] { return readDisplayTexts(path, &rows); });
  std::printf("  read to display texts:            %.3f s (%ld rows), max RSS %ld MB\n", readTime,
              rows, maxRssMb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 5) return write(std::stoi(argv[2]), argv[3], argv[4]);
  if (mode == "read" && argc == 3) return read(argv[2]);
  if (mode == "texts" && argc == 3) return texts(argv[2]);
  std::fprintf(stderr,
               "usage: sheet_bench write N built.xlsx portal.xlsx | read|texts file.xlsx\n");
  return 2;
}
