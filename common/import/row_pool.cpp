/*
 * Batches pass through given_ under the mutex, and the filling thread then empties one row by row
 * without it.
 */
#include "common/import/row_pool.h"

#include <utility>

namespace hx::import {

void RowPool::give(std::vector<Row>&& rows) {
  std::lock_guard lock(mutex_);
  if (given_.size() < kHeldBatches) given_.push_back(std::move(rows));
}

RowPool::Row RowPool::take() {
  // Only the producer touches taking_, so this test needs no lock.
  if (taking_.empty()) {
    std::lock_guard lock(mutex_);
    if (given_.empty()) return {};
    taking_ = std::move(given_.back());
    given_.pop_back();
  }
  Row row = std::move(taking_.back());
  taking_.pop_back();
  return row;
}

}  // namespace hx::import
