#pragma once
// The books grid table made from our_reco as the own-record loader makes it.

#include "common/table/working_set.h"
#include "workspace/working_tables.h"

namespace hx::test {

inline void booksGrid(WorkingSet& ws) {
  ws.createTable(kATemp2, aTemp2Fields());
  ws.exec(
      "INSERT INTO aTemp2 SELECT rowid, to_dtype, to_gstin, to_supp, to_invno, to_date, to_tax, "
      "to_igst, to_cgst, to_sgst, to_cess, to_chk, to_bill1 FROM our_reco ORDER BY rowid");
}

}  // namespace hx::test
