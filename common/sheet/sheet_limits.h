#pragma once
// Caps that keep a hostile or broken workbook from exhausting memory or time.

#include <cstdint>

namespace hx::sheet::limits {

inline constexpr int kMaxRows = 1048576;                              // Excel's last row
inline constexpr int kMaxColumns = 16384;                             // A..XFD
inline constexpr std::int64_t kMaxPartBytes = std::int64_t{1} << 30;  // one inflated part
inline constexpr std::int64_t kMaxSmallPartBytes = std::int64_t{64}
                                                   << 20;  // workbook, rels, styles
inline constexpr std::int64_t kMaxInflateRatio = 200;      // deflate bombs inflate far beyond this
inline constexpr std::int64_t kRatioCheckFrom = std::int64_t{16} << 20;
inline constexpr std::int64_t kMaxCells = 50'000'000;
inline constexpr std::int64_t kMaxTextFileBytes = std::int64_t{512} << 20;
inline constexpr int kMaxXmlDepth = 256;
inline constexpr std::size_t kMaxXmlToken = std::size_t{8} << 20;  // one tag or text run

}  // namespace hx::sheet::limits
