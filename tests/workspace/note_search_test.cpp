/*
 * Runs the note search over three books rows and compares the rows it leaves in aTemp2 with the
 * expected ones. The fixture fills kOurReco before its test; a search reads from there and
 * rewrites aTemp2 and kOurReco1, so searches can follow one another without narrowing the last
 * result. A second test makes the calls on a working set that has no tables.
 */
#include "workspace/note_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/note_tables.h"

namespace hx::workspace {
namespace {

class NoteBooksSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.createTable(kOurReco, noteOurRecoFields());
    add("29AABCT1332L1ZT", "Beta Co", "DN-4");
    add("27AAACR5055K1Z7", "Alpha Traders", "CN-7");
    add("27AAACR5055K1Z7", "Alpha Traders", "CN 100%");
  }

  void add(const std::string& gstin, const std::string& supplier, const std::string& invno) {
    const std::int64_t rec = ws.rowCount(kOurReco) + 1;
    // Values go in by position, so their order must follow noteOurRecoFields(); invno is given
    // twice, fourth and last.
    ws.insert(kOurReco, {{rec, gstin, supplier, invno, std::string(), std::string("01-05-2021"),
                          false, std::string("10"), std::string(), std::string("0"),
                          std::string("10"), std::string("0"), std::string("0"), std::string("0"),
                          std::string("0"), std::string(), std::string("Credit Note"), invno}});
  }

  // aTemp2 as "recno:invno" in grid order.
  std::vector<std::string> grid() const {
    std::vector<std::string> out;
    ws.query("SELECT recno, to_invno FROM aTemp2 ORDER BY rowid", {}, [&](const table::Row& r) {
      out.push_back(r.text(0) + ":" + r.text(1));
      return true;
    });
    return out;
  }

  table::WorkingSet ws;
};

TEST_F(NoteBooksSearch, FindsAcrossTheJoinedValuesInGstinOrder) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    V rows;
  };
  const std::vector<Case> cases = {
      {" ", {"2:CN-7", "3:CN 100%", "1:DN-4"}},  // numbers count the found rows in books order
      {"k1z7cn-", {"1:CN-7"}},                   // end of a GSTIN + start of the number
      {"dn-4beta", {"1:DN-4"}},                  // number + supplier
      {"cn_7", {"1:CN-7"}},                      // "_" is one character
      {"n 1", {"1:CN 100%"}},
      {"gamma", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    noteBooksSearch(ws, c.text);
    EXPECT_EQ(grid(), c.rows);
    EXPECT_EQ(ws.rowCount(kOurReco1), static_cast<std::int64_t>(c.rows.size()));
  }
  // The last search found nothing, so the three rows must come back from kOurReco, in the order
  // they were added and not in GSTIN order.
  noteBooksAll(ws);
  EXPECT_EQ(grid(), (V{"1:DN-4", "2:CN-7", "3:CN 100%"}));
  EXPECT_EQ(ws.rowCount(kOurReco), 3);
}

TEST(NoteSearchWithoutTables, ChangesNothing) {
  table::WorkingSet ws;
  noteBooksSearch(ws, "x");
  noteBooksAll(ws);
  noteResultScope(ws, std::string("x"));
  EXPECT_FALSE(ws.tableExists(kATemp2));
  EXPECT_FALSE(ws.tableExists(kRecon3));
}

}  // namespace
}  // namespace hx::workspace
