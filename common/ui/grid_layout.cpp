/*
 * Builds columns by filling in just what differs for a kind, so the members left out, such as cell
 * colour, fit and alignment, keep the defaults of their declaration.
 */
#include "common/ui/grid_layout.h"

#include <utility>

namespace hx::ui {

GridColumn textColumn(std::string caption, std::string field, Rgb colour) {
  return {.caption = std::move(caption), .fields = {std::move(field)}, .captionColour = colour};
}

GridColumn amountColumn(std::string caption, std::string field, Rgb colour) {
  return {.caption = std::move(caption),
          .fields = {std::move(field)},
          .captionColour = colour,
          .kind = GridCellKind::Amount};
}

GridColumn serialColumn(std::string caption, Rgb colour) {
  return {.caption = std::move(caption), .captionColour = colour};
}

}  // namespace hx::ui
