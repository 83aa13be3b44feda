#pragma once
// A read-only compound file (the container of an .xls workbook): its sector allocation table,
// the mini stream for small streams, and the streams named in the root storage. Every chain is
// checked against the file's size and for loops, so a damaged file ends in SheetError.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx::sheet {

class ReadBudget;

class CompoundFile {
 public:
  // `data` is the whole file; `what` names it in errors. Its tables are counted in `budget`.
  CompoundFile(std::string_view data, std::string what, ReadBudget& budget);
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // The content of the stream of that name (letter case ignored) in the root storage.
  std::optional<std::string> stream(std::string_view name) const;
  bool hasStream(std::string_view name) const;

 private:
  struct Entry {
    std::string name;  // UTF-8; stream names here are plain ASCII
    int type = 0;      // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };

  void readFat();
  void readDirectory();
  std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                   std::size_t limit) const;
  std::string_view sector(std::uint32_t index) const;
  std::string readChain(std::uint32_t start, std::uint64_t size) const;
  std::string readMiniChain(std::uint32_t start, std::uint64_t size) const;
  const Entry* find(std::string_view name) const;
  [[noreturn]] void fail() const;
  void hold(std::int64_t bytes);

  std::string_view data_;
  std::string what_;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t miniSectorSize_ = 64;
  std::uint32_t miniCutoff_ = 4096;
  std::size_t sectorCount_ = 0;  // sectors the file holds
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<Entry> entries_;
  std::string miniStream_;
  ReadBudget& budget_;
  std::int64_t held_ = 0;
};

}  // namespace hx::sheet
