#pragma once
// Colours: RGB triples and Excel's default 56-colour palette by colour index.

#include <cstdint>
#include <optional>

namespace hx {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr std::uint32_t value() const { return (r << 16) | (g << 8) | b; }
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb rgb(int r, int g, int b) {
  return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
             static_cast<std::uint8_t>(b)};
}

// The colour of palette index 1..56 (1 black, 2 white, 10 green, 11 navy, 15 grey, 34 pale
// cyan, ...); nullopt for any other index.
std::optional<Rgb> paletteColor(int index);

}  // namespace hx
