// The combined workbook: the template filled cell by cell, the default template written when
// the working folder has none, and a failed save that leaves nothing behind.
#include "merge/combined_workbook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/dbf/dbf_table.h"
#include "common/xlsx/atomic_save.h"
#include "common/xlsx/workbook_writer.h"
#include "merge/merge_run.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "tests/merge/merge_test_support.h"
#include "tests/merge/month_workbooks.h"
#include "tests/support/held_lock.h"

namespace hx::merge {
namespace {

using test::textAt;

const std::string kGstin = "27ABCDE1234F1Z5";

// A full merge in two temporary folders. run writes the monthly workbooks, merges them into ws and
// saves the combined workbook from there. ws keeps the merged rows afterwards, so a test can call
// genexcel again without merging anew. saved is empty when no workbook was written, so tests
// assert it before they dereference it.
struct Merged {
  test::TempFolder monthly;  // the monthly workbooks and the combined one
  test::TempFolder working;  // the program's working folder with the template
  table::WorkingSet ws;
  // Twelve keys in financial-year order, from 042024 for April to 032025 for March.
  std::vector<std::string> keys = monthKeys(dates::Date{2024, 4, 1});
  std::optional<std::string> saved;

  // missing and shortMonth are positions in the financial year, not calendar months: 7 is October
  // and 9 is December. Zero matches no position, so by default all twelve months are written in
  // full.
  void run(test::Layout fixture, const MergeLayout& layout, int missing = 0, int shortMonth = 0) {
    for (int i = 1; i <= 12; ++i) {
      if (i == missing) continue;
      const std::string& key = keys[static_cast<std::size_t>(i - 1)];
      const std::string name = test::monthFileName(fixture, kGstin, key);
      test::writeMonth(fixture, monthly / name, kGstin, key,
                       test::sampleMonth(fixture, std::stoi(key.substr(0, 2)), 1),
                       i == shortMonth ? 5 : 0);
    }
    // The picked file is April's, so passing 1 as missing would name a workbook that was not
    // written.
    const std::string picked = (monthly / test::monthFileName(fixture, kGstin, keys[0])).string();
    MergeRun merge(ws, layout, MonthFiles(layout.naming, monthly.path(), kGstin, picked), keys);
    merge.runAll();
    saved = genexcel(ws, layout, kGstin, "2024-2025", monthly.path(), working.path());
  }
};

TEST(CombinedWorkbook, Gstr2aCellByCell) {
  Merged m;
  // October gets no file and December gets a workbook of five sheets, so the row counts below
  // differ between sections.
  m.run(test::Layout::Gstr2a, gstr2aLayout(), 7, 9);
  ASSERT_TRUE(m.saved);
  EXPECT_EQ(*m.saved, (m.monthly / "27ABCDE1234F1Z5_2024-2025_COMBINE.xlsx").string());
  EXPECT_TRUE(std::filesystem::exists(m.working / "COMBINE.XLSX"));  // the default template

  const auto cover = test::readSheet(*m.saved, 1);
  EXPECT_EQ(textAt(cover, 2, 2), kGstin);
  EXPECT_EQ(textAt(cover, 3, 4), "2024-2025");

  const auto b2b = test::readSheet(*m.saved, 2);
  // Five rows a month from row 7 (no "-Total" row), eleven months in month order.
  EXPECT_EQ(textAt(b2b, 6, 0), "GSTIN of Supplier");
  // Eleven months of five rows fill rows 7 to 61. readSheet's rows are ordered by number, so the
  // last entry is the last row written.
  EXPECT_EQ(b2b.rbegin()->first, 7 + 55 - 1);
  const std::vector<std::string> firstRow{"27AAACR1001K1Z1",
                                          "Supplier & Sons Pvt. Ltd. 1",
                                          "INV/2024-25/04001",
                                          "R",
                                          "02-04-2024",
                                          "1180",
                                          "27-Maharashtra",
                                          "N",
                                          "18",
                                          "1000",
                                          "0",
                                          "90",
                                          "90",
                                          "0",
                                          "Y",
                                          "11-05-2024",
                                          "042024",
                                          "Y"};
  // Rows count from 1 and columns from 0, so (7, 0) is cell A7. In this row the invoice value 1180
  // is the taxable 1000 plus 90 and 90 of tax.
  for (std::size_t c = 0; c < firstRow.size(); ++c)
    EXPECT_EQ(textAt(b2b, 7, static_cast<int>(c)), firstRow[c]) << "column " << c;
  // Comparing text cannot tell a number from a string that looks the same, so the amount and rate
  // columns are also checked for their cell type.
  for (int c : {5, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(test::isNumberAt(b2b, 7, c)) << c;
  EXPECT_FALSE(test::isNumberAt(b2b, 9, 2));
  EXPECT_EQ(textAt(b2b, 9, 2), "000445");     // a number with leading zeros stays text
  EXPECT_EQ(textAt(b2b, 10, 2), "GST-0434");  // the non-breaking space is gone
  // Looks at each data row, because a "-Total" row could slip in within any month.
  for (const auto& [row, cells] : b2b) {
    if (row < 7) continue;
    EXPECT_EQ(textAt(b2b, row, 2).find("Total"), std::string::npos) << row;
  }
  EXPECT_EQ(textAt(b2b, 7 + 5, 2), "INV/2024-25/05001");      // May follows April
  // April to September take six blocks of five, rows 7 to 36, so row 37 is November's first. A
  // missing month leaves no blank rows behind.
  EXPECT_EQ(textAt(b2b, 7 + 6 * 5, 2), "INV/2024-25/11001");  // October is missing

  const auto b2ba = test::readSheet(*m.saved, 3);
  EXPECT_EQ(textAt(b2ba, 8, 0), "OLD-04");  // amended invoices start at row 8
  EXPECT_EQ(textAt(b2ba, 8, 6), "03-04-2024");
  const auto cdnr = test::readSheet(*m.saved, 4);
  EXPECT_EQ(textAt(cdnr, 7, 2), "Credit Note");
  EXPECT_EQ(textAt(cdnr, 7, 3), "0047");
  EXPECT_EQ(textAt(cdnr, 7, 4), "R");
  const auto isd = test::readSheet(*m.saved, 6);
  EXPECT_EQ(textAt(isd, 7, 4), "ISD-04");
  // One row a month for ten months: October has no file and December's workbook has no such sheet.
  EXPECT_EQ(isd.rbegin()->first, 7 + 10 - 1);  // no ISD sheet in the five-sheet month
  const auto tcs = test::readSheet(*m.saved, 10);
  EXPECT_EQ(textAt(tcs, 7, 5), "19000");
  const auto impg = test::readSheet(*m.saved, 11);
  EXPECT_EQ(textAt(impg, 7, 2), "BE04001");
  EXPECT_EQ(impg.rbegin()->first, 7 + 10 - 1);  // the all-zero entry is dropped
  const auto sez = test::readSheet(*m.saved, 12);
  EXPECT_EQ(textAt(sez, 7, 0), "27AAACR1014K1Z4");
  // The saved workbook opens on the SEZ sheet just read, which is number 12 here and 11 in the 2B
  // layout.
  EXPECT_EQ(sheet::Workbook::open(*m.saved)->activeSheet(), 12);
}

TEST(CombinedWorkbook, Gstr2bCellByCell) {
  Merged m;
  // Position 3 leaves out June, so eleven months remain and April's rows still come first.
  m.run(test::Layout::Gstr2b, gstr2bLayout(), 3);
  ASSERT_TRUE(m.saved);
  EXPECT_EQ(*m.saved, (m.monthly / "27ABCDE1234F1Z5_2024-2025_GSTR2B.xlsx").string());
  EXPECT_TRUE(std::filesystem::exists(m.working / "GSTR2B.XLSX"));
  // The 2B template numbers its sheets differently: B2B is sheet 4 here and sheet 2 in the 2A
  // workbook.
  const auto b2b = test::readSheet(*m.saved, 4);
  const std::vector<std::string> first{"27AAACR1001K1Z1",
                                       "Supplier & Sons Pvt. Ltd. 1",
                                       "INV/2024-25/04001",
                                       "R",
                                       "02-04-2024",
                                       "1180",
                                       "27-Maharashtra",
                                       "N",
                                       "18",
                                       "1000",
                                       "0",
                                       "90",
                                       "90",
                                       "0",
                                       "Apr'24",
                                       "11-05-2024",
                                       "Yes",
                                       "",
                                       "",
                                       "e-Invoice",
                                       "IRN2BINV/2024-25/04001"};
  for (std::size_t c = 0; c < first.size(); ++c)
    EXPECT_EQ(textAt(b2b, 7, static_cast<int>(c)), first[c]) << "column " << c;
  EXPECT_EQ(textAt(b2b, 7, 21), "");               // the IRN date is not written
  EXPECT_EQ(b2b.rbegin()->first, 7 + 11 * 5 - 1);  // eleven months, no "-Total" row
  const auto cdnr = test::readSheet(*m.saved, 6);
  EXPECT_EQ(textAt(cdnr, 7, 2), "0047");  // the note number keeps its leading zeros
  // As a number the cell would show 47, so the cell type is checked along with the text.
  EXPECT_FALSE(test::isNumberAt(cdnr, 7, 2));
  EXPECT_EQ(textAt(cdnr, 7, 3), "Credit Note");
  EXPECT_EQ(textAt(cdnr, 7, 5), "05-04-2024");
  EXPECT_EQ(textAt(cdnr, 7, 9), "18");
  EXPECT_EQ(textAt(cdnr, 7, 21), "IRN-NOTE-04");
  const auto sez = test::readSheet(*m.saved, 11);
  EXPECT_EQ(textAt(sez, 7, 4), "SEZ04");
  // The sheets no section takes stay as the template has them.
  const auto b2ba = test::readSheet(*m.saved, 5);
  EXPECT_EQ(b2ba.size(), 1u);
  EXPECT_EQ(sheet::Workbook::open(*m.saved)->activeSheet(), 11);
}

TEST(CombinedWorkbook, LaterLayoutFillsTheGstr2aSheetsByFieldName) {
  Merged m;
  // All twelve months are written in full, which the 12 * 6 rows below rely on.
  m.run(test::Layout::LaterGstr2a, laterGstr2aLayout());
  ASSERT_TRUE(m.saved);
  const auto b2b = test::readSheet(*m.saved, 2);
  EXPECT_EQ(textAt(b2b, 7, 2), "INV/2024-25/04001");
  EXPECT_EQ(textAt(b2b, 7, 3), "R");
  EXPECT_EQ(textAt(b2b, 7, 15), "11-05-2024");
  // Six rows a month: the later layout keeps a "-Total" row whose GSTIN passes the rules.
  EXPECT_EQ(b2b.rbegin()->first, 7 + 12 * 6 - 1);
  // The fifth of April's six rows, 7 to 12.
  EXPECT_EQ(textAt(b2b, 11, 2), "INV-04-Total");
  const auto cdnr = test::readSheet(*m.saved, 4);
  EXPECT_EQ(textAt(cdnr, 7, 2), "Credit Note");
  EXPECT_EQ(textAt(cdnr, 7, 3), "0047");
  EXPECT_EQ(textAt(cdnr, 7, 4), "R");
  EXPECT_EQ(textAt(cdnr, 7, 5), "05-04-2024");
  // Fields the later sections lack stay blank; the rest of the row is in place.
  const auto cdnra = test::readSheet(*m.saved, 5);
  // A field that is absent leaves its own column blank and does not shift the others: column 1
  // still holds the old note number.
  EXPECT_EQ(textAt(cdnra, 7, 0), "");
  EXPECT_EQ(textAt(cdnra, 7, 1), "CN-OLD-04");
  EXPECT_EQ(textAt(cdnra, 7, 6), "CN-NEW-04");
  const auto isd = test::readSheet(*m.saved, 6);
  EXPECT_EQ(textAt(isd, 7, 0), "");
  EXPECT_EQ(textAt(isd, 7, 4), "ISD-04");
  EXPECT_EQ(textAt(isd, 7, 6), "");
  EXPECT_EQ(textAt(isd, 7, 10), "50");
  const auto isda = test::readSheet(*m.saved, 7);
  EXPECT_EQ(textAt(isda, 7, 0), "");
  EXPECT_EQ(textAt(isda, 7, 1), "ISDA-04");
  EXPECT_EQ(textAt(isda, 7, 7), "ISD-OLD-04");
}

TEST(CombinedWorkbook, TheTemplateInTheWorkingFolderIsFilledNotReplaced) {
  Merged m;
  xlsx::WorkbookWriter own;
  own.addSheet("Cover").text("A1", "Our own cover");
  // With the cover this makes twelve sheets, as many as the 2A layout addresses. The heading in
  // row 6 sits directly above the first data row, so an overwritten heading would show.
  for (int s = 2; s <= 12; ++s) own.addSheet("S" + std::to_string(s)).text("A6", "Heading");
  own.save((m.working / "combine.xlsx").string());  // found whatever its letter case
  m.run(test::Layout::Gstr2a, gstr2aLayout());
  ASSERT_TRUE(m.saved);
  // An upper-case file next to the lower-case one would mean that the default template had been
  // written in spite of the existing one.
  EXPECT_FALSE(std::filesystem::exists(m.working / "COMBINE.XLSX"));
  const auto cover = test::readSheet(*m.saved, 1);
  EXPECT_EQ(textAt(cover, 1, 0), "Our own cover");
  // The GSTIN goes into C2 while the cover's own A1 stays, so the sheet is filled in and not
  // rebuilt.
  EXPECT_EQ(textAt(cover, 2, 2), kGstin);
  const auto b2b = test::readSheet(*m.saved, 2);
  EXPECT_EQ(textAt(b2b, 6, 0), "Heading");
  EXPECT_EQ(textAt(b2b, 7, 2), "INV/2024-25/04001");
}

TEST(CombinedWorkbook, AYearWithoutB2bRowsIsWrittenWhenAnotherSectionHasRows) {
  Merged m;
  auto month = test::sampleMonth(test::Layout::Gstr2a, 4, 0);
  // April's workbook gets sheet 4 alone, and the other eleven months have no file. The merge has
  // to get through both gaps without an error.
  test::writeMonth(test::Layout::Gstr2a, m.monthly / "27ABCDE1234F1Z5_042024_R2A.xlsx", kGstin,
                   "042024", {{4, month[4]}});
  MergeRun run(m.ws, gstr2aLayout(), MonthFiles(MonthNaming::Gstr2a, m.monthly.path(), kGstin, ""),
               m.keys);
  run.runAll();
  const auto saved =
      genexcel(m.ws, gstr2aLayout(), kGstin, "2024-2025", m.monthly.path(), m.working.path());
  ASSERT_TRUE(saved);
  EXPECT_EQ(test::readSheet(*saved, 2).rbegin()->first, 6);  // B2B: headings only
  // Row 8 is the second note of April, so rows from a later section reach the workbook although
  // B2B is empty.
  EXPECT_EQ(textAt(test::readSheet(*saved, 4), 8, 3), "DN-04");
}

TEST(CombinedWorkbook, NoRowsNoWorkbookAndAFailedSaveLeavesNothing) {
  Merged none;
  MergeRun empty(none.ws, gstr2aLayout(),
                 MonthFiles(MonthNaming::Gstr2a, none.monthly.path(), kGstin, ""), none.keys);
  empty.runAll();
  // No merged rows means an empty result and not an exception. The empty folder checked next shows
  // that nothing was written on the way.
  EXPECT_FALSE(genexcel(none.ws, gstr2aLayout(), kGstin, "2024-2025", none.monthly.path(),
                        none.working.path()));
  EXPECT_TRUE(std::filesystem::is_empty(none.monthly.path()));

  Merged m;
  m.run(test::Layout::Gstr2a, gstr2aLayout());
  ASSERT_TRUE(m.saved);
  // A folder in the way of the workbook: the save fails and leaves no file behind.
  std::filesystem::remove(*m.saved);
  // A directory under the workbook's own name cannot be replaced by a file, which makes the save
  // fail at its target.
  std::filesystem::create_directory(*m.saved);
  EXPECT_THROW(
      genexcel(m.ws, gstr2aLayout(), kGstin, "2024-2025", m.monthly.path(), m.working.path()),
      sheet::SheetError);
  std::size_t files = 0;
  // The blocking directory also ends in .xlsx, so only regular files are counted. The twelve
  // monthly workbooks must be all that remains.
  for (const auto& e : std::filesystem::directory_iterator(m.monthly.path()))
    files += e.path().extension() == ".xlsx" && e.is_regular_file();
  EXPECT_EQ(files, 12u);
  // Names built from a bad GSTIN or year are refused before any file is touched.
  EXPECT_THROW(
      genexcel(m.ws, gstr2aLayout(), "../x", "2024-2025", m.monthly.path(), m.working.path()),
      sheet::SheetError);
  // The year is part of the file name just as the GSTIN is, so path characters in it are refused
  // too.
  EXPECT_THROW(
      genexcel(m.ws, gstr2aLayout(), kGstin, "../../x", m.monthly.path(), m.working.path()),
      sheet::SheetError);
}

// A second run while a spreadsheet program holds the first run's workbook open ends in the
// error, writing no file; the workbook stays as the first run left it.
TEST(CombinedWorkbook, ASecondRunWhileTheWorkbookIsHeldOpenWritesNothing) {
  Merged m;
  m.run(test::Layout::Gstr2a, gstr2aLayout());
  ASSERT_TRUE(m.saved);
  // Write time and size are taken before the failing run, so that the checks after it can show the
  // workbook was neither rewritten nor cut short.
  const auto before = std::filesystem::last_write_time(*m.saved);
  const auto size = std::filesystem::file_size(*m.saved);
  {
    // The lock lasts until the end of this block. It has to be gone before the last call, which
    // expects the save to succeed.
    const hx::test::HeldLock held(*m.saved);
    EXPECT_THROW(
        genexcel(m.ws, gstr2aLayout(), kGstin, "2024-2025", m.monthly.path(), m.working.path()),
        xlsx::HeldOpenError);
  }
  EXPECT_EQ(std::filesystem::last_write_time(*m.saved), before);
  EXPECT_EQ(std::filesystem::file_size(*m.saved), size);
  std::size_t hidden = 0;
  // A name with a leading dot is easy to overlook in a folder listing, so leftovers of that kind
  // are counted separately.
  for (const auto& e : std::filesystem::directory_iterator(m.monthly.path()))
    hidden += e.path().filename().string().starts_with(".");
  EXPECT_EQ(hidden, 0u);
  // Closed again, the next run replaces it.
  EXPECT_TRUE(
      genexcel(m.ws, gstr2aLayout(), kGstin, "2024-2025", m.monthly.path(), m.working.path()));
}

TEST(MonthTables, AMonthViewShowsTheTableOrderedByGstinWithMissingFieldsBlank) {
  test::TempFolder working;
  table::WorkingSet ws;
  // Nothing has been created yet: a month without a table file is reported as Missing, which
  // differs from a table that exists but has no rows.
  EXPECT_EQ(showMonthTable(ws, working.path(), kGstin, "042024"), MonthView::Missing);
  {
    // The inner block destroys the table object before showMonthTable looks for the file. The same
    // holds for the filled table further down.
    auto empty = dbf::DbfTable::create(working / "27ABCDE1234F1Z5_052024.dbf",
                                       {dbf::DbfField::text("gstin", 20)});
  }
  EXPECT_EQ(showMonthTable(ws, working.path(), kGstin, "052024"), MonthView::NoRows);
  {
    auto t =
        dbf::DbfTable::create(working / "27ABCDE1234F1Z5_042024.DBF",
                              {dbf::DbfField::text("gstin", 20), dbf::DbfField::text("invno", 25),
                               dbf::DbfField::number("value", 12, 2)});
    // The supplier that sorts last is appended first, so file order and GSTIN order differ.
    t.append({{"gstin", std::string("29BBBBB2222B2Z2")},
              {"invno", std::string("B-1")},
              {"value", 10.5}});
    t.append({{"gstin", std::string("27AAAAA1111A1Z1")},
              {"invno", std::string("A-1")},
              {"value", 20.0}});
  }
  ASSERT_EQ(showMonthTable(ws, working.path(), kGstin, "042024"), MonthView::Shown);
  std::vector<std::string> rows;
  // Reading by rowid shows the order in which the rows were placed in aTemp1, so the sorting must
  // have happened while the table was filled.
  ws.query("SELECT recno, invno, value, amend FROM aTemp1 ORDER BY rowid", {},
           [&](const table::Row& r) {
             rows.push_back(r.text(0) + " " + r.text(1) + " " + r.text(2) + " [" + r.text(3) + "]");
             return true;
           });
  // recno keeps the record's position in the file, which is why 2 comes before 1. Amounts come
  // back in hundredths, 20.0 as 2000 and 10.5 as 1050. amend is not a field of this table and
  // shows as blank.
  EXPECT_EQ(rows, (std::vector<std::string>{"2 A-1 2000 []", "1 B-1 1050 []"}));
}

TEST(MonthTables, DeleteRemovesOnlyTheNamedTable) {
  test::TempFolder working;
  // The names share the GSTIN or the extension, so a match on just one part would remove too much.
  // Their content is a single letter, so deletion has to work by name, without reading a valid
  // table.
  for (const char* name : {"27ABCDE1234F1Z5_042024.dbf", "27ABCDE1234F1Z5_042024.fpt",
                           "27ABCDE1234F1Z5_b2b.dbf", "27ABCDE1234F1Z5_Combine.DBF", "other.dbf"})
    std::ofstream(working / name) << "x";
  EXPECT_TRUE(deleteMonthTable(working.path(), kGstin, "042024"));
  // No file exists for this month, and that gives false instead of an exception.
  EXPECT_FALSE(deleteMonthTable(working.path(), kGstin, "052024"));
  // The file on disk ends in .DBF, so the extension is matched whatever its letter case.
  EXPECT_TRUE(deleteMonthTable(working.path(), kGstin, "Combine"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(working.path()))
    left.push_back(e.path().filename().string());
  // A directory iterator returns entries in no particular order, so the names are sorted before
  // the comparison. The .fpt file stays even though the .dbf of the same name is gone.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"27ABCDE1234F1Z5_042024.fpt", "27ABCDE1234F1Z5_b2b.dbf",
                                            "other.dbf"}));
}

}  // namespace
}  // namespace hx::merge
