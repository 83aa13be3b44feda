#pragma once
// A colour as red, green and blue: what grids and written workbooks both paint with.

#include <cstdint>

namespace hx::ui {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr std::uint32_t value() const { return (r << 16) | (g << 8) | b; }
  constexpr bool operator==(const Rgb&) const = default;
};

constexpr Rgb rgb(int r, int g, int b) {
  return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
             static_cast<std::uint8_t>(b)};
}

}  // namespace hx::ui
