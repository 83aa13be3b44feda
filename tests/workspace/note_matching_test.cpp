/*
 * Checks the matching of credit and debit notes from the aTemp1 and aTemp2 grids into RECON3. The
 * fixture's portal() and books() add rows, recontally joins and comments them, and result() reads
 * RECON3 back as maps by column name. The tests cover the comment of a pair, rows without a
 * partner, repeated partners and blank rows, the search over a finished result, and a run that
 * fails. Unlike with invoices, a row that finds several partners keeps them all.
 */
#include "workspace/note_matching.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "workspace/messages.h"
#include "workspace/note_search.h"
#include "workspace/note_tables.h"

namespace hx::workspace {
namespace {

// The defaults let a case stop at the last amount it cares about: {"500", "90"} is taxable and
// IGST with the rest zero. The order is the one in which differences are looked at, so it also
// tells which one names the pair.
struct Amounts {
  const char* taxable = "0";
  const char* igst = "0";
  const char* cgst = "0";
  const char* sgst = "0";
  const char* cess = "0";
};

struct PortalNote {
  std::string gstin, supplier, invno, date, key;
  Amounts a;
};

struct BooksNote {
  std::string gstin, supplier, invno, date, key;
  Amounts a;
  // Goes into to_chk, which the result passes on as 1 for a books row and leaves null where there
  // is none.
  bool altered = false;
};

class NoteMatching : public ::testing::Test {
 protected:
  // Also called by hand inside a loop to start each case with empty grids, so it has to work when
  // the tables already exist.
  void SetUp() override {
    ws.createTable(kATemp1, noteATemp1Fields());
    ws.createTable(kATemp2, noteATemp2Fields());
  }

  void portal(const PortalNote& n) {
    const std::int64_t rec = ws.rowCount(kATemp1) + 1;
    // The portal grid holds SGST before CGST, the books grid CGST before SGST. Both columns are
    // text here, so swapping them would go unnoticed until a case with unequal halves fails.
    ws.insert(kATemp1, {{rec, n.gstin, n.supplier, n.invno, std::string("C"), n.date,
                         std::string("0"), std::string("18"), std::string(n.a.taxable),
                         std::string(n.a.igst), std::string(n.a.sgst), std::string(n.a.cgst),
                         std::string(n.a.cess), std::string("Y"), std::monostate{}, n.key}});
  }

  void books(const BooksNote& n) {
    const std::int64_t rec = ws.rowCount(kATemp2) + 1;
    ws.insert(kATemp2,
              {{rec, n.gstin, n.supplier, n.invno, std::string(), n.date, std::string("0"),
                std::string(), std::string("0"), std::string(n.a.taxable), std::string(n.a.igst),
                std::string(n.a.cgst), std::string(n.a.sgst), std::string(n.a.cess), std::string(),
                std::string("Credit Note"), n.altered, n.key}});
  }

  // RECON3 as text rows keyed by column name, in grid order.
  std::vector<std::map<std::string, std::string>> result() const {
    std::vector<std::map<std::string, std::string>> rows;
    // Fields are matched to result columns by position, so noteResultFields() must list the
    // columns of RECON3 in their stored order.
    const std::vector<table::Field> fields = noteResultFields();
    ws.query("SELECT * FROM RECON3 ORDER BY recno", {}, [&](const table::Row& r) {
      std::map<std::string, std::string> m;
      for (int i = 0; i < r.columnCount(); ++i) {
        const table::Field& f = fields[static_cast<std::size_t>(i)];
        if (r.isNull(i))
          m[f.name] = "<null>";
        else if (f.type == table::FieldType::Number && f.decimals == 2)
          m[f.name] = r.money(i).format();
        else
          m[f.name] = r.text(i);
      }
      rows.push_back(m);
      return true;
    });
    return rows;
  }

