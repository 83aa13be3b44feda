/*
 * Opens a zip archive read-only through libzip and hands out its entries as byte streams that must
 * match the size the archive declares. ZipPackage owns the archive handle and finds entries by
 * name. ZipEntryReader checks the declared sizes before it opens an entry, then counts the bytes
 * it delivers. A reader works on the package's handle, so use it only while the package lives.
 */
#include "common/sheet/zip_package.h"

#include <algorithm>

#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {
namespace {

[[noreturn]] void fail(const char* message, const std::string& what) {
  throw SheetError(message + what);
}

// Rejects a part whose declared size breaks the cap or inflates like a bomb.
void checkDeclaredSize(const zip_stat_t& st, std::int64_t cap, const std::string& what) {
  // libzip flags which fields of the stat it filled in; without both sizes the checks below would
  // compare meaningless numbers.
  if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) fail(msg::kBroken, what);
  const auto size = static_cast<std::int64_t>(st.size);
  const auto packed = static_cast<std::int64_t>(st.comp_size);
  if (size > cap) fail(msg::kTooLarge, what);
  // A declared packed size of 0 counts as 1, which avoids a division by zero and makes the ratio
  // the full size.
  if (size > limits::kRatioCheckFrom &&
      size / std::max<std::int64_t>(packed, 1) > limits::kMaxInflateRatio) {
    fail(msg::kTooLarge, what);
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    fail(msg::kEncrypted, what);
  }
}

}  // namespace

ZipEntryReader::ZipEntryReader(zip_t* archive, zip_uint64_t index, std::int64_t cap,
                               const std::string& what)
    : what_(what) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) fail(msg::kBroken, what);
  checkDeclaredSize(st, cap, what);
  size_ = static_cast<std::int64_t>(st.size);
  // Opened last: a constructor that throws runs no destructor, and up to here there is no handle
  // to close.
  file_ = zip_fopen_index(archive, index, 0);
  if (!file_) fail(msg::kBroken, what);
}

ZipEntryReader::~ZipEntryReader() {
  if (file_) zip_fclose(file_);
}

std::size_t ZipEntryReader::read(char* buffer, std::size_t size) {
  const zip_int64_t n = zip_fread(file_, buffer, size);
  if (n < 0) fail(msg::kBroken, what_);
  done_ += n;
  // The central directory's size is what the caps were checked against: more is a lie.
  if (done_ > size_) fail(msg::kBroken, what_);
  // An end before the declared size means a cut-off entry. Ask for at least one byte, since a
  // request for none also yields 0.
  if (n == 0 && done_ != size_) fail(msg::kBroken, what_);
  return static_cast<std::size_t>(n);
}

ZipPackage::ZipPackage(const std::string& path) : path_(path) {
  int error = 0;
  // ZIP_CHECKCONS adds libzip's consistency checks on the archive, so a damaged one may already be
  // refused here.
  archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive_) fail(msg::kBroken, path);
}

ZipPackage::~ZipPackage() {
  if (archive_) zip_discard(archive_);
}

zip_int64_t ZipPackage::locate(const std::string& name) const {
  return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

bool ZipPackage::has(const std::string& name) const { return locate(name) >= 0; }

std::unique_ptr<ZipEntryReader> ZipPackage::open(const std::string& name, std::int64_t cap) const {
  const zip_int64_t index = locate(name);
  if (index < 0) fail(msg::kBroken, path_ + " (" + name + ")");
  return std::make_unique<ZipEntryReader>(archive_, static_cast<zip_uint64_t>(index), cap,
                                          path_ + " (" + name + ")");
}

std::string ZipPackage::readAll(const std::string& name, std::int64_t cap) const {
  auto entry = open(name, cap);
  // open() has checked the size against the cap by now, so the cap also bounds this allocation.
  std::string data(static_cast<std::size_t>(entry->size()), '\0');
  std::size_t filled = 0;
  while (filled < data.size()) {
    const std::size_t n = entry->read(data.data() + filled, data.size() - filled);
    if (n == 0) break;
    filled += n;
  }
  // A full buffer does not prove the end. One more read must return 0; a further byte pushes the
  // count past the declared size and throws.
  char probe;
  if (entry->read(&probe, 1) != 0) fail(msg::kBroken, path_);
  return data;
}

}  // namespace hx::sheet
