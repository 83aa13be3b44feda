/*
 * Gives each distinct cell style one libxlsxwriter format, made at its first use and shared after
 * that. Only attributes that differ from the default are set on it. The workbook owns the formats,
 * so the pointers must not be used once it is closed.
 */
#include "common/xlsx/format_cache.h"

namespace hx {
namespace {

std::uint8_t horizontalAlignment(int code) {
  switch (code) {
    case 2:
      return LXW_ALIGN_LEFT;
    case 3:
      return LXW_ALIGN_CENTER;
    case 4:
      return LXW_ALIGN_RIGHT;
    case 5:
      return LXW_ALIGN_FILL;
    case 6:
      return LXW_ALIGN_JUSTIFY;
    case 7:
      return LXW_ALIGN_CENTER_ACROSS;
    default:
      // Codes 0, 1 and unknown ones end here, and `create` then leaves the alignment alone.
      return LXW_ALIGN_NONE;
  }
}

std::uint8_t verticalAlignment(int code) {
  switch (code) {
    case 1:
      return LXW_ALIGN_VERTICAL_TOP;
    case 2:
      return LXW_ALIGN_VERTICAL_CENTER;
    case 3:
      return LXW_ALIGN_VERTICAL_BOTTOM;
    case 4:
      return LXW_ALIGN_VERTICAL_JUSTIFY;
    default:
      return LXW_ALIGN_NONE;
  }
}

// libxlsxwriter reads colour 0 as "not set": black has a value of its own.
lxw_color_t colourOf(std::int32_t rgb) {
  return rgb == 0 ? LXW_COLOR_BLACK : static_cast<lxw_color_t>(rgb);
}

}  // namespace

std::uint8_t borderForLineStyleCode(int code) {
  switch (code) {
    case 0:
      return LXW_BORDER_NONE;
    case 3:
      return LXW_BORDER_MEDIUM;
    default:
      // Any code but 0 and 3 draws a thin line, unknown ones included.
      return LXW_BORDER_THIN;
  }
}

lxw_format* FormatCache::format(const CellStyle& style) {
  // libxlsxwriter takes a null format as the default one, so plain cells add nothing to the
  // workbook.
  if (style == CellStyle{}) return nullptr;
  auto it = formats_.find(style);
  // The format is made only after a failed lookup, because `create` adds it to the workbook at
  // once and a spare one would stay there.
  if (it == formats_.end()) it = formats_.emplace(style, create(style)).first;
  return it->second;
}

lxw_format* FormatCache::create(const CellStyle& s) {
  lxw_format* f = workbook_add_format(workbook_);
  if (!s.fontName.empty()) format_set_font_name(f, s.fontName.c_str());
  if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
  if (s.bold) format_set_bold(f);
  if (s.fontColor >= 0) format_set_font_color(f, colourOf(s.fontColor));
  if (s.fill >= 0) {
    // A solid pattern is painted in its foreground colour, so the fill goes there and not into the
    // background.
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_fg_color(f, colourOf(s.fill));
  }
  if (s.border != 0) format_set_border(f, borderForLineStyleCode(s.border));
  if (horizontalAlignment(s.horizontal) != LXW_ALIGN_NONE) {
    format_set_align(f, horizontalAlignment(s.horizontal));
  }
  if (verticalAlignment(s.vertical) != LXW_ALIGN_NONE) {
    // The same call serves both directions and tells them apart by the constant, so this leaves
    // the horizontal alignment in place.
    format_set_align(f, verticalAlignment(s.vertical));
  }
  if (s.wrap) format_set_text_wrap(f);
  if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
  return f;
}

}  // namespace hx
