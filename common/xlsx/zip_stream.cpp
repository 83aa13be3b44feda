#include "common/xlsx/zip_stream.h"

#include "common/sheet/workbook.h"
#include "common/xlsx/messages.h"

namespace hx::xlsx {
namespace {

constexpr std::uint64_t kZip32Limit = 0xFFFFFFFFu;  // sizes and offsets of a zip without zip64
constexpr std::uint16_t kFlags = 0x0008 | 0x0800;   // data descriptor follows; UTF-8 names
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kDosTime = 0, kDosDate = (1 << 5) | 1;  // 1980-01-01

}  // namespace

ZipStream::ZipStream(const std::string& path, int level) : path_(path), buffer_(1 << 18) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw sheet::SheetError(msg::kCannotWrite + path);
  if (deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    std::fclose(file_);
    throw sheet::SheetError(msg::kCannotWrite + path);
  }
}

ZipStream::~ZipStream() {
  deflateEnd(&z_);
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
  deflateReset(&z_);
  inEntry_ = true;
}

void ZipStream::deflateInto(std::string_view bytes, int flush) {
  Entry& e = entries_.back();
  z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z_.avail_in = static_cast<uInt>(bytes.size());
  do {
    z_.next_out = buffer_.data();
    z_.avail_out = static_cast<uInt>(buffer_.size());
    const int rc = deflate(&z_, flush);
    if (rc == Z_STREAM_ERROR) throw sheet::SheetError(msg::kCannotWrite + path_);
    const std::size_t out = buffer_.size() - z_.avail_out;
    put(buffer_.data(), out);
    e.compressed += out;
  } while (z_.avail_out == 0);
}

void ZipStream::write(std::string_view bytes) {
  Entry& e = entries_.back();
  e.crc = static_cast<std::uint32_t>(
      crc32(e.crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  e.size += bytes.size();
  if (e.size > kZip32Limit) throw sheet::SheetError(msg::kCannotWrite + path_ + ": too large");
  deflateInto(bytes, Z_NO_FLUSH);
}

void ZipStream::end() {
  deflateInto({}, Z_FINISH);
  const Entry& e = entries_.back();
  put32(0x08074b50);
  put32(e.crc);
  put32(static_cast<std::uint32_t>(e.compressed));
  put32(static_cast<std::uint32_t>(e.size));
  inEntry_ = false;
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
