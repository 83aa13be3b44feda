/*
 * Folds every field that CellStyle's equality compares into one hash, so styles can key an
 * unordered map.
 */
#include "common/xlsx/cell_style.h"

namespace hx::xlsx {

std::size_t CellStyleHash::operator()(const CellStyle& s) const {
  std::size_t h = std::hash<std::string>()(s.fontName);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<double>()(s.fontSize));
  mix(s.bold);
  mix(static_cast<std::size_t>(s.fontColor));
  mix(static_cast<std::size_t>(s.fill));
  mix(static_cast<std::size_t>(s.border));
  // Horizontal 3 with vertical 2 mixes in 50; the factor keeps pairs apart while vertical codes
  // stay below 16.
  mix(static_cast<std::size_t>(s.horizontal) * 16 + static_cast<std::size_t>(s.vertical));
  mix(s.wrap);
  mix(std::hash<std::string>()(s.numberFormat));
  return h;
}

}  // namespace hx::xlsx
