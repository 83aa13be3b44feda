#pragma once
// The hand-over of batches between a producing and a consuming thread, a bounded number at a
// time so the memory between them stays small; either side can end it early.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>

namespace hx::threads {

template <typename Batch>
class BatchQueue {
 public:
  explicit BatchQueue(std::size_t capacity) : capacity_(capacity) {}

  // Producer: waits while the queue is full; false once the consumer has stopped.
  bool put(Batch&& batch) {
    std::unique_lock lock(mutex_);
    spaceFree_.wait(lock, [&] { return stopped_ || batches_.size() < capacity_; });
    if (stopped_) return false;
    batches_.push_back(std::move(batch));
    ready_.notify_one();
    return true;
  }
  // Producer: nothing more comes; `error`, when given, is thrown to the consumer after the rest.
  void finish(std::exception_ptr error = nullptr) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
    ready_.notify_one();
  }
  // Consumer: the next batch; false when the producer has finished and all is taken, or when
  // either side has stopped.
  bool take(Batch& batch) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return stopped_ || finished_ || !batches_.empty(); });
    if (stopped_) return false;
    if (batches_.empty()) {
      if (error_) std::rethrow_exception(error_);
      return false;
    }
    batch = std::move(batches_.front());
    batches_.pop_front();
    spaceFree_.notify_one();
    return true;
  }
  // Consumer: the next batch if one is there, without waiting.
  bool tryTake(Batch& batch) {
    std::lock_guard lock(mutex_);
    if (stopped_ || batches_.empty()) return false;
    batch = std::move(batches_.front());
    batches_.pop_front();
    spaceFree_.notify_one();
    return true;
  }
  // Either side: no more batches wanted; the other side's waits end.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    batches_.clear();
    spaceFree_.notify_all();
    ready_.notify_all();
  }

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable spaceFree_;
  std::deque<Batch> batches_;
  bool finished_ = false;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace hx::threads
