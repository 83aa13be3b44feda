/*
 * Opens a compound file held in memory and hands out its root streams as strings. The constructor
 * builds the tables in a fixed order: the FAT first, since the directory, the mini stream and the
 * mini FAT are all found through its chains. After that, stream looks up an entry with find and
 * reads it from ordinary sectors or from the mini stream, depending on its size. chain does the
 * walking for both kinds, and broken structure ends in fail, which throws.
 */
#include "common/sheet/compound_file.h"

#include <cstring>

#include "common/sheet/messages.h"
#include "common/sheet/read_budget.h"
#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"

namespace hx::sheet {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMaxEntries = 65536;

// The casts through unsigned char keep bytes above 0x7F from turning negative; the caller checks
// the range.
std::uint16_t u16(std::string_view d, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                    static_cast<unsigned char>(d[at + 1]) << 8);
}

std::uint32_t u32(std::string_view d, std::size_t at) {
  return static_cast<std::uint32_t>(u16(d, at)) | static_cast<std::uint32_t>(u16(d, at + 2)) << 16;
}

}  // namespace

CompoundFile::CompoundFile(std::string_view data, std::string what, ReadBudget& budget)
    : data_(data), what_(std::move(what)), budget_(budget) {
  // The length test comes first, because the header fields read below lie within these 512 bytes.
  if (data_.size() < 512 || u16(data_, 0x1C) != 0xFFFE) fail();
  const std::uint16_t shift = u16(data_, 0x1E);
  const std::uint16_t miniShift = u16(data_, 0x20);
  // Shifts 9 and 12 give sectors of 512 and 4096 bytes, shift 6 mini sectors of 64.
  if ((shift != 9 && shift != 12) || miniShift != 6) fail();
  sectorSize_ = 1u << shift;
  miniSectorSize_ = 1u << miniShift;
  miniCutoff_ = u32(data_, 0x38);
  // The header takes one sector's place; a last sector cut short still counts.
  sectorCount_ = (data_.size() - 1) / sectorSize_;
  readFat();
  readDirectory();
  const Entry& root = entries_.front();
  if (root.type != 5) fail();
  if (root.size > 0) {
    hold(static_cast<std::int64_t>(root.size));
    // The root entry's own start and size describe the mini stream, which lies in ordinary
    // sectors.
    miniStream_ = readChain(root.start, root.size);
  }
  const std::uint32_t miniFatStart = u32(data_, 0x3C);
  if (miniFatStart != kEndOfChain && miniFatStart != kNoStream) {
    for (std::uint32_t s : chain(miniFatStart, fat_, sectorCount_)) {
      const std::string_view sec = sector(s);
      hold(static_cast<std::int64_t>(sec.size()));
      for (std::size_t i = 0; i + 4 <= sec.size(); i += 4) miniFat_.push_back(u32(sec, i));
    }
  }
}

CompoundFile::~CompoundFile() { budget_.give(held_); }

void CompoundFile::fail() const { throw SheetError(msg::kBroken + what_); }

void CompoundFile::hold(std::int64_t bytes) {
  budget_.take(bytes, "compound file");
  held_ += bytes;
}

std::string_view CompoundFile::sector(std::uint32_t index) const {
  if (index >= sectorCount_) fail();
  const std::size_t at = (static_cast<std::size_t>(index) + 1) * sectorSize_;
  if (at >= data_.size()) fail();
  return data_.substr(at, sectorSize_);  // the last may be short
}

void CompoundFile::readFat() {
  const std::uint32_t fatSectors = u32(data_, 0x2C);
  // This bounds the reserve below by the size of the file.
  if (fatSectors > sectorCount_) fail();
  std::vector<std::uint32_t> where;
  for (std::size_t i = 0; i < kHeaderFatEntries && where.size() < fatSectors; ++i) {
    where.push_back(u32(data_, 0x4C + 4 * i));
  }
  // Further FAT sector numbers sit in a chain of DIFAT sectors, the last word of each the next.
  std::uint32_t difat = u32(data_, 0x44);
  for (std::size_t steps = 0; where.size() < fatSectors; ++steps) {
    if (steps > sectorCount_) fail();
    const std::string_view sec = sector(difat);
    if (sec.size() < sectorSize_) fail();
    // A 512-byte sector gives up to 127 numbers; its last word is the link read below.
    for (std::size_t i = 0; i + 4 < sectorSize_ && where.size() < fatSectors; i += 4) {
      where.push_back(u32(sec, i));
    }
    difat = u32(sec, sectorSize_ - 4);
  }
  hold(static_cast<std::int64_t>(fatSectors) * sectorSize_);
  fat_.reserve(static_cast<std::size_t>(fatSectors) * (sectorSize_ / 4));
  // The order matters: an entry's position in fat_ is the number of the sector it describes.
  for (std::uint32_t s : where) {
    const std::string_view sec = sector(s);
    for (std::size_t i = 0; i + 4 <= sec.size(); i += 4) fat_.push_back(u32(sec, i));
  }
}

