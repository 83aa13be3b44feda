#pragma once
// Column layouts of the invoice workspace's three grids, as data: one descriptor per layout
// method. A grid model reads the named fields of its grid table and colours them as given here.

#include <optional>
#include <string>
#include <vector>

#include "common/import/variant.h"
#include "common/ui/rgb.h"

namespace hx::workspace {

inline constexpr ui::Rgb kPortalBlue{0, 212, 249};
inline constexpr ui::Rgb kBooksGreen{214, 246, 214};
inline constexpr ui::Rgb kDiffLavender{210, 210, 255};
inline constexpr ui::Rgb kWhite{255, 255, 255};

// How a cell's stored value is shown: text as it stands, or a scaled integer with two decimals.
enum class GridCellKind { Text, Amount };

struct GridColumn {
  std::string caption;              // two lines joined by '\n'
  std::vector<std::string> fields;  // the first of these the grid table has; empty: its first field
  ui::Rgb captionColour = kWhite;
  GridCellKind kind = GridCellKind::Text;
  ui::Rgb cellColour = kWhite;
  int width = 0;  // pixels; 0 takes the grid's width for the column's kind
};

struct GridLayout {
  std::string method;  // the layout method's name, e.g. "grdview"
  std::vector<GridColumn> columns;
  int frozenColumns = 0;       // leading columns that stay in view when scrolling sideways
  std::string tintField;       // rows whose field equals kAlterMarker get the books green
  bool cellSelection = false;  // false: a click selects the row
};

// The alteration marker that turns a books row green (exact, five capitals).
inline constexpr const char* kAlterMarker = "ALTER";

GridLayout grdview(import::Variant variant);  // page 1, portal rows of aTemp1
GridLayout grdour_reco();                     // page 2, books in the own-record shape
GridLayout grdtally();                        // page 2, books in the Tally shape
GridLayout grdrecotally();                    // page 3, result rows of RECON3

// The books layout of a Layout code: 'O' own-record, 'T' Tally; none for a blank code.
std::optional<GridLayout> booksLayout(char layoutCode);

}  // namespace hx::workspace
