#pragma once
// A multi-pattern search over a fixed, ordered pattern list (an Aho-Corasick automaton): one scan
// of a text tells the lowest place at or after a given one whose pattern occurs in it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hx::docno {

class PatternScanner {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  explicit PatternScanner(const std::vector<std::string>& patterns);

  // The lowest place (0-based) >= `from` whose pattern occurs in `text`, or npos.
  std::size_t firstOccurring(std::string_view text, std::size_t from) const;

 private:
  int addState();
  void buildTrie(const std::vector<std::string>& patterns);
  void buildLinks();

  std::array<std::uint8_t, 256> charClass_{};  // 0 for every byte no pattern holds
  int classes_ = 1;
  std::vector<std::int32_t> next_;                    // state * classes_ + class -> state
  std::vector<std::vector<std::uint32_t>> placesAt_;  // while building: places ending per state
  std::vector<std::uint32_t> outBegin_;               // state -> first index into out_
  std::vector<std::uint32_t> out_;  // places ending at each state, ascending per state
};

}  // namespace hx::docno
