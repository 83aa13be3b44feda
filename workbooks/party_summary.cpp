#include "workbooks/party_summary.h"

#include "workbooks/messages.h"
#include "workbooks/summary_frame.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"

namespace hx::workbooks {
namespace {

struct CommentCount {
  const char* field;
  std::string_view comment;
};

std::vector<CommentCount> counts(Variant variant) {
  namespace c = hx::msg;
  return {{"MISTAX", c::kDiffTaxable},
          {"MATCHED", c::kMatched},
          {"MISIGST", c::kDiffIgst},
          {"MISCGST", c::kDiffCgst},
          {"MISSGST", c::kDiffSgst},
          {"MISCESS", c::kDiffCess},
          {"MISGPOR", c::notInPortal(variant)},
          {"MISBOOK", c::kNotInBooks},
          {"MISREV", c::kReverseCharges}};
}

const char* const kAmounts[] = {"TAX", "IGST", "CGST", "SGST", "CESS"};

}  // namespace

void sumary(WorkingSet& ws, Variant variant) {
  std::string sql = "CREATE TABLE RESULT AS SELECT gstin AS GSTIN, supp, count(*) AS CNT";
  for (const char* a : kAmounts) {
    sql += std::string(", sum(to_") + a + ") AS TO_" + a + ", sum(" + a + ") AS " + a;
  }
  for (const char* a : kAmounts) sql += std::string(", sum(dif_") + a + ") AS DIF_" + a;
  std::vector<SqlValue> params;
  for (const CommentCount& c : counts(variant)) {
    sql += std::string(", count(CASE WHEN upper(trim(com)) = upper(?) THEN 1 END) AS ") + c.field;
    params.emplace_back(std::string(c.comment));
  }
  // With min() the one aggregate that picks a row, `supp` is that of the GSTIN's first row.
  sql += ", min(recno) AS first FROM RECON3 GROUP BY gstin ORDER BY gstin";
  Transaction t(ws);
  ws.dropTable(kResultTable);
  ws.exec(sql, params);
  t.commit();
}

SheetDescription sheet03() {
  SheetDescription d = summarySheet({.name = msg::kPartyWiseSummary,
                                     .title = msg::kPartyTitle,
                                     .lastColumn = "AA",
                                     .titleRow = 3,
                                     .titlePlace = look::kTitlePlace,
                                     .titleFillLast = "AA",
                                     .headings = {"GSTIN",
                                                  "Supplier",
                                                  "Books Record",
                                                  "Govt. Portal",
                                                  "Books Record",
                                                  "Govt. Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Books Record",
                                                  "Govt.Record",
                                                  "Taxable Value Amount",
                                                  "IGST",
                                                  "CGST",
                                                  "SGST",
                                                  "CESS",
                                                  "Total Invoice",
                                                  "Taxable Value Amount",
                                                  "IGST",
                                                  "CGST",
                                                  "SGST",
                                                  "CESS",
                                                  "Invoice not available in GSTR-2A",
                                                  "Invoice not available in Books Record",
                                                  "Matched",
                                                  "Reverse Charges"},
                                     .firstCountColumn = "R"});
  std::vector<DataColumn> columns{{"GSTIN"}, {"supp"}};
  for (const char* a : kAmounts) {
    columns.push_back({std::string("TO_") + a, ValueKind::Amount});
    columns.push_back({a, ValueKind::Amount});
  }
  for (const char* a : kAmounts) columns.push_back({std::string("DIF_") + a, ValueKind::Amount});
  for (const char* c : {"CNT", "MISTAX", "MISIGST", "MISCGST", "MISSGST", "MISCESS", "MISGPOR",
                        "MISBOOK", "MATCHED", "MISREV"}) {
    columns.push_back({c, ValueKind::Count});
  }
  d.rows = RowSelection{kResultTable, std::move(columns), {}, {}};
  d.totals = TotalsRow{.moreThan = 1,
                       .labelColumn = "B",
                       .label = msg::kTotalsLabel,
                       .firstSum = "C",
                       .lastSum = "AA",
                       .bordered = "A:AA"};
  return d;
}

}  // namespace hx::workbooks
