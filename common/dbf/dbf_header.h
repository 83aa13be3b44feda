#pragma once
// The raw file header of a DBF table, read and checked by us rather than trusted to the library:
// dBase III (0x03) and FoxPro (0x30, with the 263-byte database backlink after the field
// descriptors) both keep their layout when a column is added.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hx::dbf {

struct DbfHeader {
  std::uint8_t version = 0;     // byte 0: 0x03 dBase III, 0x30 FoxPro, ...
  std::uint8_t tableFlags = 0;  // byte 28: index, memo, database-container bits
  std::uint32_t records = 0;
  int headerLength = 0;
  int recordLength = 0;
  int fieldCount = 0;                    // descriptors before the 0x0D terminator
  std::vector<std::uint8_t> fieldFlags;  // byte 18 of each descriptor (0x01: hidden system field)
  std::string trailer;                   // bytes after the terminator: the backlink, if any

  bool isFoxPro() const { return version == 0x30 || version == 0x31 || version == 0x32; }
};

// Reads and checks the header: descriptors, terminator, record length and file size agree.
DbfHeader readDbfHeader(const std::filesystem::path& path);

// After the library has added a column to `path` (writing a dBase III header), puts back the
// version, table flags, field displacements and the trailer (backlink) of the file as it was.
// The new column's bytes in every record are set to `blank`.
void restoreDbfHeader(const std::filesystem::path& path, const DbfHeader& before,
                      const std::string& blank);

}  // namespace hx::dbf
