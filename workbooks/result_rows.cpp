#include "workbooks/result_rows.h"

#include <cctype>

#include "common/text/ascii_case.h"
#include "workbooks/party_summary.h"

namespace hx::workbooks {

std::int64_t removeBlankResultRows(table::WorkingSet& ws, const char* taxable) {
  std::string where;
  for (const char* f : {"gstin", "to_date", "date", "to_invno", "invno"}) {
    where +=
        std::string(where.empty() ? "" : " AND ") + f + " IS NOT NULL AND trim(" + f + ") = ''";
  }
  const std::string t = table::WorkingSet::quote(taxable);
  return ws.exec("DELETE FROM RECON3 WHERE " + where + " AND " + t + " = 0 AND " +
                 table::WorkingSet::quote(std::string("to_") + taxable) + " = 0");
}

void summariseByGstin(table::WorkingSet& ws, const SummarySource& s) {
  const std::string taxable = text::upperAscii(s.taxable);
  const std::string comment = table::WorkingSet::quote(s.comment);
  std::string sql = "CREATE TABLE RESULT AS SELECT gstin AS GSTIN, " +
                    table::WorkingSet::quote(s.supplier) + ", count(*) AS CNT";
  const std::string amounts[] = {taxable, "IGST", "CGST", "SGST", "CESS"};
  for (const std::string& a : amounts) {
    sql += ", sum(to_" + a + ") AS TO_" + a + ", sum(" + a + ") AS " + a;
  }
  for (const std::string& a : amounts) sql += ", sum(dif_" + a + ") AS DIF_" + a;
  std::vector<table::SqlValue> params;
  for (const CommentCount& c : s.counts) {
    sql +=
        ", count(CASE WHEN comment_ = upper(?) THEN 1 END) AS " + table::WorkingSet::quote(c.field);
    params.emplace_back(std::string(c.comment));
  }
  // Each row's comment is trimmed and put in capitals once, not once per count: LIMIT -1 keeps
  // the inner query from being merged into the outer one, and it passes on only the fields the
  // sums read. With min() the one aggregate that picks a row, the supplier is that of the
  // GSTIN's first row.
  std::string fields = "gstin, " + table::WorkingSet::quote(s.supplier) + ", recno";
  for (const std::string& a : amounts) fields += ", to_" + a + ", " + a + ", dif_" + a;
  sql += ", min(recno) AS first FROM (SELECT " + fields + ", upper(trim(" + comment +
         ")) AS comment_ FROM RECON3 LIMIT -1) GROUP BY gstin ORDER BY gstin";
  table::Transaction t(ws);
  ws.dropTable(kResultTable);
  ws.exec(sql, params);
  t.commit();
}

}  // namespace hx::workbooks
