/*
 * Rebuilds `correct` from the marked rows of `RECON3` within one transaction.
 */
#include "workspace/correction.h"

#include "workspace/working_tables.h"

namespace hx::workspace {

void correction(table::WorkingSet& ws, AlterationMarker marker) {
  if (!ws.tableExists(kRecon3)) {
    throw table::TableError("There is no result to take the altered rows from.");
  }
  table::Transaction t(ws);
  ws.dropTable(kCorrect);
  const bool text = marker == AlterationMarker::AlterText;
  ws.exec(
      std::string("CREATE TABLE correct AS SELECT * FROM RECON3 WHERE to_chk = ") +
          (text ? "?" : "1") + " ORDER BY rowid",
      text ? std::vector<table::SqlValue>{std::string("ALTER")} : std::vector<table::SqlValue>{});
  // CREATE TABLE AS does not keep the field descriptions, so they are taken from `RECON3`, whose
  // columns are the same and in the same order.
  ws.describe(kCorrect, ws.fields(kRecon3));
  t.commit();
}

}  // namespace hx::workspace
