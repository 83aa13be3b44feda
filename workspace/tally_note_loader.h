#pragma once
// tallycrdr: a Tally note workbook into the books working set in its Tally note shape: raw rows
// `our_recoT`, one row per note in `our_reco` with its match key, the page-2 grid table `aTemp2`
// and the layout code 'T'. Amounts are made non-negative but for the cess; every loaded note has
// the alteration marker false.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/import/reader_route.h"
#include "common/import/sheet_import.h"
#include "common/import/sheet_loader.h"
#include "common/import/variant.h"
#include "common/sheet/workbook.h"
#include "common/table/working_set.h"
#include "common/ui/progress.h"
#include "common/ui/prompter.h"
#include "workspace/books_shapes.h"

namespace hx::workspace {

// Layout code of books in the Tally shape.
inline constexpr char kTallyNoteLayout = kTallyCode;

// Which letter of the Tally note sheet is picked under which `our_recoT` name: A to R.
std::span<const import::LetterPick> tallyNotePicks();

class TallyNoteLoader : public import::SheetLoader {
 public:
  TallyNoteLoader(table::WorkingSet& ws, import::Variant variant, ui::ProgressFn progress = {});

  // The page-2 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window sets its layout code (layoutCode()), lays out
  // its grids and shows `aTemp2` there.
  hx::import::LoadResult tallycrdr(ui::Prompter& prompter,
                                   const std::function<void()>& loaded = {});
  // One load of sheet `sheet` of an open workbook, all or nothing; false when no note row is left
  // after the GSTIN-start test (nothing changes then).
  bool loadSheet(sheet::Workbook& book, int sheet) override;

  static constexpr char layoutCode() { return kTallyNoteLayout; }
};

// `our_recoT` grouped into `our_reco`, one row per note, in the order of the keys.
void groupTallyNotes(table::WorkingSet& ws);

}  // namespace hx::workspace
