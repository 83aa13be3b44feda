#pragma once
// Zip archives of deflated parts. An entry's bytes are cut into pieces of a fixed size that
// worker threads deflate side by side, each piece primed with the 32 KiB before it and ended on a
// byte boundary, so the pieces join into one deflate stream; at most a few pieces per entry are
// in flight. An entry may also be deflated in parts that join the same way: an opening ended on a
// byte boundary, then the rest. The archive is written front to back, every entry followed by a
// data descriptor; its bytes depend only on the entries' bytes.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx::xlsx {

// Deflated bytes kept in an unnamed temporary file until the archive takes them, so a long
// part does not stay in memory.
class ParkedBytes {
 public:
  ParkedBytes();  // throws SheetError when no temporary file can be made
  ~ParkedBytes();
  ParkedBytes(const ParkedBytes&) = delete;
  ParkedBytes& operator=(const ParkedBytes&) = delete;
  void append(std::string_view bytes);
  std::uint64_t size() const { return size_; }
  // Hands the bytes to `sink` from the start, a piece at a time.
  template <typename Sink>
  void copyTo(Sink sink) const;

 private:
  bool read(std::uint64_t at, std::string& piece) const;
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
};

// An entry's bytes as raw deflate data (held in memory or parked), with the CRC-32 and size of
// the bytes.
struct DeflatedEntry {
  std::string bytes;
  std::shared_ptr<ParkedBytes> parked{};
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  std::uint64_t deflatedSize() const { return parked ? parked->size() : bytes.size(); }
};

template <typename Sink>
void ParkedBytes::copyTo(Sink sink) const {
  std::string piece;
  for (std::uint64_t at = 0; read(at, piece); at += piece.size()) sink(piece);
}

// Threads that each own a deflate stream at one level and deflate the pieces handed to them.
class DeflateWorkers {
 public:
  // `level`: zlib's 1 (fastest) to 9; `count` 0 for one per core (at most eight). Throws
  // SheetError for a level zlib refuses.
  explicit DeflateWorkers(int level, int count = 0);
  ~DeflateWorkers();  // drops the pieces not begun
  DeflateWorkers(const DeflateWorkers&) = delete;
  DeflateWorkers& operator=(const DeflateWorkers&) = delete;

  std::size_t count() const;
  // `piece` deflated after `before` (the bytes preceding it), ended by a sync flush or, when
  // `last`, by the final block.
  std::future<DeflatedEntry> deflate(std::string piece, std::string before, bool last);

 private:
  struct Pool;
  std::unique_ptr<Pool> pool_;
};

// One entry deflated as its bytes arrive.
class EntryDeflater {
 public:
  static constexpr std::size_t kPiece = 1 << 20;  // bytes deflated as one piece

  // `parked`: the deflated bytes go to a temporary file as they come.
  explicit EntryDeflater(DeflateWorkers& workers, bool parked = false);
  void write(std::string_view bytes);
  // Waits for the last pieces; a failure of a worker is thrown here or by write. Ended as an
  // opening, the bytes end on a byte boundary and more deflated bytes may follow them.
  enum class Ending { Final, Opening };
  DeflatedEntry finish(Ending ending = Ending::Final);

 private:
  void submit(bool last);
  void collect(std::size_t keepInFlight);

  DeflateWorkers& workers_;
  std::string piece_;       // the bytes not yet handed to a worker
  std::string dictionary_;  // the last 32 KiB handed over, which primes the next piece
  std::deque<std::future<DeflatedEntry>> inFlight_;
  DeflatedEntry entry_;
};

// Deflates `bytes` whole as one entry, or as the opening of one.
DeflatedEntry deflateEntry(DeflateWorkers& workers, std::string_view bytes,
                           EntryDeflater::Ending ending = EntryDeflater::Ending::Final);

class ZipStream {
 public:
  // Creates `path`; throws SheetError when it cannot.
  explicit ZipStream(const std::string& path);
  ~ZipStream();
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;

  void add(const std::string& name, const DeflatedEntry& entry);
  // One entry of parts deflated one after another: every part but the last an opening.
  void add(const std::string& name, const std::vector<const DeflatedEntry*>& parts);
  // Writes the central directory and closes the file; throws SheetError on any failure.
  void close();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0, size = 0, offset = 0;
  };
  void put(const void* data, std::size_t size);
  void put16(std::uint16_t v);
  void put32(std::uint32_t v);

  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace hx::xlsx
