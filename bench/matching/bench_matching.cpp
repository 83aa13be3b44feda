// Times `reconci` and `recontally` on synthetic grid tables: n portal invoices of about 3,000
// suppliers against about n books rows, most matching, some differing, missing or duplicated.
// Usage: bench_matching [rows ...]   (default 10000 100000 1000000)
// With HX_TRACE set, every statement's time, virtual-machine steps and sorts go to stderr.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "workspace/invoice_matching.h"
#include "workspace/result_scope.h"
#include "workspace/working_tables.h"

namespace {

using hx::table::CellValue;
using hx::table::WorkingSet;

constexpr int kSuppliers = 3000;

std::string gstinOf(int supplier) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "27AB%06dC1Z%d", supplier, supplier % 10);
  return buf;
}

// A row of `table` by field name, in the order of its field list.
class RowBuilder {
 public:
  RowBuilder(const hx::table::WorkingSet& ws, const std::string& table)
      : fields_(ws.fields(table)) {}
  RowBuilder& set(const std::string& name, hx::table::CellValue v) {
    values_[name] = std::move(v);
    return *this;
  }
  std::vector<hx::table::CellValue> row() const {
    std::vector<hx::table::CellValue> out;
    for (const auto& f : fields_) {
      auto it = values_.find(f.name);
      out.push_back(it == values_.end() ? hx::table::CellValue{} : it->second);
    }
    return out;
  }

 private:
  std::vector<hx::table::Field> fields_;
  std::map<std::string, hx::table::CellValue> values_;
};

// Fills aTemp1 with n invoices and aTemp2 with their books rows: of every 100 invoices 85 match,
// 6 differ in an amount, 5 are missing from the books, 2 stand twice in the books, and 5 books
// rows have no portal invoice.
void fill(hx::table::WorkingSet& ws, int n) {
  ws.createTable(hx::workspace::kATemp1, hx::workspace::aTemp1Fields(hx::import::Variant::Gstr2b));
  ws.createTable(hx::workspace::kATemp2, hx::workspace::aTemp2Fields());
  RowBuilder p(ws, hx::workspace::kATemp1);
  RowBuilder b(ws, hx::workspace::kATemp2);
  hx::table::WorkingSet::Inserter portal(ws, hx::workspace::kATemp1);
  hx::table::WorkingSet::Inserter books(ws, hx::workspace::kATemp2);
  std::int64_t booksRecno = 0;
  auto addBooks = [&](const std::string& gstin, const std::string& invno, std::int64_t tax,
                      std::int64_t igst) {
    books.add(b.set("recno", ++booksRecno)
                  .set("to_dtype", std::string("Invoice"))
                  .set("to_gstin", gstin)
                  .set("to_supp", "Supplier " + gstin.substr(4, 6))
                  .set("to_invno", invno)
                  .set("to_date", std::string("01-04-2024"))
                  .set("to_tax", tax)
                  .set("to_igst", igst)
                  .set("to_bill1", invno.substr(4))
                  .row());
  };
  for (int i = 0; i < n; ++i) {
    const std::string gstin = gstinOf(i % kSuppliers);
    const std::string invno = "INV/" + std::to_string(100000 + i);
    const std::int64_t tax = 100000 + (i % 977) * 137;
    const std::int64_t igst = tax * 18 / 100;
    portal.add(p.set("recno", std::int64_t{i + 1})
                   .set("GSTIN", gstin)
                   .set("SUPP", "Supplier " + gstin.substr(4, 6))
                   .set("invno", invno)
                   .set("TYPE", std::string("R"))
                   .set("date", std::string("01-04-2024"))
                   .set("value", tax + igst)
                   .set("rev", std::string(i % 50 == 7 ? "Y" : "N"))
                   .set("gst", std::int64_t{1800})
                   .set("tax", tax)
                   .set("igst", igst)
                   .set("sta", std::string("Y"))
                   .set("com", std::string())
                   .set("bill1", invno.substr(4))
                   .row());
    const int kind = i % 100;
    if (kind < 85) {
      addBooks(gstin, invno, tax, igst);
    } else if (kind < 91) {
      addBooks(gstin, invno, tax + 5000, igst);
    } else if (kind < 93) {
      addBooks(gstin, invno, tax, igst);
      addBooks(gstin, invno, tax, igst);
    } else if (kind < 98) {
      addBooks(gstin, "BK/" + std::to_string(900000 + i), tax, igst);
    }
  }
  books.finish();  // inserters are nested savepoints: the inner one finishes first
  portal.finish();
}

int traceStatement(unsigned, void*, void* stmt, void* ns) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
  const int steps =
      sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_VM_STEP, 0);
  const int sorts =
      sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_SORT, 0);
  std::fprintf(stderr, "%8.1f ms %10d steps %d sorts  %.70s\n",
               *static_cast<sqlite3_int64*>(ns) / 1e6, steps, sorts, sql);
  return 0;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  std::printf("%9s %9s %9s %9s %11s %9s %9s\n", "portal", "books", "reconci", "again", "recontally",
              "scope", "results");
  for (int n : sizes) {
    hx::table::WorkingSet ws;
    fill(ws, n);
    if (std::getenv("HX_TRACE")) {
      sqlite3_trace_v2(ws.handle(), SQLITE_TRACE_PROFILE, traceStatement, nullptr);
    }
    hx::workspace::MatchOptions options;
    options.tolerance = hx::table::Money::fromRupees(1);
    const auto booksRows = ws.rowCount(hx::workspace::kATemp2);
    auto timed = [](auto&& run) {
      const auto start = std::chrono::steady_clock::now();
      run();
      return seconds(std::chrono::steady_clock::now() - start);
    };
    const double first =
        timed([&] { hx::workspace::reconci(ws, options, hx::import::Variant::Gstr2b); });
    // Later runs in the same window find the books index made by the first one.
    double again = 1e9;
    for (int i = 0; i < 3; ++i) {
      again = std::min(
          again, timed([&] { hx::workspace::reconci(ws, options, hx::import::Variant::Gstr2b); }));
    }
    const double tally =
        timed([&] { hx::workspace::recontally(ws, options, hx::import::Variant::Gstr2b); });
    const double scope = timed([&] { hx::workspace::searchResults(ws, "matched"); });
    std::printf("%9d %9lld %8.3fs %8.3fs %10.3fs %8.3fs %9lld\n", n,
                static_cast<long long>(booksRows), first, again, tally, scope,
                static_cast<long long>(ws.rowCount("recon")));
    std::fflush(stdout);
  }
  return 0;
}
