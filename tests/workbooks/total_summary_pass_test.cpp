/*
 * Runs seven result rows through a party summary that feeds a TotalSummaryPass, and compares what
 * the pass gathered with what SQL gives for the same rows. Each case fills a new working set,
 * applies its updates, makes the pass and hands it to summariseByGstin through along(); the
 * results are read only after that. The comment blocks are compared first, then the total tables,
 * built once from the pass and once without it.
 */
#include "workbooks/total_summary_pass.h"

#include <gtest/gtest.h>

#include "tests/workbooks/result_fixture.h"
#include "workbooks/total_summary.h"
#include "workspace/messages.h"

namespace hx::workbooks {
namespace {

namespace c = workspace::msg;

const SummarySource kSource{.supplier = "supp", .comment = "com", .taxable = "tax", .counts = {}};

// The two sides get different amounts, so totals that mix up books and portal stand out: tax 100
// gives books 100 and portal 105, with 1 against 3 as the last amount.
test::ResultLine line(std::string gstin, std::string com, test::Text sta, test::Text rev,
                      std::int64_t tax = 100) {
  return {.gstin = std::move(gstin),
          .supp = "Party",
          .toInvno = "B1",
          .invno = "P1",
          .toDate = "01-04-2023",
          .date = "01-04-2023",
          .books = {tax, 18, 2, 2, 1},
          .portal = {tax + 5, 18, 0, 0, 3},
          .sta = std::move(sta),
          .filedt = "",
          .com = std::move(com),
          .toChk = "",
          .rev = std::move(rev)};
}

// The four total tables as their schema and every value with its storage class.
std::vector<std::string> totalTables(const table::WorkingSet& ws) {
  std::vector<std::string> out;
  for (const char* t : {kAsBook, kAsPortal, kAsBook1, kAsPortal1}) {
    const std::vector<std::string> dump = test::tableDump(ws, t);
    out.insert(out.end(), dump.begin(), dump.end());
  }
  return out;
}

// A block's rows as text.
std::vector<std::string> dump(const std::vector<CommentTotal>& rows) {
  std::vector<std::string> out;
  for (const CommentTotal& r : rows) {
    std::string s = r.comment;
    for (std::int64_t v : r.sums) s += "|" + std::to_string(v);
    out.push_back(s);
  }
  return out;
}

// The blocks and total tables gathered on the party summary's pass are those their queries give,
// in both windows and both scopes: comments with blanks around, in another case, none or empty;
// filing letters and periods, reverse-charge letters in either case or none, null amounts. A
// fraction of a paisa or a sum past 64 bits is left to the queries.
TEST(TotalSummaryPass, GathersWhatTheQueriesGive) {
  // In the overflow case one amount still fits, 807 below the 64-bit maximum, and it takes the
  // second to go past it. One odd row is enough to make the pass give up: the fraction case
  // changes only recno 3, yet no block is expected from the pass.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"plain", {}},
      {"comments",
       {"UPDATE RECON3 SET com = NULL WHERE recno IN (2, 3)",
        "UPDATE RECON3 SET com = '' WHERE recno = 4",
        "UPDATE RECON3 SET com = upper(com) WHERE recno = 6"}},
      {"null amounts", {"UPDATE RECON3 SET to_tax = NULL, cess = NULL WHERE recno IN (1, 5)"}},
      {"statuses",
       {"UPDATE RECON3 SET sta = NULL WHERE recno = 1",
        "UPDATE RECON3 SET sta = 'F' WHERE recno = 6",
        "UPDATE RECON3 SET sta = '  ' WHERE recno = 7"}},
      {"no letters", {"UPDATE RECON3 SET rev = NULL WHERE recno IN (2, 3)"}},
      {"fraction", {"UPDATE RECON3 SET tax = 2.5 WHERE recno = 3"}},
      {"overflow", {"UPDATE RECON3 SET to_tax = 9223372036854775000 WHERE recno IN (1, 7)"}},
  };
  for (const import::Variant variant : {import::Variant::Gstr2a, import::Variant::Gstr2b}) {
    for (const auto& [name, updates] : cases) {
      const std::string matched(c::kMatched), minor(c::kMinorMatched);
      table::WorkingSet ws;
      test::resultTables(
          ws, {line("27A", matched, "Y", "N"), line("27A", " " + minor + " ", "N", "y"),
               line("27B", std::string(c::kDiffIgst), "N", ""),
               line("27B", std::string(c::kNotInBooks), "", "N"),
               line("27C", std::string(c::notInPortal(variant)), "Y", "Y"),
               line("27C", minor, "2023-04", "N", 250), line("27D", matched, "N", "N", -40)});
      test::gridTables(ws, {{100, 18, 0, 0, 0}}, {{90, 0, 9, 9, 0}});
      for (const std::string& u : updates) ws.exec(u);
      TotalSummaryPass pass(ws, commentBlocks(variant));
      summariseByGstin(ws, kSource, nullptr, &pass.along());
      // The expectation hangs on these two case names, so renaming a case above means changing it
      // here. The std::string is needed because == on two char pointers would compare addresses.
      const bool byQueries = std::string(name) == "fraction" || std::string(name) == "overflow";
      // Must list the blocks in the order given to the pass, as the index b picks the same block
      // on both sides.
      const std::vector<CommentBlock> blocks = commentBlocks(variant);
      for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto gathered = pass.rows(b);
        EXPECT_EQ(gathered.has_value(), !byQueries) << name << " block " << b;
        if (!gathered) continue;
        EXPECT_EQ(dump(*gathered), dump(commentTotalsInSql(ws, blocks[b])))
            << name << " block " << b;
      }
      EXPECT_EQ(pass.allRows().has_value(), !byQueries) << name;
      EXPECT_EQ(pass.reverseChargeRows().has_value(), !byQueries) << name;
      if (byQueries) continue;
      for (const bool all : {true, false}) {
        std::vector<std::string> tables[2];
        for (const bool gathered : {true, false}) {
          if (all) {
            totsumary1(ws, gathered ? &pass : nullptr);
          } else {
            totsumary(ws, gathered ? &pass : nullptr);
          }
          // Indexed by the flag: tables[1] holds the run with the pass, tables[0] the run by
          // queries alone. Both runs write the same four tables, so the dump is taken before the
          // next run starts.
          tables[gathered] = totalTables(ws);
        }
        EXPECT_EQ(tables[true], tables[false]) << name << (all ? " all" : " specific");
      }
    }
  }
}

}  // namespace
}  // namespace hx::workbooks
