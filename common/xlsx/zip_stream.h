#pragma once
// A zip archive written front to back: each entry's bytes are cut into pieces of a fixed size
// that worker threads deflate side by side (each piece primed with the 32 KiB before it, ended
// on a byte boundary, so the pieces join into one deflate stream), written in order as they
// finish with at most a few pieces in flight, and followed by a data descriptor. No entry is ever
// held whole in memory or on disk; the archive's bytes depend only on the entries' bytes.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx::xlsx {

class DeflateWorkers;

class ZipStream {
 public:
  // Creates `path`; throws SheetError when it cannot. `level`: zlib's 1 (fastest) to 9.
  // `workers`: threads deflating; 0 for one per core (at most eight).
  ZipStream(const std::string& path, int level, int workers = 0);
  ~ZipStream();
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;

  void begin(const std::string& name);
  void write(std::string_view bytes);
  void end();
  // Writes the central directory and closes the file; throws SheetError on any failure.
  void close();

  // The deflated form of one piece of an entry, with the CRC and size of its bytes.
  struct Deflated {
    std::string bytes;
    std::uint32_t crc = 0;
    std::size_t size = 0;
  };

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0, size = 0, offset = 0;
  };
  void submit(bool last);
  void collect(std::size_t keepInFlight);
  void put(const void* data, std::size_t size);
  void put16(std::uint16_t v);
  void put32(std::uint32_t v);

  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
  std::vector<Entry> entries_;
  std::string piece_;       // the entry's bytes not yet handed to a worker
  std::string dictionary_;  // the last 32 KiB handed over, which primes the next piece
  std::deque<std::future<Deflated>> inFlight_;
  std::unique_ptr<DeflateWorkers> workers_;
};

}  // namespace hx::xlsx