std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& table,
                                               std::size_t limit) const {
  std::vector<std::uint32_t> out;
  for (std::uint32_t s = start; s != kEndOfChain;) {
    // A chain without repeats cannot have more than limit entries, so needing another one shows a
    // loop. A start of 3 with table[3] = 5 and table[5] = kEndOfChain gives 3, 5.
    if (s >= table.size() || s >= limit || out.size() >= limit) fail();  // off the table or a loop
    out.push_back(s);
    s = table[s];
  }
  return out;
}

std::string CompoundFile::readChain(std::uint32_t start, std::uint64_t size) const {
  if (size == 0) return {};
  // Tested before the reserve, so a damaged size cannot ask for a huge buffer.
  if (size > data_.size()) fail();
  std::string out;
  out.reserve(static_cast<std::size_t>(size));
  for (std::uint32_t s : chain(start, fat_, sectorCount_)) {
    if (out.size() >= size) break;
    out.append(sector(s));
  }
  if (out.size() < size) fail();
  // Whole sectors were appended: 700 bytes take two of 512, and the 1024 are cut back to 700.
  out.resize(static_cast<std::size_t>(size));
  return out;
}

std::string CompoundFile::readMiniChain(std::uint32_t start, std::uint64_t size) const {
  if (size == 0) return {};
  // Only whole mini sectors count, which keeps the offset below inside miniStream_.
  const std::size_t miniSectors = miniStream_.size() / miniSectorSize_;
  std::string out;
  for (std::uint32_t s : chain(start, miniFat_, miniSectors)) {
    if (out.size() >= size) break;
    out.append(miniStream_, static_cast<std::size_t>(s) * miniSectorSize_, miniSectorSize_);
  }
  if (out.size() < size) fail();
  out.resize(static_cast<std::size_t>(size));
  return out;
}

void CompoundFile::readDirectory() {
  for (std::uint32_t s : chain(u32(data_, 0x30), fat_, sectorCount_)) {
    const std::string_view sec = sector(s);
    for (std::size_t at = 0; at + kEntrySize <= sec.size(); at += kEntrySize) {
      Entry e;
      // The stored length is limited to the 64 bytes that the name field has.
      const std::size_t nameBytes = std::min<std::size_t>(u16(sec, at + 0x40), 64);
      for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
        const std::uint16_t c = u16(sec, at + i);
        if (c == 0) break;
        e.name += c < 0x80 ? static_cast<char>(c) : '?';
      }
      e.type = static_cast<unsigned char>(sec[at + 0x42]);
      e.left = u32(sec, at + 0x44);
      e.right = u32(sec, at + 0x48);
      e.child = u32(sec, at + 0x4C);
      e.start = u32(sec, at + 0x74);
      e.size = u32(sec, at + 0x78);  // the high word is not used by 512-byte-sector files
      // A workbook holds a handful of streams; a directory of millions is damage.
      if (entries_.size() >= kMaxEntries) fail();
      hold(static_cast<std::int64_t>(sizeof(Entry)));
      // Unused entries are kept as well, since left, right and child refer to entries by position.
      entries_.push_back(std::move(e));
    }
  }
  if (entries_.empty()) fail();
}

const CompoundFile::Entry* CompoundFile::find(std::string_view name) const {
  // The root's children form a tree of siblings; walk it, each entry at most once.
  std::vector<bool> seen(entries_.size(), false);
  std::vector<std::uint32_t> todo{entries_.front().child};
  while (!todo.empty()) {
    const std::uint32_t i = todo.back();
    todo.pop_back();
    // The marker for no sibling lies beyond the last index and drops out here, as do damaged links
    // and loops.
    if (i >= entries_.size() || seen[i]) continue;
    seen[i] = true;
    const Entry& e = entries_[i];
    if (e.type == 2 && text::equalsNoCase(e.name, name)) return &e;
    // Only sibling links are followed, so streams inside sub-storages are not found.
    todo.push_back(e.left);
    todo.push_back(e.right);
  }
  return nullptr;
}

bool CompoundFile::hasStream(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> CompoundFile::stream(std::string_view name) const {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  // A size equal to the cutoff already means ordinary sectors.
  if (e->size < miniCutoff_) return readMiniChain(e->start, e->size);
  return readChain(e->start, e->size);
}

}  // namespace hx::sheet
