#include "workspace/correction.h"

#include "workspace/result_set.h"

namespace hx {

void correction(WorkingSet& ws, AlterationMarker marker) {
  if (!ws.tableExists(kRecon3))
    throw TableError("There is no result to take the altered rows from.");
  Transaction t(ws);
  ws.dropTable(kCorrect);
  const bool text = marker == AlterationMarker::AlterText;
  ws.exec(std::string("CREATE TABLE correct AS SELECT * FROM RECON3 WHERE to_chk = ") +
              (text ? "?" : "1") + " ORDER BY rowid",
          text ? std::vector<SqlValue>{std::string("ALTER")} : std::vector<SqlValue>{});
  ws.describe(kCorrect, ws.fields(kRecon3));
  t.commit();
}

}  // namespace hx
