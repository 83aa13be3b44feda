/*
 * Compresses archive entries on a pool of threads and writes them to a zip file. EntryDeflater
 * cuts incoming bytes into pieces, queues them in DeflateWorkers and collects the results in the
 * order they were queued, into memory or a ParkedBytes file. A DeflatedEntry carries its CRC and
 * sizes, so results can be joined without the original bytes. ZipStream copies finished entries
 * out and remembers their offsets; its add calls come before the one close that makes the file a
 * readable archive.
 */
#include "common/xlsx/zip_stream.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "common/sheet/workbook.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kZip32Limit = 0xFFFFFFFFu;  // sizes and offsets of a zip without zip64
constexpr std::uint16_t kFlags = 0x0008 | 0x0800;   // data descriptor follows; UTF-8 names
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kDosTime = 0, kDosDate = (1 << 5) | 1;  // 1980-01-01
constexpr std::size_t kWindow = 32768;                          // what deflate can look back on
constexpr int kMaxWorkers = 8;
constexpr std::size_t kPiecesPerWorker = 2;  // in flight per entry: a few MiB per worker
constexpr std::size_t kCopyPiece = 1 << 20;  // bytes of a parked entry copied at a time

// Negative window bits leave out the zlib header and trailer. A zip entry holds bare deflate data,
// and pieces with their own headers would not join.
bool initRaw(z_stream& z, int level) {
  return deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

sheet::SheetError deflateFailed() { return sheet::SheetError(msg::kCompressionFailed); }

// What the system said of the last failed call, as the cause of a failed save.
sheet::SheetError systemFailure() { return sheet::SheetError(std::strerror(errno)); }

Bytef* bytesOf(const std::string& s) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
}

// One piece as raw deflate blocks: primed with the bytes before it, ended with a sync flush (an
// empty stored block, byte-aligned) or, for an entry's last piece, with the final block.
DeflatedEntry deflatePiece(z_stream* z, const std::string& in, const std::string& before,
                           bool last) {
  // The reset drops the state of the worker's previous piece but keeps the level, so the result
  // does not depend on which worker runs it.
  if (!z || deflateReset(z) != Z_OK) throw deflateFailed();
  // The dictionary has to go in before any input. A reader needs no copy of it, since it has just
  // decompressed those same bytes.
  if (!before.empty() &&
      deflateSetDictionary(z, bytesOf(before), static_cast<uInt>(before.size())) != Z_OK) {
    throw deflateFailed();
  }
  DeflatedEntry d;
  d.size = in.size();
  d.crc = static_cast<std::uint32_t>(crc32(0, bytesOf(in), static_cast<uInt>(in.size())));
  d.bytes.resize(deflateBound(z, in.size()) + 64);
  z->next_in = bytesOf(in);
  z->avail_in = static_cast<uInt>(in.size());
  std::size_t used = 0;
  for (;;) {
    z->next_out = bytesOf(d.bytes) + used;
    z->avail_out = static_cast<uInt>(d.bytes.size() - used);
    const int rc = deflate(z, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (rc == Z_STREAM_ERROR) throw deflateFailed();
    used = d.bytes.size() - z->avail_out;
    // A final piece is complete only at Z_STREAM_END. A sync flush is complete once output space
    // is left over; a buffer filled to the end may mean that more is pending.
    if (last ? rc == Z_STREAM_END : z->avail_out != 0) break;
    d.bytes.resize(d.bytes.size() * 2);
  }
  d.bytes.resize(used);
  return d;
}

}  // namespace

struct DeflateWorkers::Pool {
  using Task = std::packaged_task<DeflatedEntry(z_stream*)>;

  void serve(int level) {
    z_stream z{};
    const bool ready = initRaw(z, level);
    for (;;) {
      Task task;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stop || !tasks.empty(); });
        // Tested before the queue is looked at, so pieces still waiting at shutdown are dropped
        // and their futures report a broken promise.
        if (stop) break;
        task = std::move(tasks.front());
        tasks.pop_front();
      }
      // Runs outside the lock, so that workers deflate at the same time. The packaged task stores
      // an exception in its future, so a failed piece does not end the thread.
      task(ready ? &z : nullptr);  // a stream that would not start fails each piece
    }
    if (ready) deflateEnd(&z);
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> tasks;
  bool stop = false;
  std::vector<std::thread> threads;
};

