#pragma once
// A libzip source of bytes already deflated (by the deflate workers), which libzip stores as they
// are instead of deflating them again on one thread.

#include <zip.h>

#include "common/xlsx/zip_stream.h"

namespace hx::xlsx {

// A source for `archive` that owns `entry`; null when libzip cannot make one.
zip_source_t* deflatedSource(zip_t* archive, DeflatedEntry entry);

}  // namespace hx::xlsx
