#include "merge/note_month_reads.h"

#include <algorithm>
#include <chrono>

namespace hx::merge {

NoteMonthReads::NoteMonthReads(const MergeLayout& layout, std::filesystem::path workingFolder,
                               std::string gstin)
    : layout_(layout), workingFolder_(std::move(workingFolder)), gstin_(std::move(gstin)) {}

void NoteMonthReads::add(const std::string& key, const std::filesystem::path& workbook) {
  months_.push_back({key, workbook, {}});
  startAhead();
}

void NoteMonthReads::startAhead() {
  const std::size_t ahead = std::min(kAhead, months_.size());
  for (std::size_t i = 0; i < ahead; ++i) {
    Month& m = months_[i];
    if (m.ready.valid()) continue;
    m.ready = std::async(std::launch::async, prepareNoteMonth, std::cref(layout_), m.workbook,
                         workingFolder_, gstin_, m.key);
  }
}

PreparedNoteMonth NoteMonthReads::take(const std::function<void()>& waiting) {
  std::future<PreparedNoteMonth> ready = std::move(months_.front().ready);
  months_.pop_front();
  startAhead();
  while (ready.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (waiting) waiting();
  return ready.get();
}

}  // namespace hx::merge
