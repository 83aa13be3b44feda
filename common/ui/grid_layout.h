#pragma once
// A grid's layout as data: its columns (captions, the fields they show, colours, widths), the
// leading columns that stay in view, and the tint of rows that carry a marker. A grid model reads
// the named fields of its working table and paints them as given here.

#include <optional>
#include <string>
#include <vector>

#include "common/ui/rgb.h"

namespace hx::ui {

inline constexpr Rgb kWhite{255, 255, 255};

// How a cell's stored value is shown: text as it stands, or a scaled integer with two decimals.
enum class GridCellKind { Text, Amount };

struct GridColumn {
  std::string caption{};  // two lines joined by '\n'
  std::vector<std::string>
      fields{};  // the first of these the grid table has; empty: its first field
  Rgb captionColour = kWhite;
  GridCellKind kind = GridCellKind::Text;
  Rgb cellColour = kWhite;
  int width = 0;  // pixels; 0 takes the grid's width for the column's kind
};

// Rows whose `field` holds exactly `value` are painted `colour` in every cell.
struct RowTint {
  std::string field{};
  std::string value{};
  Rgb colour;
};

struct GridLayout {
  std::string method{};  // the layout method's name, e.g. "grdview"
  std::vector<GridColumn> columns{};
  int frozenColumns = 0;  // leading columns that stay in view when scrolling sideways
  std::optional<RowTint> tint{};
  bool cellSelection = false;  // false: a click selects the row
};

// The column kinds most layouts are made of: a text field, an amount field, and the serial
// number (the grid table's first field).
GridColumn textColumn(std::string caption, std::string field, Rgb colour);
GridColumn amountColumn(std::string caption, std::string field, Rgb colour);
GridColumn serialColumn(std::string caption, Rgb colour);

}  // namespace hx::ui
