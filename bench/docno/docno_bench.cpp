// Times the match key over a million realistic document numbers with each removal list, checks a
// sample against the plain list-order pipeline, and times the table members on 100,000 rows.
//   docno_bench [count]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "docno/match_key.h"
#include "docno/normaliser.h"

namespace {

using hx::docno::List;
using Clock = std::chrono::steady_clock;

// The number in brackets is only part of the printed label; nothing is computed from it.
struct ListName {
  List list;
  const char* name;
};
constexpr ListName kLists[] = {{List::InvoiceBooks, "invoice books (415)"},
                               {List::InvoicePortal, "invoice portal (413)"},
                               {List::InvoiceChange, "invoice change (413)"},
                               {List::Note, "note (374)"},
                               {List::Merge, "merge (68)"}};

// Document numbers in the shapes suppliers and books write them.
class Numbers {
 public:
  // A fixed seed repeats the same sequence on each run with the same standard library, so timings
  // of separate runs cover the same input.
  explicit Numbers(unsigned seed) : rng_(seed) {}

  // Draws a year, a serial and a shape, in that order. Shapes that call padded draw a second
  // serial and leave n unused. With y = 2023, y4 is "2023" and z2 is "24", so case 0 with a drawn
  // 417 gives "INV/2023-24/000417".
  std::string next() {
    const int y = pick(2017, 2029);
    const std::string y4 = std::to_string(y), z4 = std::to_string(y + 1);
    const std::string y2 = y4.substr(2), z2 = z4.substr(2);
    const std::string n = std::to_string(pick(1, 99999));
    switch (pick(0, 15)) {
      case 0:
        return "INV/" + y4 + "-" + z2 + "/" + padded(6);
      case 1:
        return "GST-" + n;
      case 2:
        return "FY" + y4 + "-" + z2 + "/" + n;
      case 3:
        return n;
      case 4:
        return "B2B-" + n;
      case 5:
        return "CN/" + y2 + "-" + z2 + "/" + padded(4);
      case 6:
        return "TI/" + y4 + "-" + z2 + "/" + n;
      case 7:
        return "SI-" + padded(5);
      case 8:
        return y4 + "-" + z2 + "/" + n;
      case 9:
        return "KOL/" + n + "/" + y2 + "-" + z2;
      case 10:
        return "MH" + y4 + z2 + padded(7);
      case 11:
        return n + "/" + y4 + "-" + z2;
      case 12:
        return "INV " + n;
      case 13:
        return "GST/" + y2 + z2 + "/" + padded(3);
      case 14:
        return "FY" + y4 + "/" + z4 + "\\" + n;
      default:
        return "A/B2B/" + y4 + "-" + z2 + "/" + n;
    }
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // The width is a minimum: with padded(3), 7 becomes "007" while 41205 stays whole. Comparing
  // before subtracting keeps the unsigned difference from wrapping round.
  std::string padded(int width) {
    std::string s = std::to_string(pick(1, 99999));
    return std::string(static_cast<std::size_t>(width) > s.size() ? width - s.size() : 0, '0') + s;
  }
  std::mt19937 rng_;
};

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void timeKeys(const std::vector<std::string>& numbers) {
  // The plain pipeline runs on at most 20,000 numbers. Both times are scaled to a million, so the
  // columns compare although the counts differ: 0.04 s over 20,000 prints as 2.000.
  const std::size_t sample = std::min<std::size_t>(numbers.size(), 20000);
  std::printf("%-22s %12s %16s %12s\n", "list", "s/million", "plain s/million", "mismatches");
  for (const ListName& l : kLists) {
    // Untimed, so whatever key may set up on its first call for a list stays out of the figures.
    hx::docno::key("warm-up", l.list);
    // Adding up the key lengths and printing a digit of the sum keeps the compiler from dropping
    // the timed calls as unused.
    std::size_t sink = 0;
    auto start = Clock::now();
    for (const std::string& n : numbers) sink += hx::docno::key(n, l.list).size();
    const double fast = seconds(start) * 1e6 / static_cast<double>(numbers.size());

    std::size_t mismatches = 0;
    start = Clock::now();
    for (std::size_t i = 0; i < sample; ++i) sink += hx::docno::plainKey(numbers[i], l.list).size();
    const double plain = seconds(start) * 1e6 / static_cast<double>(sample);
    // Compares outside both timed loops. A difference is only counted and shown in the table; it
    // does not stop the run.
    for (std::size_t i = 0; i < sample; ++i) {
      if (hx::docno::key(numbers[i], l.list) != hx::docno::plainKey(numbers[i], l.list)) {
        ++mismatches;
      }
    }
    std::printf("%-22s %12.3f %16.3f %12zu   (%zu)\n", l.name, fast, plain, mismatches, sink % 10);
  }
}

// Both columns start with the same number. The two passes share one table, so their order matters:
// the note pass works on what the invoice pass left there.
void timeTable(std::size_t rows) {
  hx::table::WorkingSet ws;
  ws.createTable("our_reco",
                 {hx::table::Field::text("to_invno", 25), hx::table::Field::text("to_bill1", 25)});
  Numbers gen(11u);
  {
    // The inserter is finished and destroyed before the clock starts, so filling the table is not
    // timed.
    hx::table::WorkingSet::Inserter ins(ws, "our_reco");
    for (std::size_t i = 0; i < rows; ++i) {
      std::string n = gen.next();
      ins.add({n, n});
    }
    ins.finish();
  }
  auto start = Clock::now();
  hx::docno::invoice::changebill(ws, "our_reco");
  std::printf("invoice changebill over %zu rows of our_reco: %.3f s\n", rows, seconds(start));
  start = Clock::now();
  hx::docno::note::changebill(ws, "our_reco");
  std::printf("note changebill over the finished keys:     %.3f s\n", seconds(start));
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  Numbers gen(20240401u);
  std::vector<std::string> numbers;
  numbers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) numbers.push_back(gen.next());
  std::printf("%zu numbers, e.g. %s  %s  %s  %s\n", count, numbers[0].c_str(), numbers[1].c_str(),
              numbers[2].c_str(), numbers[3].c_str());
  timeKeys(numbers);
  // The row count here is fixed; the command-line count affects the key timing only.
  timeTable(100000);
  return 0;
}
