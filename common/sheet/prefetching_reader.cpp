#include "common/sheet/prefetching_reader.h"

#include <cstring>

namespace hx::sheet {
namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kChunksAhead = 16;

}  // namespace

PrefetchingReader::PrefetchingReader(std::unique_ptr<ZipEntryReader> entry)
    : entry_(std::move(entry)), size_(entry_->size()) {
  worker_ = std::thread([this] { run(); });
}

PrefetchingReader::~PrefetchingReader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void PrefetchingReader::run() {
  try {
    for (;;) {
      std::string chunk;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || ready_.size() < kChunksAhead; });
        if (stop_) return;
        if (!spare_.empty()) {
          chunk = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      chunk.resize(kChunk);
      const std::size_t n = entry_->read(chunk.data(), chunk.size());
      chunk.resize(n);
      std::lock_guard lock(mutex_);
      if (n == 0) {
        finished_ = true;
      } else {
        ready_.push_back(std::move(chunk));
      }
      changed_.notify_all();
      if (n == 0) return;
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    error_ = std::current_exception();
    finished_ = true;
    changed_.notify_all();
  }
}

// Moves the next inflated chunk into current_; false at the end of the part.
bool PrefetchingReader::nextChunk() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !ready_.empty() || finished_; });
  if (ready_.empty()) {
    if (error_) std::rethrow_exception(error_);
    return false;
  }
  spare_.push_back(std::move(current_));
  current_ = std::move(ready_.front());
  ready_.pop_front();
  currentPos_ = 0;
  changed_.notify_all();
  return true;
}

std::size_t PrefetchingReader::read(char* buffer, std::size_t size) {
  if (currentPos_ == current_.size() && !nextChunk()) return 0;
  const std::size_t n = std::min(size, current_.size() - currentPos_);
  std::memcpy(buffer, current_.data() + currentPos_, n);
  currentPos_ += n;
  consumed_ += static_cast<std::int64_t>(n);
  return n;
}

}  // namespace hx::sheet
