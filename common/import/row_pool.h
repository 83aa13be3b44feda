#pragma once
// Raw rows a consumer is done with, given back to the one thread that fills rows, so their texts'
// memory is taken and freed on that thread: memory freed on another thread than the one that
// took it costs the C library's allocator a lock on every text.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace hx::import {

class RowPool {
 public:
  using Row = std::vector<std::string>;

  // Consumer, any thread: a batch of rows it is done with. Beyond a bounded number of batches
  // held, the rows are freed here.
  void give(std::vector<Row>&& rows);
  // Producer, one thread only: a row to fill again (its texts keep their buffers), or a new one
  // when none was given back.
  Row take();

 private:
  static constexpr std::size_t kHeldBatches = 16;

  std::mutex mutex_;
  std::vector<std::vector<Row>> given_;
  std::vector<Row> taking_;  // the producer's batch, taken from `given_` as a whole
};

}  // namespace hx::import
