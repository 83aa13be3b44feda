#pragma once
// One memory budget for reading a workbook: what the reader holds at a time (the string table,
// rows waiting for it, styles, cells, a BIFF stream) is counted against it, so a small hostile
// file is refused with a message instead of taking gigabytes. Shared with the string-table worker.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/sheet_limits.h"

namespace hx::sheet {

class ReadBudget {
 public:
  explicit ReadBudget(std::string workbook, std::int64_t limit = limits::kMaxHeldBytes)
      : workbook_(std::move(workbook)), limit_(limit) {}
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  // Counts `bytes` as held; throws SheetError naming the workbook and `part` past the limit.
  void take(std::int64_t bytes, std::string_view part);
  void give(std::int64_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }
  // Throws as take() would if `more` bytes were held on top of what is.
  void check(std::int64_t more, std::string_view part) const;
  std::int64_t held() const { return held_.load(std::memory_order_relaxed); }
  const std::string& workbook() const { return workbook_; }

 private:
  [[noreturn]] void refuse(std::string_view part) const;

  std::string workbook_;
  std::int64_t limit_;
  std::atomic<std::int64_t> held_{0};
};

// Makes room for one more element of `v`, counting its new block, and while the elements move
// the old one as well, so a growing table never holds more than the budget says.
template <typename T>
void growFor(std::vector<T>& v, ReadBudget& budget, std::string_view part) {
  if (v.size() < v.capacity()) return;
  const std::size_t old = v.capacity();
  const std::size_t next = old < 16 ? 16 : old * 2;
  budget.take(static_cast<std::int64_t>(next * sizeof(T)), part);
  v.reserve(next);
  budget.give(static_cast<std::int64_t>(old * sizeof(T)));
}

// Bytes a string holds on the heap besides itself.
inline std::int64_t heapBytes(const std::string& s) {
  return s.capacity() > 15 ? static_cast<std::int64_t>(s.capacity()) + 1 : 0;
}

}  // namespace hx::sheet
