#pragma once
// Column layouts of the note workspace's three grids, as data: the page-1 portal notes
// (`aTemp1`), the page-2 books notes in the Tally note shape (`aTemp2`) and the page-3 result
// rows (`RECON3`). Grey marks the portal side, olive the books side, navy the differences.

#include "workspace/grid_layouts.h"

namespace hx::workspace {

inline constexpr ui::Rgb kPortalGrey{117, 117, 117};
inline constexpr ui::Rgb kBooksOlive{128, 128, 64};
inline constexpr ui::Rgb kDiffNavy{0, 0, 160};

ui::GridLayout noteGrdview();       // page 1: 17 columns
ui::GridLayout noteGrdtally();      // page 2: 16 columns, no tint
ui::GridLayout noteGrdrecotally();  // page 3: 23 columns, the first five frozen

}  // namespace hx::workspace
