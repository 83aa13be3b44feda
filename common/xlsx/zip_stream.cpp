#include "common/xlsx/zip_stream.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/sheet/workbook.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

constexpr std::uint64_t kZip32Limit = 0xFFFFFFFFu;  // sizes and offsets of a zip without zip64
constexpr std::uint16_t kFlags = 0x0008 | 0x0800;   // data descriptor follows; UTF-8 names
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kDosTime = 0, kDosDate = (1 << 5) | 1;  // 1980-01-01
constexpr std::size_t kPiece = 1 << 20;  // bytes of an entry deflated as one piece
constexpr std::size_t kWindow = 32768;   // what deflate can look back on
constexpr int kMaxWorkers = 8;
constexpr std::size_t kPiecesPerWorker = 3;  // in flight: memory stays a few MiB per worker

}  // namespace

// Threads that each own a raw deflate stream and deflate the pieces handed to them in turn.
class DeflateWorkers {
 public:
  using Task = std::packaged_task<ZipStream::Deflated(z_stream*)>;

  DeflateWorkers(int count, int level) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this, level] { serve(level); });
  }
  ~DeflateWorkers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  DeflateWorkers(const DeflateWorkers&) = delete;
  DeflateWorkers& operator=(const DeflateWorkers&) = delete;

  std::size_t count() const { return threads_.size(); }

  std::future<ZipStream::Deflated> run(Task task) {
    auto done = task.get_future();
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
  }

 private:
  void serve(int level) {
    z_stream z{};
    const bool ready =
        deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    for (;;) {
      Task task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (stop_) break;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task(ready ? &z : nullptr);
    }
    if (ready) deflateEnd(&z);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

namespace {

// One piece as raw deflate blocks: primed with the bytes before it, ended with a sync flush (an
// empty stored block, byte-aligned) or, for the entry's last piece, with the final block.
ZipStream::Deflated deflatePiece(z_stream* z, const std::string& in, const std::string& before,
                                 bool last, const std::string& path) {
  if (!z || deflateReset(z) != Z_OK) throw sheet::SheetError(msg::kCannotWrite + path);
  auto bytes = [](const std::string& s) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
  };
  if (!before.empty() &&
      deflateSetDictionary(z, bytes(before), static_cast<uInt>(before.size())) != Z_OK) {
    throw sheet::SheetError(msg::kCannotWrite + path);
  }
  ZipStream::Deflated d;
  d.size = in.size();
  d.crc = static_cast<std::uint32_t>(crc32(0, bytes(in), static_cast<uInt>(in.size())));
  d.bytes.resize(deflateBound(z, in.size()) + 64);
  z->next_in = bytes(in);
  z->avail_in = static_cast<uInt>(in.size());
  std::size_t used = 0;
  for (;;) {
    z->next_out = reinterpret_cast<Bytef*>(d.bytes.data()) + used;
    z->avail_out = static_cast<uInt>(d.bytes.size() - used);
    const int rc = deflate(z, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (rc == Z_STREAM_ERROR) throw sheet::SheetError(msg::kCannotWrite + path);
    used = d.bytes.size() - z->avail_out;
    if (last ? rc == Z_STREAM_END : z->avail_out != 0) break;
    d.bytes.resize(d.bytes.size() * 2);
  }
  d.bytes.resize(used);
  return d;
}

}  // namespace

ZipStream::ZipStream(const std::string& path, int level, int workers) : path_(path) {
  if (workers <= 0) {
    workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
  }
  z_stream probe{};  // a level zlib refuses is refused here, before any file is made
  if (deflateInit2(&probe, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw sheet::SheetError(msg::kCannotWrite + path);
  }
  deflateEnd(&probe);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw sheet::SheetError(msg::kCannotWrite + path);
  workers_ = std::make_unique<DeflateWorkers>(workers, level);
  piece_.reserve(kPiece);
}

ZipStream::~ZipStream() {
  workers_.reset();  // the pieces still in flight are dropped with the workers
  if (file_) std::fclose(file_);
}

void ZipStream::put(const void* data, std::size_t size) {
  if (size && std::fwrite(data, 1, size, file_) != size) {
    throw sheet::SheetError(msg::kCannotWrite + path_);
  }
  written_ += size;
  if (written_ > kZip32Limit) throw sheet::SheetError(msg::kCannotWrite + path_ + ": too large");
}

void ZipStream::put16(std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  put(b, 2);
}

void ZipStream::put32(std::uint32_t v) {
  put16(static_cast<std::uint16_t>(v));
  put16(static_cast<std::uint16_t>(v >> 16));
}

void ZipStream::begin(const std::string& name) {
  entries_.push_back({.name = name, .offset = written_});
  put32(0x04034b50);
  for (std::uint16_t v : {kVersion, kFlags, kDeflate, kDosTime, kDosDate}) put16(v);
  put32(0);  // crc, sizes: in the data descriptor
  put32(0);
  put32(0);
  put16(static_cast<std::uint16_t>(name.size()));
  put16(0);
  put(name.data(), name.size());
  piece_.clear();
  dictionary_.clear();
}

void ZipStream::write(std::string_view bytes) {
  Entry& e = entries_.back();
  e.size += bytes.size();
  if (e.size > kZip32Limit) throw sheet::SheetError(msg::kCannotWrite + path_ + ": too large");
  while (!bytes.empty()) {
    if (piece_.size() == kPiece) submit(false);  // a full piece goes once more bytes follow it
    const std::size_t take = std::min(kPiece - piece_.size(), bytes.size());
    piece_.append(bytes.data(), take);
    bytes.remove_prefix(take);
  }
}

// Hands the piece to the workers, keeps its last 32 KiB to prime the next one, and writes out
// the finished pieces beyond the few that may stay in flight.
void ZipStream::submit(bool last) {
  std::string before = dictionary_;
  if (piece_.size() >= kWindow) {
    dictionary_.assign(piece_, piece_.size() - kWindow, kWindow);
  } else {
    dictionary_ += piece_;
    if (dictionary_.size() > kWindow) dictionary_.erase(0, dictionary_.size() - kWindow);
  }
  DeflateWorkers::Task task(
      [in = std::move(piece_), before = std::move(before), last, path = path_](z_stream* z) {
        return deflatePiece(z, in, before, last, path);
      });
  piece_ = std::string();
  piece_.reserve(kPiece);
  inFlight_.push_back(workers_->run(std::move(task)));
  collect(kPiecesPerWorker * workers_->count());
}

void ZipStream::collect(std::size_t keepInFlight) {
  Entry& e = entries_.back();
  while (inFlight_.size() > keepInFlight) {
    const Deflated d = inFlight_.front().get();  // a worker's failure is thrown here
    inFlight_.pop_front();
    put(d.bytes.data(), d.bytes.size());
    e.compressed += d.bytes.size();
    e.crc = static_cast<std::uint32_t>(crc32_combine(e.crc, d.crc, static_cast<z_off_t>(d.size)));
  }
}

void ZipStream::end() {
  submit(true);
  collect(0);
  const Entry& e = entries_.back();
  put32(0x08074b50);
  put32(e.crc);
  put32(static_cast<std::uint32_t>(e.compressed));
  put32(static_cast<std::uint32_t>(e.size));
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
  const int rc = std::fclose(file_);
  file_ = nullptr;
  if (rc != 0) throw sheet::SheetError(msg::kCannotWrite + path_);
}

}  // namespace hx::xlsx
