// The fast path skips the places whose pattern cannot occur; it must give the plain list-order
// pipeline's key for every number, joins and repeats included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "docno/match_key.h"

namespace hx::docno {
namespace {

constexpr List kLists[] = {List::InvoiceBooks, List::InvoicePortal, List::InvoiceChange, List::Note,
                           List::Merge};

// Numbers glued from whole patterns, pieces of patterns and filler, so that removals cut
// inside one another and close up into later patterns.
class NumberMaker {
 public:
  explicit NumberMaker(List list, unsigned seed) : patterns_(removalList(list)), rng_(seed) {}

  std::string next() {
    std::string out;
    const int parts = pick(1, 6);
    for (int i = 0; i < parts; ++i) out += part();
    return out;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  const std::string& pattern() {
    return patterns_[static_cast<std::size_t>(pick(0, static_cast<int>(patterns_.size()) - 1))];
  }

  std::string part() {
    static const std::vector<std::string> filler = {
        "INV", "CN", "DN",  "GST", "FY",       "B2B", "B",  "2",  "F",    "Y",
        "/",   "-",  "\\",  " ",   "+",        ".",   ",",  "~",  "0",    "00",
        "15",  "7",  "b2b", "fy",  "\xc2\xa0", "\t",  "17", "18", "2017", "30"};
    switch (pick(0, 4)) {
      case 0:
        return pattern();
      case 1: {
        // One pattern split open around another: cutting the inner one closes up the outer one.
        std::string outer = pattern();
        outer.insert(static_cast<std::size_t>(pick(1, static_cast<int>(outer.size()) - 1)),
                     pattern());
        return outer;
      }
      case 2:
      case 3: {
        const std::string& p = pattern();
        const int from = pick(0, static_cast<int>(p.size()) - 1);
        const int len = pick(1, static_cast<int>(p.size()) - from);
        return p.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(len));
      }
      default:
        return filler[static_cast<std::size_t>(pick(0, static_cast<int>(filler.size()) - 1))];
    }
  }

  const std::vector<std::string>& patterns_;
  std::mt19937 rng_;
};

TEST(FastPath, RandomNumbersFromTheListsOwnPiecesKeyAsThePlainPipeline) {
  for (List list : kLists) {
    NumberMaker maker(list, 20240401u + static_cast<unsigned>(list));
    for (int i = 0; i < 20000; ++i) {
      const std::string number = maker.next();
      ASSERT_EQ(key(number, list), plainKey(number, list))
          << "number \"" << number << "\" under list " << static_cast<int>(list);
    }
  }
}

TEST(FastPath, NumbersBuiltForOneListKeyAlikeUnderTheOthers) {
  NumberMaker maker(List::InvoiceBooks, 7u);
  for (int i = 0; i < 5000; ++i) {
    const std::string number = maker.next();
    for (List list : kLists) {
      ASSERT_EQ(key(number, list), plainKey(number, list))
          << "number \"" << number << "\" under list " << static_cast<int>(list);
    }
  }
}

}  // namespace
}  // namespace hx::docno
