/*
 * Drives two searches that share one pattern: a text is looked for across the joined values of a
 * row, and a grid table is rewritten with the rows found. For books, our_reco is the source,
 * aTemp2 the grid and our_reco1 a second result; for matching results, recon is the source and
 * RECON3 the grid. The sources stay whole, so a new search starts from all rows again and the
 * show-all calls can undo it. The calls return false when the tables or the layout they need are
 * absent.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "workspace/books_search.h"
#include "workspace/invoice_matching.h"
#include "workspace/result_scope.h"

namespace hx::workspace {
namespace {

using test::BooksRow;
using test::kG1;
using test::kG2;
using test::PortalRow;
using Rows = std::vector<std::string>;

// Grouped books rows, deliberately not in GSTIN order.
void fillOwnRecordBooks(table::WorkingSet& ws) {
  ws.createTable(kOurReco, ourRecoFields());
  struct Book {
    const char* gstin;
    const char* supp;
    const char* invno;
  };
  const Book books[] = {
      {kG2, "Zeta Supplies", "Z-10"}, {kG1, "O'Brien & Co", "A-7"}, {kG1, "Acme", "INV_5"}};
  std::int64_t recno = 0;
  for (const Book& b : books) {
    // recno runs 1, 2, 3 in the order listed, so A-7 is 2 here although it comes first in GSTIN
    // order.
    test::insertNamed(ws, kOurReco,
                      {{"recno", ++recno},
                       {"to_dtype", std::string("Invoice")},
                       {"to_gstin", std::string(b.gstin)},
                       {"to_supp", std::string(b.supp)},
                       {"to_invno", std::string(b.invno)},
                       {"to_date", std::string("01-04-2024")},
                       {"to_bill1", std::string(b.invno)},
                       {"to_tax", std::string("100")}});
  }
}

Rows books(const table::WorkingSet& ws) {
  return test::rows(ws, "SELECT recno, to_invno FROM aTemp2 ORDER BY rowid");
}

TEST(BooksSearch, FindsTheTextAcrossGstinNumberAndSupplier) {
  table::WorkingSet ws;
  fillOwnRecordBooks(ws);
  struct Case {
    const char* text;
    Rows found;
  };
  const Case cases[] = {
      {"1z2z-1", {"1|Z-10"}},                 // end of the GSTIN, start of the number
      {"  o'brien ", {"1|A-7"}},              // a quote, blanks around, letter case
      {"a_7", {"1|A-7"}},                     // "_" stands for any one character
      {"inv%5", {"1|INV_5"}},                 // "%" for any run
      {"a-7zeta", {}},                        // values of two rows never join
      {" ", {"1|A-7", "2|INV_5", "3|Z-10"}},  // every row, in GSTIN order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(searchBooks(ws, 'O', c.text));
    EXPECT_EQ(books(ws), c.found);
  }
  // Follows from the last case, the blank text that finds all rows; a case added after it would
  // change this. In this layout the two tables number differently: aTemp2 counts the found rows 1,
  // 2, 3, while our_reco1 keeps A-7 as 2, INV_5 as 3 and Z-10 as 1.
  EXPECT_EQ(test::rows(ws, "SELECT recno FROM our_reco1 ORDER BY rowid"),
            (Rows{"2", "3", "1"}));  // positions in our_reco
  ASSERT_TRUE(showAllBooks(ws, 'O'));
  EXPECT_EQ(books(ws), (Rows{"1|Z-10", "2|A-7", "3|INV_5"}));
  EXPECT_EQ(ws.fields(kATemp2).size(), 13u);
  EXPECT_EQ(ws.fields(kATemp2)[6].decimals, 2);  // to_tax keeps its type
}

TEST(BooksSearch, TallyLayoutNumbersTheFoundRowsInBooksOrder) {
  table::WorkingSet ws;
  std::vector<table::Field> fields{table::Field::number("recno", 10, 0)};
  for (const char* name : {"to_GSTIN", "to_SUPP", "to_invno", "to_TYPE", "to_date", "to_REV",
                           "to_STA", "to_dtype", "to_chk", "to_bill1", "to_com"}) {
    fields.push_back(table::Field::text(name, 20));
  }
  for (const char* name :
       {"to_value", "to_gst", "to_tax", "to_igst", "to_cgst", "to_sgst", "to_cess"}) {
    fields.push_back(table::Field::number(name, 15, 2));
  }
  ws.createTable(kOurReco, fields);
  // recno is left unset, so the numbers expected below come from the search: the kG2 row, inserted
  // first, is 1 in books order but sorts last by GSTIN.
  for (const char* g : {kG2, kG1, kG1})
    test::insertNamed(ws, kOurReco, {{"to_gstin", std::string(g)}});
  ASSERT_TRUE(searchBooks(ws, 'T', ""));
  EXPECT_EQ(test::rows(ws, "SELECT recno, to_gstin FROM aTemp2 ORDER BY rowid"),
            (Rows{std::string("2|") + kG1, std::string("3|") + kG1, std::string("1|") + kG2}));
  EXPECT_EQ(ws.fields(kATemp2).size(), 18u);
  std::vector<std::string> names;
  ws.query("SELECT * FROM aTemp2", {}, [&](const table::Row& r) {
    for (int i = 0; i < r.columnCount(); ++i) names.push_back(r.name(i));
    return false;
  });
  EXPECT_EQ(names[1], "to_gstin");  // the grid's names, whatever the books table's letter case
  EXPECT_EQ(test::rows(ws, "SELECT recno FROM our_reco1 ORDER BY rowid"), (Rows{"1", "2", "3"}));
}

TEST(BooksSearch, ChangesNothingWithoutLayoutOrBooks) {
  table::WorkingSet ws;
  EXPECT_FALSE(searchBooks(ws, 'O', "x"));
  EXPECT_FALSE(showAllBooks(ws, 'T'));
  fillOwnRecordBooks(ws);
  // Gives aTemp2 one row, so that the count at the end can show it was not rewritten.
  test::fillBooks(ws, {BooksRow{}});
  EXPECT_FALSE(searchBooks(ws, ' ', "zeta"));
  EXPECT_FALSE(showAllBooks(ws, ' '));
  EXPECT_EQ(ws.rowCount(kATemp2), 1);
  EXPECT_FALSE(ws.tableExists("our_reco1"));
}

// One row of each kind: matched, minor matched, differing, and without portal partner.
void matchFourRows(table::WorkingSet& ws) {
  PortalRow minor;
  minor.invno = "INV-2";
  // Has to stay within the one rupee of tolerance set below for the pair to come out as Minor
  // Matched; the 900 further down lies outside it.
  minor.tax = "1000.50";
  PortalRow differs;
  differs.gstin = kG2;
  differs.invno = "INV-3";
  differs.supp = "O'Neil Stores";
  differs.tax = "900";
  test::fillPortal(ws, {PortalRow{}, minor, differs});
  BooksRow minorBooks;
  minorBooks.invno = "INV-2";
  BooksRow differsBooks;
  differsBooks.gstin = kG2;
  differsBooks.invno = "INV-3";
  // Shares its GSTIN with the differing row, but no portal row carries INV-4, so it ends up
  // without a partner. Its supplier must be set here, as there is no portal row to supply one; the
  // differing pair shows the portal's O'Neil Stores although its books row never sets that name.
  BooksRow booksOnly = differsBooks;
  booksOnly.invno = "INV-4";
  booksOnly.supp = "O'Neil Stores";
  test::fillBooks(ws, {BooksRow{}, minorBooks, differsBooks, booksOnly});
  MatchOptions options;
  options.roundDecimals = 2;
  options.tolerance = table::Money::fromRupees(1);
  reconci(ws, options, import::Variant::Gstr2b);
}

Rows results(const table::WorkingSet& ws) {
  return test::rows(ws, "SELECT recno, supp, com FROM RECON3 ORDER BY rowid");
}

TEST(ResultScope, FindsGstinSupplierAndCommentInCapitals) {
  table::WorkingSet ws;
  matchFourRows(ws);
  struct Case {
    const char* text;
    Rows found;
  };
  // The joined values are GSTIN, supplier and comment, so "1z1acme" runs from the end of kG1 into
  // the name, and "matched" is also found inside "Minor Matched".
  const Case cases[] = {
      {"matched", {"1|ACME TRADERS|Matched", "2|ACME TRADERS|Minor Matched"}},
      {"o'neil",
       {"1|O'NEIL STORES|Difference in Taxable Amount",
        "2|O'NEIL STORES|Invoice not available in GSTR-2B"}},
      {"1z1acme", {"1|ACME TRADERS|Matched", "2|ACME TRADERS|Minor Matched"}},
      {"INV-1", {}},  // numbers are not searched
      {"  ",
       {"1|ACME TRADERS|Matched", "2|ACME TRADERS|Minor Matched",
        "3|O'NEIL STORES|Difference in Taxable Amount",
        "4|O'NEIL STORES|Invoice not available in GSTR-2B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(searchResults(ws, c.text));
    EXPECT_EQ(results(ws), c.found);
  }
  ASSERT_TRUE(searchResults(ws, "minor"));
  EXPECT_EQ(results(ws), (Rows{"1|ACME TRADERS|Minor Matched"}));  // numbered among those found
  // The search narrowed RECON3 alone; recon still has the four rows that showAllResults brings
  // back.
  EXPECT_EQ(ws.rowCount("recon"), 4);
  ASSERT_TRUE(showAllResults(ws));
  EXPECT_EQ(results(ws).size(), 4u);
  EXPECT_EQ(results(ws)[3], "4|O'NEIL STORES|Invoice not available in GSTR-2B");
}

TEST(ResultScope, NeedsAFinishedMatching) {
  table::WorkingSet ws;
  EXPECT_FALSE(searchResults(ws, "x"));
  EXPECT_FALSE(showAllResults(ws));
  matchFourRows(ws);
  ws.dropTable(kATemp1);
  EXPECT_FALSE(showAllResults(ws));  // "All " also wants both grid tables
  // Finding nothing is still a success: the call returns true and leaves RECON3 empty. Unlike
  // showAllResults, it does not need kATemp1.
  EXPECT_TRUE(searchResults(ws, "zeta"));
  EXPECT_EQ(ws.rowCount("RECON3"), 0);
}

}  // namespace
}  // namespace hx::workspace
