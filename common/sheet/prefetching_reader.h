#pragma once
// Inflates a zip part on a worker thread a few chunks ahead of the parser that consumes it, so
// inflating and parsing a large sheet overlap instead of adding up.

#include <memory>
#include <string>
#include <thread>

#include "common/sheet/zip_package.h"
#include "common/threads/batch_queue.h"

namespace hx::sheet {

class PrefetchingReader {
 public:
  explicit PrefetchingReader(std::unique_ptr<ZipEntryReader> entry);
  ~PrefetchingReader();
  PrefetchingReader(const PrefetchingReader&) = delete;
  PrefetchingReader& operator=(const PrefetchingReader&) = delete;

  // As ZipEntryReader::read; an error of the worker is thrown here.
  std::size_t read(char* buffer, std::size_t size);
  std::int64_t size() const { return size_; }
  std::int64_t done() const { return consumed_; }

 private:
  void run();
  bool nextChunk();

  std::unique_ptr<ZipEntryReader> entry_;
  std::int64_t size_ = 0;
  std::int64_t consumed_ = 0;
  threads::BatchQueue<std::string> ready_;  // inflated chunks, in order
  threads::BatchQueue<std::string> spare_;  // read chunks, for the worker to fill again
  std::string current_;
  std::size_t currentPos_ = 0;
  std::thread worker_;
};

}  // namespace hx::sheet
