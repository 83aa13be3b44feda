/*
 * Covers editing one books note: noteChangeDataFor turns an opened grid row into text values, and
 * applyNoteChangeData writes them to our_reco and fills the aTemp2 grid again. Two of the three
 * starting rows share GSTIN, number and date, so a write that located its row by those would
 * change both.
 */
#include "workspace/note_change_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/note_search.h"
#include "workspace/note_tables.h"

namespace hx::workspace {
namespace {

class NoteChangeData : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.createTable(kOurReco, noteOurRecoFields());
    add("27AAACR5055K1Z7", "Alpha Traders", "CN-7", "7");
    add("27AAACR5055K1Z7", "Alpha Trading Co", "CN-7", "7");  // same GSTIN, number and date
    add("29AABCT1332L1ZT", "Beta Co", "DN-4", "4");
    makeNoteATemp2(ws);
  }

  void add(const std::string& gstin, const std::string& supplier, const std::string& invno,
           const std::string& key) {
    // Numbers the rows 1, 2, 3 in the order they are added. The values below follow the column
    // order of noteOurRecoFields().
    const std::int64_t rec = ws.rowCount(kOurReco) + 1;
    ws.insert(kOurReco, {{rec, gstin, supplier, invno, std::string(), std::string("01-05-2021"),
                          false, std::string("118"), std::string(), std::string("18"),
                          std::string("100"), std::string("18"), std::string("0"), std::string("0"),
                          std::string("1.5"), std::string(), std::string("Credit Note"), key}});
  }

  // our_reco as "supplier|invno|taxable|cess|chk|key" per row.
  std::vector<std::string> books() const {
    std::vector<std::string> out;
    ws.query(
        "SELECT to_supplier, to_invno, to_taxable, to_cess, to_chk, to_bill1 FROM our_reco "
        "ORDER BY rowid",
        {}, [&](const table::Row& r) {
          out.push_back(r.text(0) + "|" + r.text(1) + "|" + r.money(2).format() + "|" +
                        r.money(3).format() + "|" + r.text(4) + "|" + r.text(5));
          return true;
        });
    return out;
  }

  // A search can narrow the grid, so the row id is looked up in aTemp2 at the time of use. The
  // supplier must be present there, since the result is dereferenced directly.
  std::int64_t gridRowOf(const std::string& supplier) const {
    return std::get<std::int64_t>(
        *ws.scalar("SELECT rowid FROM aTemp2 WHERE to_supplier = ?", {supplier}));
  }

  table::WorkingSet ws;
};

TEST_F(NoteChangeData, UpdateRewritesTheOpenedNoteOnlyAndShowsEveryRowAgain) {
  noteBooksSearch(ws, "trading");  // a narrowed grid: only the second row
  ASSERT_EQ(ws.rowCount(kATemp2), 1);
  auto values = noteChangeDataFor(ws, 'T', gridRowOf("Alpha Trading Co"), 1);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->supplier, "Alpha Trading Co");
  EXPECT_EQ(values->taxable, "100.00");
  EXPECT_EQ(values->dtype, "");
  values->invno = " CN/21-22/0099";
  // Amounts are typed as text and stored as money: 750.5 reads back as 750.50, and the negative
  // cess is accepted.
  values->taxable = "750.5";
  values->cess = "-2";
  applyNoteChangeData(ws, 'T', *values);
  EXPECT_EQ(books(), (std::vector<std::string>{
                         "Alpha Traders|CN-7|100.00|1.50|0|7",
                         // stored as typed; the blank does not reach the key
                         "Alpha Trading Co| CN/21-22/0099|750.50|-2.00|1|99",
                         "Beta Co|DN-4|100.00|1.50|0|4",
                     }));
  EXPECT_EQ(ws.rowCount(kATemp2), 3);
  // The rebuilt grid must carry the altered mark too, not just our_reco.
  EXPECT_EQ(std::get<std::int64_t>(*ws.scalar("SELECT to_chk FROM aTemp2 WHERE rowid = 2")), 1);
}

TEST_F(NoteChangeData, UpdateWithoutAnEditStillMarksAndABlankLayoutChangesNothing) {
  const auto before = books();
  auto values = noteChangeDataFor(ws, 'T', gridRowOf("Beta Co"), 3);
  ASSERT_TRUE(values);
  applyNoteChangeData(ws, ' ', *values);
  EXPECT_EQ(books(), before);
  // A blank layout has no values to open either, just as applying with it wrote nothing.
  EXPECT_FALSE(noteChangeDataFor(ws, ' ', gridRowOf("Beta Co"), 3));

  // Text that is no amount makes the update throw, and the row keeps both its values and its unset
  // mark.
  values->igst = "12a";
  EXPECT_THROW(applyNoteChangeData(ws, 'T', *values), table::TableError);
  EXPECT_EQ(books(), before);

  // The same amount as the stored 18, so nothing but the mark changes, from 0 to 1.
  values->igst = "18.00";
  applyNoteChangeData(ws, 'T', *values);
  EXPECT_EQ(books().back(), "Beta Co|DN-4|100.00|1.50|1|4");
}

}  // namespace
}  // namespace hx::workspace