  table::WorkingSet ws;
};

const char* kG1 = "27AAACR5055K1Z7";
const char* kG2 = "29AABCT1332L1ZT";

// One pair of notes with the same GSTIN and key; rnd is the number of decimals kept, 0 for whole
// rupees.
struct PairCase {
  const char* name;
  Amounts portal, books;
  int rnd;
  const char* comment;
  const char* difTaxable;
  const char* difCess;
};

// The last differing amount names the pair: taxable, CGST and SGST all off gives kDiffSgst. Cess
// alone leaves it matched, but cess together with the taxable value gives kDiffCess.
TEST_F(NoteMatching, PairCommentsFollowTheLastDifferingAmount) {
  const std::vector<PairCase> cases = {
      {"identical",
       {"500", "90", "0", "0", "5"},
       {"500", "90", "0", "0", "5"},
       0,
       msg::note::kMatched,
       "0.00",
       "0.00"},
      {"paise rounded away", {"100.40"}, {"100.00"}, 0, msg::note::kMatched, "0.00", "0.00"},
      {"paise kept", {"100.40"}, {"100.00"}, 2, msg::note::kDiffTaxable, "0.40", "0.00"},
      {"half rounds up", {"100.50"}, {"100.00"}, 0, msg::note::kDiffTaxable, "1.00", "0.00"},
      {"cess alone",
       {"500", "0", "0", "0", "7"},
       {"500", "0", "0", "0", "2"},
       2,
       msg::note::kMatched,
       "0.00",
       "5.00"},
      {"taxable cgst sgst",
       {"500", "0", "45", "45"},
       {"400", "0", "36", "36"},
       2,
       msg::note::kDiffSgst,
       "100.00",
       "0.00"},
      {"cgst only",
       {"500", "0", "45", "45"},
       {"500", "0", "40", "45"},
       2,
       msg::note::kDiffCgst,
       "0.00",
       "0.00"},
      {"sgst only",
       {"500", "0", "45", "45"},
       {"500", "0", "45", "40"},
       2,
       msg::note::kDiffSgst,
       "0.00",
       "0.00"},
      {"igst", {"500", "90"}, {"500", "80"}, 2, msg::note::kDiffIgst, "0.00", "0.00"},
      {"taxable and cess",
       {"500", "0", "0", "0", "5"},
       {"400", "0", "0", "0", "2"},
       2,
       msg::note::kDiffCess,
       "100.00",
       "3.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    portal({kG1, "Alpha Traders", "CN/21-22/7", "01-05-2021", "7", c.portal});
    // Supplier case, number and date differ from the portal note on purpose: GSTIN and key alone
    // make the pair, and none of the three affects the comment.
    books({kG1, "alpha traders", " CN-7 ", "02-05-2021", "7", c.books});
    // The second option is a zero tolerance, so what rounding leaves counts in full: 100.50
    // becomes 101 and differs by 1.00, while 100.40 becomes 100 and matches.
    recontally(ws, {c.rnd, table::Money()});
    const auto rows = result();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("comments"), c.comment);
    EXPECT_EQ(rows[0].at("dif_taxable"), c.difTaxable);
    EXPECT_EQ(rows[0].at("dif_cess"), c.difCess);
    EXPECT_EQ(rows[0].at("supplier"), "ALPHA TRADERS");
    EXPECT_EQ(rows[0].at("to_invno"), "CN-7");  // trimmed both ends
  }
}

TEST_F(NoteMatching, UnpairedRowsTakeTheirSideAndGstinRules) {
  portal({kG1, "Alpha Traders", "CN-1", "01-05-2021", "1", {"500", "90"}});
  books({kG2, "Beta & Co.", "DN-2", "03-05-2021", "2", {"100.50", "0", "9.04", "9.04"}, true});
  // Same key, other GSTIN; and the same GSTIN in small letters: neither pairs.
  portal({kG2, "Beta & Co.", "CN-9", "04-05-2021", "9", {"10"}});
  books({"27aaacr5055k1z7", "Alpha", "CN-1", "01-05-2021", "1", {"500", "90"}});
  books({kG1, "Alpha", "CN-9", "04-05-2021", "9", {"10"}});
  recontally(ws, {0, table::Money()});

  std::map<std::string, std::map<std::string, std::string>> byInvno;
  // Keyed by both numbers because a row without a partner has "<null>" on one side. Five entries
  // from five input notes show that none of them paired.
  for (const auto& r : result()) byInvno[r.at("invno") + "|" + r.at("to_invno")] = r;
  ASSERT_EQ(byInvno.size(), 5u);

  const auto& portalOnly = byInvno.at("CN-1|<null>");
  EXPECT_EQ(portalOnly.at("comments"), msg::note::kNotInBooks);
  EXPECT_EQ(portalOnly.at("to_chk"), "<null>");
  // Amounts of the missing side are zero while its other fields stay null, so the difference is
  // the full amount of the side that exists.
  EXPECT_EQ(portalOnly.at("to_taxable"), "0.00");
  EXPECT_EQ(portalOnly.at("dif_igst"), "90.00");

  const auto& booksOnly = byInvno.at("<null>|DN-2");
  EXPECT_EQ(booksOnly.at("comments"), msg::note::kNotInPortal);
  EXPECT_EQ(booksOnly.at("gstin"), kG2);
  EXPECT_EQ(booksOnly.at("supplier"), "BETA & CO.");
  EXPECT_EQ(booksOnly.at("date"), "<null>");
  EXPECT_EQ(booksOnly.at("taxable"), "0.00");
  EXPECT_EQ(booksOnly.at("dif_taxable"), "101.00");  // the rounded books amount
  EXPECT_EQ(booksOnly.at("to_chk"), "1");

  EXPECT_EQ(byInvno.at("<null>|CN-1").at("comments"), msg::note::kNotInPortal);
  EXPECT_EQ(byInvno.at("CN-9|<null>").at("comments"), msg::note::kNotInBooks);
  EXPECT_EQ(byInvno.at("<null>|CN-9").at("comments"), msg::note::kNotInPortal);

  // Rows stand in GSTIN order, numbered from 1.
  const auto rows = result();
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].at("recno"), std::to_string(i + 1));
  // Capitals sort before small letters, so this GSTIN comes ahead of its lower-case twin.
  EXPECT_EQ(rows.front().at("gstin"), "27AAACR5055K1Z7");
  EXPECT_EQ(rows.back().at("gstin"), kG2);
}

