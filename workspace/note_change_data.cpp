#include "workspace/note_change_data.h"

#include "docno/normaliser.h"
#include "workspace/note_tables.h"

namespace hx::workspace {

std::optional<ChangeDataValues> noteChangeDataFor(const table::WorkingSet& ws, char layoutCode,
                                                  std::int64_t aTemp2RowId, int position) {
  return changeDataFor(ws, layoutCode, aTemp2RowId, position, kNoteChangeData);
}

void applyNoteChangeData(table::WorkingSet& ws, char layoutCode, const ChangeDataValues& values) {
  if (!isBooksLayout(layoutCode) || !ws.tableExists(kOurReco)) return;
  table::Transaction t(ws);
  rewriteBooksRow(ws, layoutCode, values, kNoteChangeData);
  // The rewritten row holds the typed number in to_bill1; the note key is reduced in place.
  docno::note::changebill(ws, kOurReco);
  makeNoteATemp2(ws);
  t.commit();
}

}  // namespace hx::workspace