DeflateWorkers::DeflateWorkers(int level, int count) : pool_(std::make_unique<Pool>()) {
  z_stream probe{};
  if (!initRaw(probe, level)) throw deflateFailed();
  deflateEnd(&probe);
  if (count <= 0) {
    // hardware_concurrency may return 0, which the clamp turns into 1. A positive count from the
    // caller is not capped.
    count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
  }
  for (int i = 0; i < count; ++i) {
    pool_->threads.emplace_back([pool = pool_.get(), level] { pool->serve(level); });
  }
}

DeflateWorkers::~DeflateWorkers() {
  {
    std::lock_guard lock(pool_->mutex);
    pool_->stop = true;
  }
  pool_->wake.notify_all();
  // The threads hold a raw pointer to the Pool, so they must end before pool_ frees it. A piece
  // already begun is finished first.
  for (std::thread& t : pool_->threads) t.join();
}

std::size_t DeflateWorkers::count() const { return pool_->threads.size(); }

std::future<DeflatedEntry> DeflateWorkers::deflate(std::string piece, std::string before,
                                                   bool last) {
  Pool::Task task([in = std::move(piece), before = std::move(before), last](z_stream* z) {
    return deflatePiece(z, in, before, last);
  });
  auto done = task.get_future();
  {
    std::lock_guard lock(pool_->mutex);
    pool_->tasks.push_back(std::move(task));
  }
  pool_->wake.notify_one();
  return done;
}

ParkedBytes::ParkedBytes() {
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  const std::string pattern = ((ec ? fs::path("/tmp") : folder) / "hx_part_XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd >= 0) {
    unlink(name.data());  // the file goes with its last handle
    file_ = fdopen(fd, "w+b");
    if (!file_) close(fd);
  }
  if (!file_) throw systemFailure();
}

ParkedBytes::~ParkedBytes() { std::fclose(file_); }

void ParkedBytes::append(std::string_view bytes) {
  // Seeks to the end each time because read moves the same file position. C also requires a seek
  // between reading and writing one stream.
  if (std::fseek(file_, static_cast<long>(size_), SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw systemFailure();
  }
  size_ += bytes.size();
}

// Fills `piece` with up to 1 MiB starting at `at`. For 2.5 MiB parked, copyTo receives 1, 1 and
// 0.5 MiB, then the false that ends its loop.
bool ParkedBytes::read(std::uint64_t at, std::string& piece) const {
  if (at >= size_) return false;
  piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, size_ - at)));
  if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0 ||
      std::fread(piece.data(), 1, piece.size(), file_) != piece.size()) {
    throw systemFailure();
  }
  return true;
}

EntryDeflater::EntryDeflater(DeflateWorkers& workers, bool parked) : workers_(workers) {
  piece_.reserve(kPiece);
  if (parked) entry_.parked = std::make_shared<ParkedBytes>();
}

void EntryDeflater::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // Holding a full piece back leaves one for finish to mark as last: exactly 1 MiB of input
    // becomes one final piece, not a piece and an empty one.
    if (piece_.size() == kPiece) submit(false);  // a full piece goes once more bytes follow it
    const std::size_t take = std::min(kPiece - piece_.size(), bytes.size());
    piece_.append(bytes.data(), take);
    bytes.remove_prefix(take);
  }
}

// Hands the piece to the workers, keeps its last 32 KiB to prime the next one, and takes in
// the finished pieces beyond the few that may stay in flight.
void EntryDeflater::submit(bool last) {
  // Copied before the update below, because this piece is primed with the bytes ahead of it. It is
  // empty for an entry's first piece.
  std::string before = dictionary_;
  if (piece_.size() >= kWindow) {
    dictionary_.assign(piece_, piece_.size() - kWindow, kWindow);
  } else {
    dictionary_ += piece_;
    if (dictionary_.size() > kWindow) dictionary_.erase(0, dictionary_.size() - kWindow);
  }
  inFlight_.push_back(workers_.deflate(std::move(piece_), std::move(before), last));
  piece_ = std::string();
  piece_.reserve(kPiece);
  collect(kPiecesPerWorker * workers_.count());
}

// Takes results from the front, so they join in input order even when a later piece is done
// sooner. The get call waits and rethrows a worker's failure. With 4 workers, submit lets 8 pieces
// stay in flight.
void EntryDeflater::collect(std::size_t keepInFlight) {
  while (inFlight_.size() > keepInFlight) {
    const DeflatedEntry d = inFlight_.front().get();
    inFlight_.pop_front();
    if (entry_.parked) {
      entry_.parked->append(d.bytes);
    } else {
      entry_.bytes += d.bytes;
    }
    // Combining needs only the two checksums and the second length, so no bytes are read again.
    // Starting from crc 0, the first piece simply yields its own crc.
    entry_.crc =
        static_cast<std::uint32_t>(crc32_combine(entry_.crc, d.crc, static_cast<z_off_t>(d.size)));
    entry_.size += d.size;
  }
}

