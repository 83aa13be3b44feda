/*
 * Splits the work on a sheet between two threads joined by a bounded queue of row batches.
 * streamTextRows starts readOnWorker, which turns cells into texts, runs the preparing step on
 * them and queues the batches, while the calling thread empties the queue in order. Progress
 * counts travel beside the queue as atomics. Either side can end the other: a stopped queue makes
 * the reader give up, and a failing reader passes its exception through the queue.
 */
#include "common/import/sheet_text_stream.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "common/threads/batch_queue.h"

namespace hx::import {
namespace {

constexpr std::size_t kBatchRows = 2048;
constexpr std::size_t kQueuedBatches = 8;  // bounds the memory held between the two threads

// The hand-over between the reading thread and the caller's thread.
using RowQueue = threads::BatchQueue<std::vector<TextRow>>;

void readOnWorker(sheet::Workbook& book, int sheet, const ColumnFormats& formats,
                  std::size_t columns, const RowPrepare& prepare, RowPool* reuse, RowQueue& queue,
                  std::atomic<std::int64_t>& done, std::atomic<std::int64_t>& total) {
  const bool date1904 = book.date1904();
  std::vector<TextRow> batch;
  batch.reserve(kBatchRows);
  try {
    bool open = true;
    book.readRows(
        sheet,
        [&](const sheet::SheetRow& row) {
          // The reference holds until the batch is handed over, because the batch never outgrows
          // its reserved kBatchRows.
          TextRow& out = batch.emplace_back();
          out.number = row.number;
          const std::size_t used = std::min(row.cells.size(), columns);
          if (reuse) out.texts = reuse->take();
          out.texts.resize(used);
          for (std::size_t c = 0; c < used; ++c) {
            const sheet::Cell& cell = row.cells[c];
            if (cell.kind == sheet::CellKind::Text) {
              out.texts[c].assign(cell.text);  // its display text, into the reused buffer
              continue;
            }
            out.texts[c] = displayText(cell, formats.at(static_cast<int>(c), row.number), date1904);
          }
          if (prepare) {
            out.sheetRow = &row;
            prepare(out);
            // The pointer is meant for the preparing step alone and must not travel on with the
            // batch.
            out.sheetRow = nullptr;
          }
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
    // The remaining rows: 5000 rows give two full batches of 2048 and this one of 904.
    if (open && !batch.empty()) queue.put(std::move(batch));
    queue.finish(nullptr);
  } catch (...) {
    // An exception leaving a thread's function would end the program, so it goes through the
    // queue.
    queue.finish(std::current_exception());
  }
}

}  // namespace

void streamTextRows(sheet::Workbook& book, int sheet, const ColumnFormats& formats,
                    std::size_t columns, const RowPrepare& prepare,
                    const std::function<void(TextRow&)>& onRow, const ui::ProgressFn& progress,
                    RowPool* reuse) {
  if (progress) progress(0, 0);  // the reading has begun: the window shows it at once
  RowQueue queue(kQueuedBatches);
  std::atomic<std::int64_t> done{0};
  std::atomic<std::int64_t> total{0};
  std::thread reader(
      [&] { readOnWorker(book, sheet, formats, columns, prepare, reuse, queue, done, total); });
  try {
    std::vector<TextRow> batch;
    while (queue.take(batch)) {
      // Rows with keep cleared arrive here too; onRow has to look at the flag.
      for (TextRow& row : batch) onRow(row);
      if (progress) progress(done, total);
    }
  } catch (...) {
    // Stopping comes before joining, or a reader waiting on a full queue would never finish.
    queue.stop();
    reader.join();
    throw;
  }
  reader.join();
}

}  // namespace hx::import