// Two portal notes share one books note and both pairs stay, although one has another date. Of the
// rows without GSTIN, the one that also lacks number and date is removed; a number or a date alone
// is enough to stay.
TEST_F(NoteMatching, EveryPartnerStaysAndBlankRowsGo) {
  portal({kG1, "Alpha", "CN-5", "01-05-2021", "5", {"300"}});
  portal({kG1, "Alpha", "CN-5", "09-05-2021", "5", {"300"}});
  books({kG1, "Alpha", "5", "01-05-2021", "5", {"300"}});
  portal({"", "", "", "", "0", {"99"}});                // blank: removed
  books({kG1, "Alpha", "", "01-06-2021", "0", {"4"}});  // only the number blank: stays
  portal({"", "", "CN-77", "", "77", {"10"}});          // only a number: stays
  portal({"", "", "", "05-05-2021", "0", {"10"}});      // only a date: stays
  recontally(ws, {0, table::Money()});

  const auto rows = result();
  // Two pairs plus three rows alone: the books note without a number, CN-77 and the note with just
  // a date.
  ASSERT_EQ(rows.size(), 5u);
  int matched = 0;
  for (const auto& r : rows) matched += r.at("comments") == msg::note::kMatched;
  EXPECT_EQ(matched, 2);
  EXPECT_EQ(ws.rowCount(kATemp1), 4);
  EXPECT_EQ(ws.rowCount(kATemp2), 2);
}

// The search works on joined text, so a match may run from the end of one value into the next. The
// searched text is trimmed and letter case ignored, and a blank search shows all rows. An
// underscore stands for any one character, so b_ta finds Beta. Note numbers are not part of the
// text, hence no row for CN-2.
TEST_F(NoteMatching, ResultScopeSearchesAcrossTheJoinedValues) {
  portal({kG1, "Alpha Traders", "CN-1", "01-05-2021", "1", {"500"}});
  portal({kG2, "Beta Co", "CN-2", "01-05-2021", "2", {"100"}});
  books({kG2, "Beta Co", "CN-2", "01-05-2021", "2", {"100"}});
  recontally(ws, {0, table::Money()});

  struct Case {
    const char* text;
    std::size_t rows;
  };
  for (const Case& c : std::vector<Case>{{" ", 2},
                                         {"k1z7alpha", 1},  // end of GSTIN + start of supplier
                                         {"  matched ", 1},
                                         {"books record", 1},
                                         {"b_ta", 1},
                                         {"CN-2", 0}}) {
    SCOPED_TRACE(c.text);
    // Each search starts from the full result in recon, not from the rows the last one left, so
    // the cases do not depend on their order.
    noteResultScope(ws, std::string(c.text));
    EXPECT_EQ(result().size(), c.rows);
  }
  // Without a search text the whole result comes back; recon kept its two rows throughout.
  noteResultScope(ws, std::nullopt);
  EXPECT_EQ(result().size(), 2u);
  EXPECT_EQ(ws.rowCount(kRecon), 2);
}

// With the books grid gone the second run throws, and both recon and RECON3 must still hold the
// row of the first.
TEST_F(NoteMatching, FailedRunKeepsTheEarlierResult) {
  portal({kG1, "Alpha", "CN-1", "01-05-2021", "1", {"500"}});
  recontally(ws, {0, table::Money()});
  ASSERT_EQ(result().size(), 1u);
  ws.dropTable(kATemp2);
  EXPECT_THROW(recontally(ws, {0, table::Money()}), table::TableError);
  EXPECT_EQ(result().size(), 1u);
  EXPECT_EQ(ws.rowCount(kRecon), 1);
}

}  // namespace
}  // namespace hx::workspace
