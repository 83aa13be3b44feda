#pragma once
// Excel's default 56-colour palette by colour index.

#include <optional>

#include "common/ui/rgb.h"

namespace hx::xlsx {

// The colour of palette index 1..56 (1 black, 2 white, 10 green, 11 navy, 15 grey, 34 pale
// cyan, ...); nullopt for any other index.
std::optional<ui::Rgb> paletteColor(int index);

}  // namespace hx::xlsx
