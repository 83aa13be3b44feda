#include "common/import/sheet_text_stream.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace hx::import {
namespace {

constexpr std::size_t kBatchRows = 2048;
constexpr std::size_t kQueuedBatches = 8;  // bounds the memory held between the two threads

// The hand-over between the reading thread and the caller's thread.
class RowQueue {
 public:
  // Reader side: waits while the queue is full; false once the taker has stopped.
  bool put(std::vector<TextRow>&& batch) {
    std::unique_lock lock(mutex_);
    spaceFree_.wait(lock, [&] { return stopped_ || batches_.size() < kQueuedBatches; });
    if (stopped_) return false;
    batches_.push_back(std::move(batch));
    rowsReady_.notify_one();
    return true;
  }
  void finish(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
    rowsReady_.notify_one();
  }
  // Taker side: the next batch, or false when the reader has finished and all is taken.
  bool take(std::vector<TextRow>& batch) {
    std::unique_lock lock(mutex_);
    rowsReady_.wait(lock, [&] { return finished_ || !batches_.empty(); });
    if (batches_.empty()) {
      if (error_) std::rethrow_exception(error_);
      return false;
    }
    batch = std::move(batches_.front());
    batches_.pop_front();
    spaceFree_.notify_one();
    return true;
  }
  // Taker side: no more batches wanted; the reader stops at its next row.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    spaceFree_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable rowsReady_;
  std::condition_variable spaceFree_;
  std::deque<std::vector<TextRow>> batches_;
  bool finished_ = false;
  bool stopped_ = false;
  std::exception_ptr error_;
};

void readOnWorker(sheet::Workbook& book, int sheet, const ColumnFormats& formats,
                  std::size_t columns, const RowPrepare& prepare, RowQueue& queue,
                  std::atomic<std::int64_t>& done, std::atomic<std::int64_t>& total) {
  const bool date1904 = book.date1904();
  std::vector<TextRow> batch;
  batch.reserve(kBatchRows);
  try {
    bool open = true;
    book.readRows(
        sheet,
        [&](const sheet::SheetRow& row) {
          TextRow& out = batch.emplace_back();
          out.number = row.number;
          const std::size_t used = std::min(row.cells.size(), columns);
          out.texts.reserve(used);
          for (std::size_t c = 0; c < used; ++c) {
            out.texts.push_back(
                displayText(row.cells[c], formats.at(static_cast<int>(c), row.number), date1904));
          }
          if (prepare) prepare(out);
          if (batch.size() == kBatchRows) {
            open = queue.put(std::move(batch));
            batch.clear();
            batch.reserve(kBatchRows);
          }
          return open;
        },
        [&](std::int64_t d, std::int64_t t) {
          done = d;
          total = t;
        });
    if (open && !batch.empty()) queue.put(std::move(batch));
    queue.finish(nullptr);
  } catch (...) {
    queue.finish(std::current_exception());
  }
}

}  // namespace

void streamTextRows(sheet::Workbook& book, int sheet, const ColumnFormats& formats,
                    std::size_t columns, const RowPrepare& prepare,
                    const std::function<void(TextRow&)>& onRow, const ui::ProgressFn& progress) {
  RowQueue queue;
  std::atomic<std::int64_t> done{0};
  std::atomic<std::int64_t> total{0};
  std::thread reader(
      [&] { readOnWorker(book, sheet, formats, columns, prepare, queue, done, total); });
  try {
    std::vector<TextRow> batch;
    while (queue.take(batch)) {
      for (TextRow& row : batch) onRow(row);
      if (progress) progress(done, total);
    }
  } catch (...) {
    queue.stop();
    reader.join();
    throw;
  }
  reader.join();
}

}  // namespace hx::import
