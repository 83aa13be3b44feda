/*
 * Checks that the needed tables exist, then has buildResultViews replace RECON3.
 */
#include "workspace/result_scope.h"

#include "workspace/result_set.h"

namespace hx::workspace {

bool searchResults(table::WorkingSet& ws, const std::string& text) {
  // Tested first, because the rebuild drops RECON3 before it reads `recon`.
  if (!ws.tableExists(kRecon)) return false;
  buildResultViews(ws, true, text);
  return true;
}

bool showAllResults(table::WorkingSet& ws) {
  if (!ws.tableExists("aTemp1") || !ws.tableExists("aTemp2") || !ws.tableExists(kRecon)) {
    return false;
  }
  buildResultViews(ws, true);
  return true;
}

}  // namespace hx::workspace
