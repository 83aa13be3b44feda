// Times the note matching on synthetic grid tables: N portal and N books notes, most of them
// paired, some differing, some on one side only. Usage: bench_note_matching [N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workspace/note_matching.h"
#include "workspace/note_tables.h"

namespace {
// Yields 997 different GSTINs, so with the default size about a hundred notes fall to each of
// them.
std::string gstinOf(long i) { return "27AAACR" + std::to_string(1000 + i % 997) + "K1Z7"; }
}  // namespace

int main(int argc, char** argv) {
  using namespace hx;
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  hx::table::WorkingSet ws;
  ws.createTable(hx::workspace::kATemp1, hx::workspace::noteATemp1Fields());
  ws.createTable(hx::workspace::kATemp2, hx::workspace::noteATemp2Fields());
  // Inserters nest as savepoints, so each table is filled in its own pass.
  {
    hx::table::WorkingSet::Inserter p(ws, hx::workspace::kATemp1);
    for (long i = 0; i < n; ++i) {
      // Taxable values start at 100 rupees and rise by one paisa per note, so no two portal notes
      // have the same one; note 25 has 100.25.
      const hx::table::Money taxable = hx::table::Money::fromPaise(10000 + i);
      // Values are given by position, so their order has to follow noteATemp1Fields, as the books
      // rows below follow noteATemp2Fields. The last value in both is the note's key.
      p.add({std::int64_t{i + 1}, gstinOf(i), std::string("Supplier"), "CN-" + std::to_string(i),
             std::string("C"), std::string("01-05-2021"), taxable, std::string("18"), taxable,
             hx::table::Money(), taxable, taxable, hx::table::Money(), std::string("Y"),
             std::monostate{}, std::to_string(i)});
    }
    p.finish();
  }
  {
    hx::table::WorkingSet::Inserter b(ws, hx::workspace::kATemp2);
    for (long i = 0; i < n; ++i) {
      const hx::table::Money taxable = hx::table::Money::fromPaise(10000 + i);
      // Every tenth books note gets a key such as x9, which equals no portal key because those are
      // digits only.
      const std::string key = i % 10 == 9 ? "x" + std::to_string(i) : std::to_string(i);
      // Every seventh note is 3 rupees higher in the books. Note 49 has both changes, so of 70
      // notes in a row 54 are left with equal key and amount.
      const hx::table::Money bookTaxable =
          i % 7 == 0 ? taxable + hx::table::Money::fromRupees(3) : taxable;
      b.add({std::int64_t{i + 1}, gstinOf(i), std::string("Supplier"), "CN-" + std::to_string(i),
             std::string(), std::string("01-05-2021"), hx::table::Money(), std::string(),
             hx::table::Money(), bookTaxable, hx::table::Money(), taxable, taxable,
             hx::table::Money(), std::string(), std::string("Credit Note"), false, key});
    }
    b.finish();
  }
  // Filling the tables is finished by now, so the figure covers the matching alone.
  const auto start = std::chrono::steady_clock::now();
  hx::workspace::recontally(ws, {0, hx::table::Money()});
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("note matching: %ld portal x %ld books notes -> %lld result rows in %lld ms\n", n, n,
              static_cast<long long>(ws.rowCount(hx::workspace::kRecon3)),
              static_cast<long long>(ms));
  return 0;
}
