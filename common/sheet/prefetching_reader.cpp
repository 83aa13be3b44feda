#include "common/sheet/prefetching_reader.h"

#include <cstring>

namespace hx::sheet {
namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kChunksAhead = 16;

}  // namespace

PrefetchingReader::PrefetchingReader(std::unique_ptr<ZipEntryReader> entry)
    : entry_(std::move(entry)),
      size_(entry_->size()),
      ready_(kChunksAhead),
      spare_(kChunksAhead + 2) {
  worker_ = std::thread([this] { run(); });
}

PrefetchingReader::~PrefetchingReader() {
  ready_.stop();
  worker_.join();
}

void PrefetchingReader::run() {
  try {
    for (;;) {
      std::string chunk;
      spare_.tryTake(chunk);
      chunk.resize(kChunk);
      const std::size_t n = entry_->read(chunk.data(), chunk.size());
      if (n == 0) break;
      chunk.resize(n);
      if (!ready_.put(std::move(chunk))) return;  // the reader is gone
    }
    ready_.finish();
  } catch (...) {
    ready_.finish(std::current_exception());
  }
}

// Moves the next inflated chunk into current_; false at the end of the part.
bool PrefetchingReader::nextChunk() {
  std::string next;
  if (!ready_.take(next)) return false;
  // Never waits: fewer chunks than its room are ever out of the worker's hands.
  spare_.put(std::move(current_));
  current_ = std::move(next);
  currentPos_ = 0;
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
