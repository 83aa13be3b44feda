#include "workbooks/result_rows.h"

#include <gtest/gtest.h>

#include "common/xlsx/workbook_writer.h"
#include "tests/workbooks/result_fixture.h"
#include "workbooks/detail_sheets.h"
#include "workbooks/party_summary.h"

namespace hx::workbooks {
namespace {

const SummarySource kSource{.supplier = "supp",
                            .comment = "com",
                            .taxable = "tax",
                            .counts = {{"MATCHED", "Matched"}, {"MISBOOK", "Not in Books"}}};

// RESULT as its schema and every value with its storage class, row by row.
std::vector<std::string> dumpResult(const table::WorkingSet& ws) {
  return test::tableDump(ws, "RESULT");
}

// Rows handed over as dumpResult writes them, the column names first.
struct HandedRows {
  std::vector<std::string> lines;
  RowHandOver handOver{.columns =
                           [this](const std::vector<std::string>& names) {
                             std::string line;
                             for (const std::string& n : names) line += n + "|";
                             lines.push_back(line);
                           },
                       .row =
                           [this](const std::vector<table::SqlValue>& values) {
                             std::string line;
                             for (const table::SqlValue& v : values) {
                               if (const auto* i = std::get_if<std::int64_t>(&v)) {
                                 line += "1:" + std::to_string(*i) + "|";
                               } else if (const auto* t = std::get_if<std::string>(&v)) {
                                 line += "3:" + *t + "|";
                               } else {
                                 line += std::holds_alternative<double>(v) ? "2:?|" : "5:|";
                               }
                             }
                             lines.push_back(line);
                           }};
};

std::vector<std::string> columnLineAndRows(const table::WorkingSet& ws,
                                           const std::vector<std::string>& dump) {
  std::string line;
  for (const std::string& n : ws.columns(kResultTable)) line += n + "|";
  std::vector<std::string> out{line};
  out.insert(out.end(), dump.begin() + 1, dump.end());
  return out;
}

test::ResultLine line(std::string gstin, std::string supp, std::string com,
                      std::int64_t tax = 100) {
  return {.gstin = std::move(gstin),
          .supp = std::move(supp),
          .toInvno = "B1",
          .invno = "P1",
          .toDate = "01-04-2023",
          .date = "01-04-2023",
          .books = {tax, 18, 0, 0, 0},
          .portal = {tax + 5, 18, 0, 0, 0},
          .sta = "Y",
          .filedt = "",
          .com = std::move(com),
          .toChk = "",
          .rev = "N"};
}

// The one-pass grouping gives the very table the GROUP BY statement gives: GSTINs apart by
// blanks, case and bytes above 0x7F, a null GSTIN, the supplier of the lowest recno when the rows
// stand in another order, rows in GSTIN order or leaving it part way, null amounts, comments in
// any case with blanks around; and values the pass leaves to the statement (a fraction, a sum
// past 64 bits, a number as GSTIN). Rows handed over are the rows RESULT gives back.
TEST(SummariseByGstin, GroupsAsTheStatementDoes) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"plain", {}},
      {"gstins",
       {"UPDATE RECON3 SET gstin = NULL WHERE recno IN (2, 5)",
        "UPDATE RECON3 SET gstin = 'é27' WHERE recno = 6"}},
      {"first row",
       {"UPDATE RECON3 SET recno = 100 - recno",
        "UPDATE RECON3 SET supp = 'Later' WHERE recno = 99"}},
      {"null amounts", {"UPDATE RECON3 SET to_tax = NULL, dif_cess = NULL WHERE gstin = '27B'"}},
      {"no comments", {"UPDATE RECON3 SET com = NULL"}},
      {"fraction", {"UPDATE RECON3 SET tax = 2.5 WHERE recno = 3"}},
      {"overflow", {"UPDATE RECON3 SET tax = 9223372036854775000 WHERE gstin = '27A'"}},
      {"number gstin", {"UPDATE RECON3 SET gstin = 27 WHERE recno = 4"}},
      {"in gstin order",
       {"DELETE FROM RECON3 WHERE recno IN (4, 5, 7)",
        "UPDATE RECON3 SET gstin = NULL WHERE recno = 2"}},
      {"out of order after a run in order", {"DELETE FROM RECON3 WHERE recno IN (2, 4, 5)"}},
  };
  for (const auto& [name, updates] : cases) {
    table::WorkingSet ws;
    test::resultTables(ws, {line("27A", "Alpha", "Matched"), line("27B", "Beta", " matched "),
                            line("27A", "Alpha 2", "Not in Books", -40), line("27a", "a", ""),
                            line("27B ", "Beta blank", "NOT IN BOOKS"), line("27C", "Gamma", "x"),
                            line("27A", "Alpha 3", "Matched", 7)});
    for (const std::string& u : updates) ws.exec(u);
    std::vector<std::string> expected;
    try {
      summariseByGstinInSql(ws, kSource);
      expected = dumpResult(ws);
    } catch (const table::TableError& e) {
      expected = {e.what()};
    }
    ws.dropTable(kResultTable);
    std::vector<std::string> got;
    HandedRows handed;
    bool wasHanded = false;
    try {
      wasHanded = summariseByGstin(ws, kSource, &handed.handOver);
      got = dumpResult(ws);
    } catch (const table::TableError& e) {
      got = {e.what()};
    }
    EXPECT_EQ(got, expected) << name;
    const bool byStatement = std::string(name) == "fraction" || std::string(name) == "overflow";
    EXPECT_EQ(wasHanded, !byStatement) << name;
    if (wasHanded) {
      EXPECT_EQ(handed.lines, columnLineAndRows(ws, got)) << name;
    }
    EXPECT_EQ(expected.size() > 1, std::string(name) != "overflow") << name;

    // The same groups gathered on the Bulk Result's listing of RECON3, which reads the values in
    // other types (an amount as a whole number, a GSTIN as text) once the pass has seen them.
    GstinSummaryPass pass(kSource);
    xlsx::WorkbookWriter book;
    render(sheet(), ws, book.addSheet("Bulk"), {}, {.along = &pass.along()});
    ws.dropTable(kResultTable);
    const std::optional<bool> gathered = pass.write(ws);
    EXPECT_EQ(gathered.has_value(), !byStatement) << name;
    if (gathered) {
      EXPECT_EQ(dumpResult(ws), expected) << name;
    }
  }
}

// A supplier that is not a text (a column without type holds it as a number) is not handed over:
// the sheet reads RESULT back, as it shows the number.
TEST(SummariseByGstin, ANumberAsSupplierIsReadBack) {
  table::WorkingSet ws;
  test::resultTables(ws, {line("27A", "Alpha", "Matched"), line("27B", "Beta", "x")});
  std::string fields;
  for (const std::string& c : ws.columns("RECON3")) {
    fields += std::string(fields.empty() ? "" : ", ") + (c == "supp" ? "+supp AS supp" : c);
  }
  ws.exec("ALTER TABLE RECON3 RENAME TO r0");
  ws.exec("CREATE TABLE RECON3 AS SELECT " + fields + " FROM r0");
  ws.exec("UPDATE RECON3 SET supp = 1.5 WHERE gstin = '27B'");
  HandedRows handed;
  EXPECT_FALSE(summariseByGstin(ws, kSource, &handed.handOver));
  EXPECT_TRUE(handed.lines.empty());
  EXPECT_EQ(ws.rowCount(kResultTable), 2);
}

}  // namespace
}  // namespace hx::workbooks
