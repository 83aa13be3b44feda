/*
 * Opens a books row as a set of editable texts, changes some and writes them back, checking both
 * the values and which rows were touched. changeDataFor gives the texts together with a hidden row
 * id, and rewriteBooksRow changes the row of our_reco that this id names. The update goes to
 * our_reco, so the test that reopens a row first has makeATemp2 build the grid table anew.
 */
#include "workspace/change_data.h"

#include <gtest/gtest.h>

#include "workspace/working_tables.h"

namespace hx::workspace {
namespace {

// Two purchase rows that agree in GSTIN, number and date but not in supplier, and one other.
class ChangeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.createTable(kOurReco, ourRecoFields());
    // Values stand in the field order of ourRecoFields(). The tax is given in paise, 20000 for
    // 200.00, while the 18 after it is in rupees.
    const auto row = [](const char* supp, const char* invno, std::int64_t tax) {
      return std::vector<table::CellValue>{std::int64_t{1},
                                           std::string("Invoice"),
                                           std::string("27AAACA1111A1Z5"),
                                           std::string(supp),
                                           std::string(invno),
                                           std::string("01-04-2021"),
                                           std::string(),
                                           std::string(),
                                           table::Money::fromPaise(tax),
                                           table::Money::fromRupees(18),
                                           table::Money(),
                                           table::Money(),
                                           table::Money()};
    };
    ws.insert(kOurReco, {row("ALPHA", "INV/15", 10000), row("ALPHA TRADERS", "INV/15", 20000),
                         row("BETA", "INV/16", 30000)});
    // Comes last because it works from the rows just inserted.
    makeATemp2(ws);
  }

  std::vector<std::string> column(const char* sql) {
    std::vector<std::string> out;
    ws.query(sql, {}, [&](const table::Row& r) {
      out.push_back(r.text(0));
      return true;
    });
    return out;
  }

  table::WorkingSet ws;
};

TEST_F(ChangeDataTest, OpensTheRowWithItsValuesAndHiddenId) {
  // Row 1 has the same GSTIN, number and date, so the supplier, taxable value and row id are what
  // show that row 2 was opened.
  const auto v = changeDataFor(ws, 'O', 2, 2);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rowId, 2);
  EXPECT_EQ(v->recno, "2");
  EXPECT_EQ(v->dtype, "Invoice");
  EXPECT_EQ(v->supplier, "ALPHA TRADERS");
  EXPECT_EQ(v->invno, "INV/15");
  EXPECT_EQ(v->date, "01-04-2021");
  EXPECT_EQ(v->taxable, "200.00");
  EXPECT_EQ(v->igst, "18.00");
  EXPECT_EQ(v->dupinvno, "INV/15");
  EXPECT_FALSE(changeDataFor(ws, ' ', 2, 2));  // no books layout: empty boxes
  EXPECT_FALSE(changeDataFor(ws, 'O', 99, 1));
}

TEST_F(ChangeDataTest, UpdateRewritesOnlyTheOpenedRow) {
  auto v = *changeDataFor(ws, 'O', 2, 2);
  // Blanks around the number are cut, 250.50 is stored as 25050 paise, and an empty amount becomes
  // 0.
  v.invno = "  INV/2021-22/77 ";
  v.gstin = "27AAACA1111A1Z6";
  v.taxable = "250.50";
  v.igst = "";
  ASSERT_TRUE(rewriteBooksRow(ws, 'O', v));
  EXPECT_EQ(column("SELECT to_invno FROM our_reco ORDER BY rowid"),
            (std::vector<std::string>{"INV/15", "INV/2021-22/77", "INV/16"}));
  EXPECT_EQ(column("SELECT to_chk FROM our_reco ORDER BY rowid"),
            (std::vector<std::string>{"", "ALTER", ""}));
  EXPECT_EQ(column("SELECT to_tax || '/' || to_igst || '/' || to_gstin FROM our_reco"),
            (std::vector<std::string>{"10000/1800/27AAACA1111A1Z5", "25050/0/27AAACA1111A1Z6",
                                      "30000/1800/27AAACA1111A1Z5"}));
}

TEST_F(ChangeDataTest, AnUpdatedRowOpensAgainByItsNewValues) {
  auto v = *changeDataFor(ws, 'O', 1, 1);
  v.invno = "INV/99";
  ASSERT_TRUE(rewriteBooksRow(ws, 'O', v));
  makeATemp2(ws);
  const auto again = changeDataFor(ws, 'O', 1, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->rowId, 1);
  EXPECT_EQ(again->dupinvno, "INV/99");
}

TEST_F(ChangeDataTest, BadAmountChangesNothing) {
  auto v = *changeDataFor(ws, 'O', 3, 3);
  v.cess = "12,x";
  // The amount is refused before the row is touched: the check below finds no ALTER mark on it.
  EXPECT_THROW(rewriteBooksRow(ws, 'O', v), table::TableError);
  EXPECT_EQ(column("SELECT to_chk FROM our_reco WHERE rowid = 3"), std::vector<std::string>{""});
  // A readable amount again, so the false below comes from the missing row and not from the text.
  v.cess = "1.5";
  v.rowId = 42;  // a row that is gone
  EXPECT_FALSE(rewriteBooksRow(ws, 'O', v));
  EXPECT_FALSE(rewriteBooksRow(ws, ' ', *changeDataFor(ws, 'O', 3, 3)));
}

}  // namespace
}  // namespace hx::workspace
