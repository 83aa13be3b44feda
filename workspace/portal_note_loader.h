#pragma once
// gstr_2a_crdr: the portal workbook's note sheet (GSTR-2A "CDNR", GSTR-2B "B2B-CDNR") into the
// portal working set in its note shape: raw rate lines `portal2`, one row per note in `PORTAL`
// with its match key, and the page-1 grid table `aTemp1`. Amounts are made non-negative but for
// the cess. The two windows differ in the default sheet and in where number and type stand.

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

namespace hx::workspace {

// Which letter of the note sheet is picked under which `portal2` name. The GSTR-2B sheet holds
// the note number in column C and the type in column D, the GSTR-2A sheet the other way round.
std::span<const import::LetterPick> portalNotePicks(import::Variant variant);

class PortalNoteLoader : public import::SheetLoader {
 public:
  PortalNoteLoader(table::WorkingSet& ws, import::Variant variant, ui::ProgressFn progress = {});

  // The page-1 button: file pick, sheet prompt, load, message. `loaded` runs after a successful
  // load, before the Success message: the window lays out its grids and shows `aTemp1` there.
  hx::import::LoadResult gstr_2a_crdr(ui::Prompter& prompter,
                                      const std::function<void()>& loaded = {});
  // One load of sheet `sheet` of an open workbook, all or nothing; false when no note row is left
  // after the filters (nothing changes then).
  bool loadSheet(sheet::Workbook& book, int sheet) override;
};

// Steps shared with the other portal note readers, which fill the same working set.
// The rate lines of `portal2` grouped into `PORTAL`, one row per note in GSTIN order; the note
// value, repeated on each rate line, is taken once; `bill1` takes `invno` trimmed.
void groupPortalNotes(table::WorkingSet& ws);
// `bill1` becomes its note match key, in every `PORTAL` row.
void keyPortalNotes(table::WorkingSet& ws);
// `aTemp1` from every `PORTAL` row in its order, with its record number.
void makeNoteATemp1(table::WorkingSet& ws);

}  // namespace hx::workspace
