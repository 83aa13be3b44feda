#pragma once
// A zip archive written front to back: each entry is deflated as its bytes arrive (at a chosen
// level) and followed by a data descriptor, so no entry is ever held whole in memory or on disk.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace hx::xlsx {

class ZipStream {
 public:
  // Creates `path`; throws SheetError when it cannot. `level`: zlib's 1 (fastest) to 9.
  ZipStream(const std::string& path, int level);
  ~ZipStream();
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;

  void begin(const std::string& name);
  void write(std::string_view bytes);
  void end();
  // Writes the central directory and closes the file; throws SheetError on any failure.
  void close();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0, size = 0, offset = 0;
  };
  void deflateInto(std::string_view bytes, int flush);
  void put(const void* data, std::size_t size);
  void put16(std::uint16_t v);
  void put32(std::uint32_t v);

  std::string path_;
  std::FILE* file_ = nullptr;
  z_stream z_{};
  bool inEntry_ = false;
  std::uint64_t written_ = 0;
  std::vector<Entry> entries_;
  std::vector<unsigned char> buffer_;
};

}  // namespace hx::xlsx
