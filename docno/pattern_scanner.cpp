/*
 * Turns an ordered pattern list into a table of states, so that a text is searched for all
 * patterns with one table step per byte. The constructor numbers the distinct bytes first, because
 * their count fixes the row width of next_; then it builds the trie and fills in the failure
 * transitions. After that nothing changes, and firstOccurring only reads the tables.
 */
#include "docno/pattern_scanner.h"

#include <algorithm>
#include <deque>

namespace hx::docno {

PatternScanner::PatternScanner(const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns) {
    for (unsigned char c : p) {
      if (charClass_[c] == 0) charClass_[c] = static_cast<std::uint8_t>(classes_++);
    }
  }
  buildTrie(patterns);
  buildLinks();
}

int PatternScanner::addState() {
  next_.resize(next_.size() + static_cast<std::size_t>(classes_), -1);
  placesAt_.emplace_back();
  return static_cast<int>(placesAt_.size()) - 1;
}

void PatternScanner::buildTrie(const std::vector<std::string>& patterns) {
  addState();
  for (std::size_t place = 0; place < patterns.size(); ++place) {
    int state = 0;
    for (unsigned char c : patterns[place]) {
      std::size_t slot = static_cast<std::size_t>(state * classes_ + charClass_[c]);
      if (next_[slot] < 0) {
        // addState grows next_ and may move it, so the slot is kept as an index and not as a
        // reference.
        int fresh = addState();
        next_[slot] = fresh;
      }
      state = next_[slot];
    }
    // Equal patterns end at the same state, which then holds both places.
    placesAt_[static_cast<std::size_t>(state)].push_back(static_cast<std::uint32_t>(place));
  }
}

// Breadth-first: each state's failure target is complete before its children, so the full
// transition table and the inherited places can be filled in one sweep.
void PatternScanner::buildLinks() {
  std::vector<int> fail(placesAt_.size(), 0);
  std::deque<int> queue;
  for (int c = 0; c < classes_; ++c) {
    int& to = next_[static_cast<std::size_t>(c)];
    if (to < 0) {
      to = 0;
    } else {
      queue.push_back(to);
    }
  }
  next_[0] = 0;  // bytes no pattern holds lead back to the root
  while (!queue.empty()) {
    int state = queue.front();
    queue.pop_front();
    const auto& inherited = placesAt_[static_cast<std::size_t>(fail[state])];
    auto& own = placesAt_[static_cast<std::size_t>(state)];
    own.insert(own.end(), inherited.begin(), inherited.end());
    for (int c = 0; c < classes_; ++c) {
      std::size_t slot = static_cast<std::size_t>(state * classes_ + c);
      int fallback = next_[static_cast<std::size_t>(fail[state] * classes_ + c)];
      if (c == 0) {
        next_[slot] = 0;
      } else if (next_[slot] < 0) {
        next_[slot] = fallback;
      } else {
        // With patterns "ab" and "bc", the state for "ab" falls back to the one for "b", so "abc"
        // still finds "bc".
        fail[next_[slot]] = fallback;
        queue.push_back(next_[slot]);
      }
    }
  }
  outBegin_.reserve(placesAt_.size() + 1);
  for (auto& places : placesAt_) {
    std::sort(places.begin(), places.end());
    outBegin_.push_back(static_cast<std::uint32_t>(out_.size()));
    out_.insert(out_.end(), places.begin(), places.end());
  }
  outBegin_.push_back(static_cast<std::uint32_t>(out_.size()));
  placesAt_.clear();
  placesAt_.shrink_to_fit();
}

std::size_t PatternScanner::firstOccurring(std::string_view text, std::size_t from) const {
  std::size_t best = npos;
  std::size_t state = 0;
  // The scan runs to the end, since a lower place may turn up later: for the list "ab", "a" and
  // the text "ab", best is 1 after the first byte and 0 after the second.
  for (unsigned char c : text) {
    state =
        static_cast<std::size_t>(next_[state * static_cast<std::size_t>(classes_) + charClass_[c]]);
    std::uint32_t begin = outBegin_[state];
    std::uint32_t end = outBegin_[state + 1];
    if (begin == end) continue;
    auto it = std::lower_bound(out_.begin() + begin, out_.begin() + end, from);
    if (it != out_.begin() + end && *it < best) best = *it;
  }
  return best;
}

}  // namespace hx::docno
