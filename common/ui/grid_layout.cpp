#include "common/ui/grid_layout.h"

#include <cmath>
#include <utility>

namespace hx::ui {
namespace {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double luminance(Rgb c) {
  const auto linear = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

Rgb captionTextColour(Rgb header) {
  const double whiteContrast = 1.05 / (luminance(header) + 0.05);
  return whiteContrast >= 3.0 ? kWhite : Rgb{};
}

GridColumn textColumn(std::string caption, std::string field, Rgb colour) {
  return {.caption = std::move(caption), .fields = {std::move(field)}, .captionColour = colour};
}

GridColumn amountColumn(std::string caption, std::string field, Rgb colour) {
  return {.caption = std::move(caption),
          .fields = {std::move(field)},
          .captionColour = colour,
          .kind = GridCellKind::Amount,
          .fit = kAmountFit};
}

GridColumn serialColumn(std::string caption, Rgb colour) {
  return {.caption = std::move(caption), .captionColour = colour, .fit = kSerialFit};
}

}  // namespace hx::ui
