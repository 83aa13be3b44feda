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

// Where a cell's text sits across its column; Auto: amounts to the right, text to the left.
enum class GridAlign { Auto, Left, Centre, Right };

struct GridColumn {
  std::string caption{};  // two lines joined by '\n'
  std::vector<std::string>
      fields{};  // the first of these the grid table has; empty: its first field
  Rgb captionColour = kWhite;
  GridCellKind kind = GridCellKind::Text;
  Rgb cellColour = kWhite;
  // The widest text the column must show whole; the column is at least as wide as it and as the
  // longest word of its caption. Empty: the caption alone decides.
  std::string fit{};
  // The column takes the room the others leave in the grid, from `fit` up to `fitAtMost`.
  bool fill = false;
  std::string fitAtMost{};
  GridAlign align = GridAlign::Auto;

  bool operator==(const GridColumn&) const = default;
};

// Rows whose `field` holds exactly `value` are painted `colour` in every cell.
struct RowTint {
  std::string field{};
  std::string value{};
  Rgb colour;

  bool operator==(const RowTint&) const = default;
};

struct GridLayout {
  std::string method{};  // the layout method's name, e.g. "grdview"
  std::vector<GridColumn> columns{};
  int frozenColumns = 0;  // leading columns that stay in view when scrolling sideways
  std::optional<RowTint> tint{};
  bool cellSelection = false;      // false: a click selects the row
  bool boldText = false;           // the cells' text in bold, as the captions are
  std::optional<Rgb> gridLines{};  // the grid lines' colour; none keeps the view's own
  int rowHeight = 0;               // in pixels; 0 keeps the view's own

  bool operator==(const GridLayout&) const = default;
};

// What the widest values of common columns look like, for `GridColumn::fit`.
inline constexpr const char* kGstinFit = "99WWWWW9999WWWW";  // 15 characters, widest letters
// An IRN is 64 hex digits: shown elided (its tooltip whole), with enough of it to tell two apart.
inline constexpr const char* kIrnFit = "0d0d0d0d0d0d0d0d0d0d0d0d";
// The portal's sources of a GSTR-2B line, the longest of them.
inline constexpr const char* kSourceFit = "e-Invoice";
inline constexpr const char* kAmountFit = "1,00,00,00,000.00";  // a hundred crore
inline constexpr const char* kSerialFit = "9999999";

// The caption's text colour on a header of colour `header`: white, unless white would be hard to
// read on it (a contrast ratio below 3:1, the least for bold text), then black.
Rgb captionTextColour(Rgb header);

// The column kinds most layouts are made of: a text field, an amount field, and the serial
// number (the grid table's first field).
GridColumn textColumn(std::string caption, std::string field, Rgb colour);
GridColumn amountColumn(std::string caption, std::string field, Rgb colour);
GridColumn serialColumn(std::string caption, Rgb colour);

}  // namespace hx::ui
