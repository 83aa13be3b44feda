/*
 * Feeds ready-deflated bytes to libzip through a callback source. deflatedSource moves the entry
 * into state on the heap, libzip then drives `serve` with commands, and the state lives until the
 * free command deletes it.
 */
#include "common/xlsx/deflated_source.h"

#include <algorithm>
#include <cstring>

namespace hx::xlsx {
namespace {

struct Deflated {
  DeflatedEntry entry;
  std::size_t at = 0;
  zip_error_t error{};
};

zip_int64_t stat(const Deflated& d, void* data, zip_uint64_t length) {
  if (length < sizeof(zip_stat_t)) return -1;
  auto* st = static_cast<zip_stat_t*>(data);
  zip_stat_init(st);
  // Naming deflate as the method, with both sizes and the checksum of the plain data, is what lets
  // libzip take the bytes as they are.
  st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
  st->size = d.entry.size;
  st->comp_size = d.entry.bytes.size();
  st->comp_method = ZIP_CM_DEFLATE;
  st->crc = d.entry.crc;
  return sizeof(zip_stat_t);
}

zip_int64_t serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* d = static_cast<Deflated*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      // Opening rewinds, so the source can be read again from the start.
      d->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // Once all bytes are served this is 0, which libzip takes as the end of the data.
      const std::size_t n = std::min<std::size_t>(length, d->entry.bytes.size() - d->at);
      std::memcpy(data, d->entry.bytes.data() + d->at, n);
      d->at += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT:
      return stat(*d, data, length);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&d->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&d->error);
      delete d;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_source_t* deflatedSource(zip_t* archive, DeflatedEntry entry) {
  auto* d = new Deflated{std::move(entry), 0, {}};
  zip_error_init(&d->error);
  zip_source_t* source = zip_source_function(archive, serve, d);
  if (!source) {
    // A source that was never made sends no free command, so the state is released here.
    zip_error_fini(&d->error);
    delete d;
  }
  return source;
}

}  // namespace hx::xlsx
