#pragma once
// Column layouts of the invoice workspace's three grids, as data: one descriptor per layout
// method. Books rows that carry the alteration marker are tinted green.

#include <optional>
#include <string>
#include <vector>

#include "common/import/variant.h"
#include "common/ui/grid_layout.h"

namespace hx::workspace {

inline constexpr ui::Rgb kPortalBlue{0, 212, 249};
inline constexpr ui::Rgb kBooksGreen{214, 246, 214};
inline constexpr ui::Rgb kDiffLavender{210, 210, 255};

// The alteration marker that tints a books row green (exact, five capitals).
inline constexpr const char* kAlterMarker = "ALTER";

ui::GridLayout grdview(import::Variant variant);  // page 1, portal rows of aTemp1
ui::GridLayout grdour_reco();                     // page 2, books in the own-record shape
ui::GridLayout grdtally();                        // page 2, books in the Tally shape
ui::GridLayout grdrecotally();                    // page 3, result rows of RECON3

// The books layout of a Layout code: 'O' own-record, 'T' Tally; none for a blank code.
std::optional<ui::GridLayout> booksLayout(char layoutCode);

}  // namespace hx::workspace
