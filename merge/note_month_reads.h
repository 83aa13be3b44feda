#pragma once
// The months of a note merge, made ready (read, folded, their Month tables written beside their
// places) on workers a few months ahead of the one being stored, so that storing one month
// overlaps reading the next. Months are taken in the order they were added.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "merge/layout.h"
#include "merge/note_merge.h"

namespace hx::merge {

class NoteMonthReads {
 public:
  NoteMonthReads(const MergeLayout& layout, std::filesystem::path workingFolder, std::string gstin);
  // Destroying waits for the months still being made ready and drops their written tables.
  NoteMonthReads(const NoteMonthReads&) = delete;
  NoteMonthReads& operator=(const NoteMonthReads&) = delete;

  // Queues the month of `key`, to be read from `workbook`.
  void add(const std::string& key, const std::filesystem::path& workbook);
  // The next queued month (only while not empty()), once ready; `waiting` is called now and then
  // meanwhile.
  PreparedNoteMonth take(const std::function<void()>& waiting = {});
  bool empty() const { return months_.empty(); }

  // Months made ready at once: the one to be stored next and those after it.
  static constexpr std::size_t kAhead = 3;

 private:
  struct Month {
    std::string key;
    std::filesystem::path workbook;
    std::future<PreparedNoteMonth> ready;  // valid once started
  };
  void startAhead();

  const MergeLayout& layout_;
  std::filesystem::path workingFolder_;
  std::string gstin_;
  std::deque<Month> months_;
};

}  // namespace hx::merge
