#pragma once
// The record layer of a BIFF5/BIFF8 workbook stream: records one after another, and a cursor
// that reads values across a record and the CONTINUE records that carry its overflow, strings
// included (each continued piece of characters starts with its own width flag).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hx::sheet {

struct BiffRecord {
  std::uint16_t type = 0;
  std::string_view body;
  std::size_t next = 0;  // offset of the record that follows
};

// The record at `offset`; false at the end of the stream. Throws SheetError (naming `what`)
// when a record runs past the end.
bool readBiffRecord(std::string_view stream, std::size_t offset, BiffRecord& record,
                    const std::string& what);

class BiffCursor {
 public:
  BiffCursor(std::string_view stream, const BiffRecord& record, const std::string& what);

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  double f64();
  void skip(std::size_t n);
  bool atEnd();  // nothing left in the record or its continuations
  // A BIFF8 string: character count (16 bits, or 8 when `shortCount`), flags, characters
  // (Latin-1 or UTF-16LE), then its formatting runs and phonetic data, skipped. UTF-8 out.
  std::string unicodeString(bool shortCount = false);
  // A BIFF5 string: byte count (16 or 8 bits) and Windows-1252 bytes. UTF-8 out.
  std::string byteString(bool shortCount = false);

 private:
  bool nextPiece();  // moves to the next CONTINUE record; false when there is none
  std::size_t available() const { return piece_.size() - pos_; }
  void need();  // at least one byte available, or throws
  [[noreturn]] void fail() const;

  std::string_view stream_;
  std::string_view piece_;
  std::size_t pos_ = 0;
  std::size_t next_ = 0;
  const std::string& what_;
};

}  // namespace hx::sheet
