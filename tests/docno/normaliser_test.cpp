/*
 * Runs the members that turn invoice and note numbers into numeric keys and compares the keys they
 * leave in the table. Tests build their own WorkingSet, fill our_reco or PORTAL through the
 * helpers, call a member by table name and read a column back. The expected keys show the path a
 * number takes: marker patterns go in list order, then letters and marks, and the rest is read as
 * a number. Several samples give a different key when the list order changes.
 */
#include "docno/normaliser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hx::docno {
namespace {

// our_reco and PORTAL as the loaders build them, with a neighbour column that must stay as it is.
void makeBooks(table::WorkingSet& ws,
               const std::vector<std::pair<std::string, std::string>>& rows) {
  ws.createTable("our_reco",
                 {table::Field::text("to_gstin", 15), table::Field::text("to_invno", 25),
                  table::Field::text("to_bill1", 25)});
  std::vector<std::vector<table::CellValue>> cells;
  for (const auto& [invno, bill1] : rows) cells.push_back({std::string("GSTIN"), invno, bill1});
  ws.insert("our_reco", cells);
}

void makePortal(table::WorkingSet& ws,
                const std::vector<std::pair<std::string, std::string>>& rows) {
  ws.createTable("PORTAL", {table::Field::text("gstin", 15), table::Field::text("invno", 25),
                            table::Field::text("bill1", 25)});
  std::vector<std::vector<table::CellValue>> cells;
  for (const auto& [invno, bill1] : rows) cells.push_back({std::string("GSTIN"), invno, bill1});
  ws.insert("PORTAL", cells);
}

std::vector<std::string> column(const table::WorkingSet& ws, const std::string& table,
                                const std::string& field) {
  std::vector<std::string> out;
  // Rows come back in the order the helpers inserted them, so a test can compare them by position.
  ws.query("SELECT \"" + field + "\" FROM \"" + table + "\" ORDER BY rowid", {},
           [&](const table::Row& r) {
             out.push_back(r.text(0));
             return true;
           });
  return out;
}

TEST(Normaliser, InvoiceChangebillCopiesTheNumberOverTheOldKeyThenKeysEveryRow) {
  table::WorkingSet ws;
  // The old keys 99 and 7 must not survive the copy. "INV/2021-22/15" loses "/2021-22", then its
  // letters and slash, which leaves 15. In the second number, taking out "\B2B" joins the ends
  // into "15/B2B\", and the books list's closing "B2B\" removes that too. An empty number keys as
  // 0, and 0045 loses its leading zeros.
  makeBooks(ws, {{"INV/2021-22/15", "stale"}, {"15/B2\\B2BB\\", "99"}, {"", "7"}, {"0045", ""}});
  invoice::changebill(ws, "our_reco");
  EXPECT_EQ(column(ws, "our_reco", "to_bill1"), (std::vector<std::string>{"15", "15", "0", "45"}));
  EXPECT_EQ(column(ws, "our_reco", "to_invno")[0], "INV/2021-22/15");
  EXPECT_EQ(column(ws, "our_reco", "to_gstin")[0], "GSTIN");
}

TEST(Normaliser, NoteChangebillKeysThePresentKeyAndAgainLeavesKeysAlone) {
  table::WorkingSet ws;
  // The note list has no "2022-2023/" pattern, so those year digits stay in the first key, while
  // "/2021-22" is removed from the second.
  makeBooks(ws, {{"ignored 1", "FY2022-2023/15"}, {"ignored 2", "CN/2021-22/15"}});
  note::changebill(ws, "our_reco");
  const std::vector<std::string> keys = {"2022202315", "15"};
  EXPECT_EQ(column(ws, "our_reco", "to_bill1"), keys);
  note::changebill(ws, "our_reco");
  EXPECT_EQ(column(ws, "our_reco", "to_bill1"), keys);
}

// Portal members key the present bill1; invno is only what was read.
struct PortalCase {
  const char* name;
  std::function<void(table::WorkingSet&, const std::string&)> member;
  std::vector<std::string> keys;
};

TEST(Normaliser, PortalMembersKeyThePresentBill1WithTheirOwnList) {
  // "-17-B2B-18" needs the second "-17-18" run: removing "B2B-" creates that marker after the
  // first run has passed. Merge has no second run and keeps 1718.
  const std::vector<std::string> bill1 = {"15/B2\\B2BB\\", "17-18/19", "FY2022-2023/15", "12~3",
                                          "-17-B2B-18"};
  // "17-18/19" shows the order: changeportal meets "17-18/" first and keeps 19, the others meet
  // "-18/19" first and keep 17. Merge does not strip the tilde, so "12~3" ends at 12.
  const std::vector<PortalCase> members = {
      {"invoice changeportal", invoice::changeportal, {"152", "19", "15", "123", "0"}},
      {"invoice change", invoice::change, {"152", "17", "15", "123", "0"}},
      {"note changeportal", note::changeportal, {"152", "17", "2022202315", "123", "0"}},
      {"merge changeportal", merge::changeportal, {"1522", "17", "2022202315", "12", "1718"}},
  };
  for (const PortalCase& m : members) {
    table::WorkingSet ws;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& b : bill1) rows.push_back({"999", b});
    makePortal(ws, rows);
    m.member(ws, "PORTAL");
    EXPECT_EQ(column(ws, "PORTAL", "bill1"), m.keys) << m.name;
    EXPECT_EQ(column(ws, "PORTAL", "invno"), std::vector<std::string>(bill1.size(), "999"))
        << m.name;
  }
}

TEST(Normaliser, EmptyTableStaysEmpty) {
  table::WorkingSet ws;
  makeBooks(ws, {});
  makePortal(ws, {});
  invoice::changebill(ws, "our_reco");
  note::changebill(ws, "our_reco");
  invoice::changeportal(ws, "PORTAL");
  EXPECT_EQ(ws.rowCount("our_reco"), 0);
  EXPECT_EQ(ws.rowCount("PORTAL"), 0);
}

TEST(Normaliser, NullNumberKeysAsZero) {
  table::WorkingSet ws;
  ws.createTable(
      "PORTAL", {table::Field::nullableText("invno", 25), table::Field::nullableText("bill1", 25)});
  ws.insert("PORTAL", {{std::monostate{}, std::monostate{}}});
  invoice::changeportal(ws, "PORTAL");
  EXPECT_EQ(column(ws, "PORTAL", "bill1"), std::vector<std::string>{"0"});
}

TEST(Normaliser, UnsafeOrMissingTableIsATableError) {
  table::WorkingSet ws;
  makePortal(ws, {{"1", "1"}});
  // The row count below shows that nothing in this name ran as SQL.
  EXPECT_THROW(invoice::changeportal(ws, "PORTAL\"; DROP TABLE PORTAL; --"), table::TableError);
  EXPECT_THROW(invoice::changebill(ws, "our_reco"), table::TableError);
  EXPECT_EQ(ws.rowCount("PORTAL"), 1);
}

}  // namespace
}  // namespace hx::docno