DeflatedEntry EntryDeflater::finish(Ending ending) {
  // Submitted even when piece_ is empty, so an entry of no bytes still gets its final block. An
  // opening ends with a sync flush instead.
  submit(ending == Ending::Final);
  collect(0);
  return std::move(entry_);
}

DeflatedEntry deflateEntry(DeflateWorkers& workers, std::string_view bytes,
                           EntryDeflater::Ending ending) {
  EntryDeflater entry(workers);
  entry.write(bytes);
  return entry.finish(ending);
}

ZipStream::ZipStream(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw systemFailure();
}

ZipStream::~ZipStream() {
  if (file_) std::fclose(file_);
}

void ZipStream::put(const void* data, std::size_t size) {
  if (size && std::fwrite(data, 1, size, file_) != size) {
    throw systemFailure();
  }
  // The count is also the offset of the next byte, so this check keeps the recorded offsets within
  // 32 bits.
  written_ += size;
  if (written_ > kZip32Limit) throw sheet::SheetError(msg::kTooLargeToWrite);
}

void ZipStream::put16(std::uint16_t v) {
  // Low byte first, whatever the machine's byte order: 0x0800 is written as 00 08.
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  put(b, 2);
}

void ZipStream::put32(std::uint32_t v) {
  put16(static_cast<std::uint16_t>(v));
  put16(static_cast<std::uint16_t>(v >> 16));
}

void ZipStream::add(const std::string& name, const DeflatedEntry& entry) { add(name, {&entry}); }

void ZipStream::add(const std::string& name, const std::vector<const DeflatedEntry*>& parts) {
  std::uint32_t crc = 0;
  std::uint64_t size = 0, compressed = 0;
  for (const DeflatedEntry* p : parts) {
    crc = static_cast<std::uint32_t>(crc32_combine(crc, p->crc, static_cast<z_off_t>(p->size)));
    size += p->size;
    compressed += p->deflatedSize();
  }
  if (size > kZip32Limit || compressed > kZip32Limit) {
    throw sheet::SheetError(msg::kTooLargeToWrite);
  }
  // The offset is taken before the header is written, because the central directory must point at
  // the header's first byte.
  entries_.push_back(
      {.name = name, .crc = crc, .compressed = compressed, .size = size, .offset = written_});
  put32(0x04034b50);
  for (std::uint16_t v : {kVersion, kFlags, kDeflate, kDosTime, kDosDate}) put16(v);
  put32(0);  // crc, sizes: in the data descriptor
  put32(0);
  put32(0);
  put16(static_cast<std::uint16_t>(name.size()));
  put16(0);
  put(name.data(), name.size());
  for (const DeflatedEntry* p : parts) {
    if (p->parked) {
      p->parked->copyTo([this](const std::string& piece) { put(piece.data(), piece.size()); });
    } else {
      put(p->bytes.data(), p->bytes.size());
    }
  }
  put32(0x08074b50);
  put32(crc);
  put32(static_cast<std::uint32_t>(compressed));
  put32(static_cast<std::uint32_t>(size));
}

void ZipStream::close() {
  const std::uint64_t start = written_;
  for (const Entry& e : entries_) {
    put32(0x02014b50);
    for (std::uint16_t v : {kVersion, kVersion, kFlags, kDeflate, kDosTime, kDosDate}) put16(v);
    put32(e.crc);
    put32(static_cast<std::uint32_t>(e.compressed));
    put32(static_cast<std::uint32_t>(e.size));
    put16(static_cast<std::uint16_t>(e.name.size()));
    for (int i = 0; i < 4; ++i) put16(0);  // extra, comment, disk, internal attributes
    put32(0);                              // external attributes
    put32(static_cast<std::uint32_t>(e.offset));
    put(e.name.data(), e.name.size());
  }
  const std::uint64_t size = written_ - start;
  put32(0x06054b50);
  put16(0);
  put16(0);
  put16(static_cast<std::uint16_t>(entries_.size()));
  put16(static_cast<std::uint16_t>(entries_.size()));
  put32(static_cast<std::uint32_t>(size));
  put32(static_cast<std::uint32_t>(start));
  put16(0);
  // Buffered bytes may reach the disk only here, so a full disk can show up as a failed fclose.
  // file_ is cleared before the throw so that the destructor does not close it again.
  const int rc = std::fclose(file_);
  file_ = nullptr;
  if (rc != 0) throw systemFailure();
}

}  // namespace hx::xlsx
