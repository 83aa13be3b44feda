#pragma once
// A worksheet part of a new workbook, in two pieces: the head (views, panes, column widths),
// made when the workbook is saved, and the body (rows, merges, margins), written on a thread of
// its own from the blocks of complete rows handed to it while the sheet is still being built, and
// deflated as it goes into a temporary file. Only a few blocks wait at a time, so a long sheet is
// never whole in memory, as XML, cells or deflated bytes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "common/threads/batch_queue.h"
#include "common/xlsx/sheet_builder.h"
#include "common/xlsx/zip_stream.h"

namespace hx::xlsx {

// The part's XML up to its rows, with the tab selected when `active`.
std::string sheetHead(const SheetBuilder& sheet, bool active);

class SheetBodyWriter {
 public:
  explicit SheetBodyWriter(DeflateWorkers& workers);
  ~SheetBodyWriter();  // drops what is not yet written and waits for the thread
  SheetBodyWriter(const SheetBodyWriter&) = delete;
  SheetBodyWriter& operator=(const SheetBodyWriter&) = delete;

  // Rows to write next; `xf` maps the sheet's style ids to the workbook's cell formats. Waits
  // while a few blocks wait; throws what failed in the writing.
  void add(RowBlock rows, std::vector<int> xf);
  // The last rows; the merges end the body.
  void finish(RowBlock rows, std::vector<int> xf, std::vector<CellRange> merges);

  // Rows written so far (rows without cells counted).
  std::int64_t rowsWritten() const { return rows_.load(std::memory_order_relaxed); }
  bool waitFor(std::chrono::milliseconds time) const;
  // Waits for the deflated body; throws what failed in the writing.
  const DeflatedEntry& body() const { return body_.get(); }

 private:
  struct Block {
    RowBlock rows{};
    std::vector<int> xf{};
    bool last = false;
    std::vector<CellRange> merges{};
  };
  DeflatedEntry write(DeflateWorkers& workers);
  void hand(Block block);

  threads::BatchQueue<Block> queue_;
  std::atomic<std::int64_t> rows_{0};
  std::shared_future<DeflatedEntry> body_;
};

}  // namespace hx::xlsx
