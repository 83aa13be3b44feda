/*
 * Reads a table's header straight from the file and, after a column has been added, puts back what
 * the library's rewriting does not keep. readDbfHeader accepts a file only when descriptors,
 * record length and file size agree, so callers can index by its numbers. restoreDbfHeader takes
 * the header read before the change, reads the present one through the same checks, and patches
 * the file in place. Numbers in the file are little-endian.
 */
#include "common/dbf/dbf_header.h"

#include <fstream>
#include <istream>

#include "common/dbf/dbf_error.h"

namespace hx::dbf {
namespace {

constexpr int kFileHeader = 32;
constexpr int kDescriptor = 32;
constexpr char kTerminator = 0x0D;

// The low byte comes first: 41 01 is 0x0141 = 321. The casts keep bytes from 0x80 up from turning
// negative.
int u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t u32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

std::string name(const std::filesystem::path& path) { return path.filename().string(); }

std::string readBytes(std::istream& in, std::streamoff at, std::size_t n) {
  std::string b(n, '\0');
  in.seekg(at);
  in.read(b.data(), static_cast<std::streamsize>(n));
  // A short read yields an empty string, which the callers take to mean that the file is no table.
  if (static_cast<std::size_t>(in.gcount()) != n) return {};
  return b;
}

}  // namespace

DbfHeader readDbfHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DbfError("The table " + name(path) + " cannot be read.");
  const std::string top = readBytes(in, 0, kFileHeader);
  if (top.empty()) throw DbfError("The table " + name(path) + " is not a DBF file.");
  DbfHeader h;
  h.version = static_cast<std::uint8_t>(top[0]);
  h.records = u32(top, 4);
  h.headerLength = u16(top, 8);
  h.recordLength = u16(top, 10);
  h.tableFlags = static_cast<std::uint8_t>(top[28]);
  const std::string rest = h.headerLength > kFileHeader
                               ? readBytes(in, kFileHeader, h.headerLength - kFileHeader)
                               : std::string();
  const std::size_t term = rest.empty() ? std::string::npos : [&] {
    // Steps by whole descriptors, because a 0x0D inside one is ordinary data. With three fields
    // the terminator is found at 96, and 96 / 32 gives the count.
    for (std::size_t at = 0; at < rest.size(); at += kDescriptor) {
      if (rest[at] == kTerminator) return at;
    }
    return std::string::npos;
  }();
  if (term == std::string::npos) throw DbfError("The table " + name(path) + " is not a DBF file.");
  h.fieldCount = static_cast<int>(term / kDescriptor);
  // Starts at 1 for the deletion mark in front of the fields: widths 10 and 8 make a record of 19
  // bytes.
  int widths = 1;
  for (int i = 0; i < h.fieldCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * kDescriptor;
    widths += static_cast<std::uint8_t>(rest[at + 16]);
    h.fieldFlags.push_back(static_cast<std::uint8_t>(rest[at + 18]));
  }
  h.trailer = rest.substr(term + 1);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // Computed in 64 bits, as records times length can exceed 32. A longer file is accepted, since
  // an end-of-file mark may follow the records.
  const std::uint64_t needed =
      static_cast<std::uint64_t>(h.headerLength) + std::uint64_t{h.records} * h.recordLength;
  if (widths != h.recordLength || h.fieldCount == 0 || size < needed) {
    throw DbfError("The table " + name(path) + " is damaged: its header and records disagree.");
  }
  return h;
}

void restoreDbfHeader(const std::filesystem::path& path, const DbfHeader& before,
                      const std::string& blank) {
  const DbfHeader now = readDbfHeader(path);
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!f) throw DbfError("The table " + name(path) + " cannot be written.");
  // Seeks before each write, as readBytes does before each read; a file stream needs that when it
  // changes between the two.
  const auto put = [&](std::streamoff at, const std::string& bytes) {
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  put(0, std::string(1, static_cast<char>(before.version)));
  put(28, std::string(1, static_cast<char>(before.tableFlags)));
  // FoxPro keeps each field's displacement in the record (bytes 12-15) and its flags (byte 18).
  int offset = 1;
  for (int i = 0; i < now.fieldCount; ++i) {
    const std::streamoff at = kFileHeader + static_cast<std::streamoff>(i) * kDescriptor;
    const std::string desc = readBytes(f, at, kDescriptor);
    if (before.isFoxPro()) {
      // The displacement counts from the start of the record, past the deletion mark: widths 10
      // and 8 put the fields at 1 and 11, and a third at 19.
      std::string disp(4, '\0');
      for (int k = 0; k < 4; ++k) disp[k] = static_cast<char>((offset >> (8 * k)) & 0xFF);
      put(at + 12, disp);
    }
    // The added column has no earlier flags and keeps those the library wrote.
    if (i < before.fieldCount)
      put(at + 18, std::string(1, static_cast<char>(before.fieldFlags[i])));
    offset += static_cast<std::uint8_t>(desc[16]);
  }
  const std::streamoff trailerAt =
      kFileHeader + static_cast<std::streamoff>(now.fieldCount) * kDescriptor + 1;
  std::string trailer = before.trailer;
  // Padded or cut to the room before the first record, so the write cannot run into record data.
  trailer.resize(static_cast<std::size_t>(now.headerLength - trailerAt), '\0');
  put(trailerAt, trailer);
  // The new column is the last one, so it begins its own width before the end of the record.
  const std::streamoff column = now.recordLength - static_cast<std::streamoff>(blank.size());
  // Deleted records are filled too, as they keep their place in the file.
  for (std::uint32_t r = 0; r < now.records; ++r) {
    put(now.headerLength + static_cast<std::streamoff>(r) * now.recordLength + column, blank);
  }
  f.flush();
  if (!f) throw DbfError("The table " + name(path) + " cannot be written.");
}

}  // namespace hx::dbf
