/*
 * Walks a workbook stream record by record and reads values that may spill over into CONTINUE
 * records. readBiffRecord cuts out one record and tells where the next begins; BiffCursor holds
 * the current piece and moves to the following one through nextPiece when it runs dry. The number
 * readers all rest on u8, so a number may straddle two pieces, and reading past the last piece
 * throws SheetError. The cursor moves forward only, so fields must be taken in their stored order.
 */
#include "common/sheet/biff_records.h"

#include <cstring>

#include "common/sheet/messages.h"
#include "common/sheet/utf8_text.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {
namespace {

constexpr std::uint16_t kContinue = 0x003C;

std::uint16_t le16(std::string_view d, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                    static_cast<unsigned char>(d[at + 1]) << 8);
}

}  // namespace

bool readBiffRecord(std::string_view stream, std::size_t offset, BiffRecord& record,
                    const std::string& what) {
  // Fewer than four bytes left, too few for type and length, count as the end and not as damage.
  if (offset + 4 > stream.size()) return false;
  record.type = le16(stream, offset);
  const std::size_t length = le16(stream, offset + 2);
  if (offset + 4 + length > stream.size()) throw SheetError(msg::kBroken + what);
  record.body = stream.substr(offset + 4, length);
  record.next = offset + 4 + length;
  return true;
}

BiffCursor::BiffCursor(std::string_view stream, const BiffRecord& record, const std::string& what)
    : stream_(stream), piece_(record.body), next_(record.next), what_(what) {}

void BiffCursor::fail() const { throw SheetError(msg::kBroken + what_); }

bool BiffCursor::nextPiece() {
  BiffRecord r;
  if (!readBiffRecord(stream_, next_, r, what_) || r.type != kContinue) return false;
  piece_ = r.body;
  pos_ = 0;
  next_ = r.next;
  return true;
}

void BiffCursor::need() {
  // A loop, since a CONTINUE record may have an empty body.
  while (available() == 0) {
    if (!nextPiece()) fail();
  }
}

bool BiffCursor::atEnd() {
  while (available() == 0) {
    if (!nextPiece()) return true;
  }
  return false;
}

std::uint8_t BiffCursor::u8() {
  need();
  return static_cast<std::uint8_t>(piece_[pos_++]);
}

std::uint16_t BiffCursor::u16() {
  // Two statements fix the order of the reads; within one expression the compiler could choose it.
  const std::uint16_t lo = u8();
  return static_cast<std::uint16_t>(lo | u8() << 8);
}

std::uint32_t BiffCursor::u32() {
  const std::uint32_t lo = u16();
  return lo | static_cast<std::uint32_t>(u16()) << 16;
}

double BiffCursor::f64() {
  std::uint64_t bits = u32();
  bits |= static_cast<std::uint64_t>(u32()) << 32;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void BiffCursor::skip(std::size_t n) {
  while (n > 0) {
    need();
    const std::size_t step = std::min(n, available());
    pos_ += step;
    n -= step;
  }
}

std::string BiffCursor::unicodeString(bool shortCount) {
  std::size_t count = shortCount ? u8() : u16();
  const std::uint8_t flags = u8();
  bool wide = flags & 0x01;
  // Run count and phonetic size stand before the characters but their data behind them, so both
  // are kept for the skip at the end.
  const std::size_t runs = (flags & 0x08) ? u16() : 0;
  const std::size_t phonetic = (flags & 0x04) ? u32() : 0;
  std::string out;
  char16_t high = 0;  // a surrogate waiting for its pair
  while (count > 0) {
    if (available() == 0) {
      if (!nextPiece()) fail();
      wide = u8() & 0x01;  // each continued piece says again how wide its characters are
      // Back to the test, as the piece may hold nothing but the flag.
      continue;
    }
    if (!wide) {
      appendCodePoint(static_cast<unsigned char>(piece_[pos_++]), out);
      --count;
      continue;
    }
    if (available() < 2) fail();
    const char16_t c = le16(piece_, pos_);
    pos_ += 2;
    --count;
    if (high && c >= 0xDC00 && c <= 0xDFFF) {
      // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendCodePoint(0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00), out);
      high = 0;
      continue;
    }
    if (high) appendCodePoint(0xFFFD, out);
    high = 0;
    if (c >= 0xD800 && c <= 0xDBFF) {
      high = c;
    } else {
      appendCodePoint(c, out);
    }
  }
  if (high) appendCodePoint(0xFFFD, out);
  skip(4 * runs + phonetic);
  return out;
}

std::string BiffCursor::byteString(bool shortCount) {
  std::size_t count = shortCount ? u8() : u16();
  std::string bytes;
  while (count > 0) {
    // Unlike in unicodeString, a continued piece has no flag byte here, so the pieces are simply
    // joined.
    need();
    const std::size_t step = std::min(count, available());
    bytes.append(piece_.substr(pos_, step));
    pos_ += step;
    count -= step;
  }
  return windows1252ToUtf8(bytes);
}

}  // namespace hx::sheet
