#pragma once
// A read-only zip package (an xlsx file) over libzip, with the size caps that stop zip bombs.

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hx::sheet {

// One inflating part; read() hands out its bytes and throws SheetError when it breaks a cap.
class ZipEntryReader {
 public:
  ZipEntryReader(zip_t* archive, zip_uint64_t index, std::int64_t cap, const std::string& what);
  ~ZipEntryReader();
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  std::size_t read(char* buffer, std::size_t size);  // 0 at the end
  std::int64_t size() const { return size_; }
  std::int64_t done() const { return done_; }

 private:
  zip_file_t* file_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t done_ = 0;
  std::string what_;
};

class ZipPackage {
 public:
  explicit ZipPackage(const std::string& path);  // throws SheetError
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // Part names are matched without regard to letter case, as the package format requires.
  bool has(const std::string& name) const;
  std::unique_ptr<ZipEntryReader> open(const std::string& name, std::int64_t cap) const;
  std::string readAll(const std::string& name, std::int64_t cap) const;

 private:
  zip_int64_t locate(const std::string& name) const;
  zip_t* archive_ = nullptr;
  std::string path_;
};

}  // namespace hx::sheet
