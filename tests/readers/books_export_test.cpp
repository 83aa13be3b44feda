/*
 * Checks the books export cell by cell, by loading an exported workbook again, and through the
 * button that asks for a file name. The table aTemp2 of a WorkingSet is the state the steps share:
 * a reader or a plain insert fills it, a correction or a search changes it, and writeBooksExport
 * turns what it then holds into sheet 1. exportBooks wraps that writer in prompts, messages and a
 * wait callback, which the tests record through a ScriptPrompter and a list of flags. A grid has
 * to be loaded before it can be exported, so the loads are fatal assertions.
 */
#include "readers/books_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/sheet/workbook.h"
#include "common/ui/script_prompter.h"
#include "docno/normaliser.h"
#include "readers/books_readers.h"
#include "readers/messages.h"
#include "tests/readers/books_fixtures.h"
#include "tests/support/held_lock.h"
#include "tests/support/package_reader.h"
#include "tests/support/table_rows.h"
#include "workspace/books_search.h"
#include "workspace/change_data.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using test::rowsOf;

// Every cell of sheet 1 of a workbook: "A2=T:text" or "F2=N:1000" for the cells that hold one.
std::vector<std::string> cellsOf(const std::string& path) {
  // The result runs row by row and, within a row, from left to right, so a test can slice it by
  // position as long as it counts filled cells. Numbers are compared in their display text:
  // 1000.50 comes back as N:1000.5.
  auto book = sheet::Workbook::open(path);
  std::vector<std::string> out;
  book->readRows(1, [&](const sheet::SheetRow& row) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const sheet::Cell& cell = row.cells[c];
      // A cell that should be blank shows as a reference missing from the list; the Tally test
      // rests on this.
      if (cell.kind == sheet::CellKind::Empty) continue;
      const std::string ref =
          sheet::columnLetters(static_cast<int>(c)) + std::to_string(row.number);
      out.push_back(ref + (cell.kind == sheet::CellKind::Text ? "=T:" + cell.text
                                                              : "=N:" + sheet::displayText(cell)));
    }
    return true;
  });
  return out;
}

std::string folderFile(const std::string& name) { return test::tempPath(name); }

// The books rows after a correction in Change Data of the row whose number is `invno`.
void correct(table::WorkingSet& ws, char code, const std::string& invno,
             const std::string& taxable) {
  // If several rows carry the number, the callback's false ends the query at the first of them.
  // Its rowid is what changeDataFor takes as the grid row.
  std::int64_t gridRow = 0;
  ws.query("SELECT rowid FROM aTemp2 WHERE to_invno = ?", {invno}, [&](const table::Row& r) {
    gridRow = r.integer(0);
    return false;
  });
  auto values = workspace::changeDataFor(ws, code, gridRow, 1);
  // A failed ASSERT returns from this helper alone; the calling test still runs on to its own
  // checks.
  ASSERT_TRUE(values);
  values->taxable = taxable;
  ASSERT_TRUE(workspace::rewriteBooksRow(ws, code, *values));
  docno::invoice::changebill(ws, workspace::kOurReco);
  // The test reads aTemp2 after this last step, so what it compares is the grid as all the steps
  // left it.
  ASSERT_TRUE(workspace::showAllBooks(ws, code));
}

TEST(OwnRecordExport, WritesEveryGridRowAsTextAndNumbers) {
  table::WorkingSet ws;
  ws.createTable(workspace::kATemp2, workspace::aTemp2Fields());
  // The row is inserted without a reader, so padding and odd values reach the export untouched.
  // Amounts go in as text and must come out as numbers; the leading 1 and the closing 7 have no
  // column in the sheet.
  ws.insert(workspace::kATemp2,
            {{std::int64_t{1}, std::string("Purchase"), std::string("27AAACR5055K1Z7"),
              std::string("  =SUM(A1)  "), std::string("007"), std::string("01-04-2024"),
              std::string("1000.50"), std::string("0"), std::string("90.04"), std::string("90.04"),
              std::string("12345678901.25"), std::string("ALTER"), std::string("7")}});
  const std::string path = writeBooksExport(ws, kOwnRecordExport, folderFile("own"));
  // A name without an extension gains .xlsx, and the returned path includes it.
  EXPECT_EQ(path, folderFile("own") + ".xlsx");
  EXPECT_EQ(cellsOf(path),
            (std::vector<std::string>{
                "A1=T:Documents Type", "B1=T:GSTIN of Supplier", "C1=T:Name of Supplier",
                "D1=T:Invoice No", "E1=T:Invoice Date", "F1=T:Taxable Amt", "G1=T:Integrated Tax",
                "H1=T:Central Tax", "I1=T:State/UT tax", "J1=T:CESS Amt", "K1=T:Alter Status",
                // Whatever the document type was, the row is an "Invoice"; a formula-like
                // supplier, a number with leading zeros and a date stay text.
                "A2=T:Invoice", "B2=T:27AAACR5055K1Z7", "C2=T:=SUM(A1)", "D2=T:007",
                "E2=T:01-04-2024", "F2=N:1000.5", "G2=N:0", "H2=N:90.04", "I2=N:90.04",
                "J2=N:12345678901.25", "K2=T:ALTER"}));
  // Bold, fill, wrap and sizes are not part of the cell values, so they are read from the XML
  // inside the package. K1 is the last heading, which shows that the style reaches the end of the
  // row.
  test::PackageReader pkg(path);
  const auto heading = pkg.look("xl/worksheets/sheet1.xml", "K1");
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.fill, "FFCCFFFF");
  EXPECT_EQ(heading.horizontal, "center");
  EXPECT_EQ(heading.vertical, "center");
  EXPECT_TRUE(heading.wrap);
  EXPECT_EQ(heading.fontName, "Calibri");
  EXPECT_TRUE(pkg.look("xl/worksheets/sheet1.xml", "C2").wrap);
  const auto sheet = pkg.part("xl/worksheets/sheet1.xml").child("worksheet");
  EXPECT_EQ(
      sheet.child("sheetData").find_child_by_attribute("row", "r", "1").attribute("ht").as_double(),
      35);
  // libxlsxwriter adds 5 pixels of padding to 7 pixels a character and cuts the result to 256ths:
  // (25 * 7 + 5) / 7 = 25.714..., stored as 6582 / 256 = 25.7109375.
  EXPECT_EQ(
      sheet.child("cols").find_child_by_attribute("col", "min", "3").attribute("width").as_double(),
      25.7109375);  // 25 characters, as libxlsxwriter stores them
}

TEST(TallyExport, LeavesThePlaceStatusAndItcColumnsEmpty) {
  table::WorkingSet ws;
  ReaderPipeline reader(ws, booksReader("tally"), import::Variant::Gstr2a);
  test::writeTallyErp9(folderFile("tally_for_export.xlsx"));
  ASSERT_EQ(reader.load(folderFile("tally_for_export.xlsx"), "1").status,
            hx::import::LoadStatus::Loaded);
  const std::string path = writeBooksExport(ws, kTallyExport, folderFile("tally.xlsx"));
  EXPECT_EQ(path, folderFile("tally.xlsx"));  // ".xlsx" is not added twice
  const auto cells = cellsOf(path);
  // All 17 headings are filled, so the first 17 entries are row 1 and row 2 starts at index 17.
  // There Cipla's amounts are the sums of its two lines: 590 + 118 = 708, 500 + 100 = 600 and 90 +
  // 18 = 108.
  EXPECT_EQ(
      std::vector<std::string>(cells.begin(), cells.begin() + 17),
      (std::vector<std::string>{
          "A1=T:Supplier Name", "B1=T:GSTIN of Supplier", "C1=T:Invoice No", "D1=T:Invoice Date",
          "E1=T:Invoice Value", "F1=T:Place of Supply", "G1=T:Status", "H1=T:Total Taxable Value",
          "I1=T:Integrated Tax Amount", "J1=T:ITC Available Integrated Tax",
          "K1=T:Central Tax Amount", "L1=T:ITC Available Central Tax", "M1=T:State Tax Amount",
          "N1=T:ITC Available State Tax", "O1=T:CESS Amount", "P1=T:ITC Available Cess Tax",
          "Q1=T:Alter Status"}));
  // Row 2: Cipla's two lines as one, no marker; F, G, J, L, N, P and Q stay empty.
  EXPECT_EQ(std::vector<std::string>(cells.begin() + 17, cells.begin() + 27),
            (std::vector<std::string>{"A2=T:Cipla & Co.", "B2=T:24AAACC1206D1ZM", "C2=T:TI/9",
                                      "D2=T:02-05-2024", "E2=N:708", "H2=N:600", "I2=N:108",
                                      "K2=N:0", "M2=N:0", "O2=N:0"}));
}

// Export, then read back with the loader of that layout: every row, amount and marker returns.
struct RoundTrip {
  // Serves as the test's name, where GoogleTest takes letters, digits and underscores, and as the
  // start of both file names.
  const char* name;
  // Its layout code must agree with exportLayout, 'O' with kOwnRecordExport and 'T' with
  // kTallyExport, because the code also picks the reader that loads the export back.
  const ReaderDescriptor* loadedBy;
  std::function<void(const std::string&)> write;
  const BooksExportLayout* exportLayout;
  const char* correctedInvno;
  // Columns that cannot survive the trip stay out: the own-record sheet has no invoice value, and
  // Ace keeps a GSTIN such as "29AABCT1332L1ZU BLR" whole where the tally reader cuts it to 15
  // characters.
  const char* compared;  // the columns compared before and after
};

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, RestoresEveryRowAmountAndMarker) {
  const RoundTrip& c = GetParam();
  table::WorkingSet ws;
  const std::string source = folderFile(std::string(c.name) + "_source.xlsx");
  c.write(source);
  ASSERT_EQ(ReaderPipeline(ws, *c.loadedBy, import::Variant::Gstr2b).load(source, "1").status,
            hx::import::LoadStatus::Loaded);
  const char code = c.loadedBy->layoutCode;
  // The new amount is in no source register, so a match after reloading shows that the corrected
  // grid was exported.
  correct(ws, code, c.correctedInvno, "4321.09");
  // Sorting by content keeps the comparison free of the order in which either table was filled.
  const std::string select = std::string("SELECT ") + c.compared + " FROM aTemp2 ORDER BY " +
                             "to_gstin, to_invno, to_date";
  const auto before = rowsOf(ws, select);
  // Marg and Busy already bring one marked row, KA-77, and the correction of INV/24-25/001 adds a
  // second. The Tally and Ace registers bring none, so there the corrected row stands alone.
  ASSERT_EQ(rowsOf(ws, "SELECT count(*) FROM aTemp2 WHERE to_chk = 'ALTER'"),
            test::TextRows{{c.loadedBy->layoutCode == 'T' ? "1" : "2"}});

  const std::string exported =
      writeBooksExport(ws, *c.exportLayout, folderFile(std::string(c.name) + "_export"));
  // A new working set, so that rows left from the first load cannot satisfy the comparison.
  table::WorkingSet back;
  // The sheet is now in the exported layout, not in that of the source package: Marg and Busy rows
  // come back through our_reco, Ace rows through the tally reader.
  if (code == 'O') {
    ASSERT_EQ(readers::ReaderPipeline(back, readers::our_reco(), import::Variant::Gstr2b)
                  .load(exported, "1")
                  .status,
              hx::import::LoadStatus::Loaded);
  } else {
    ASSERT_EQ(ReaderPipeline(back, booksReader("tally"), import::Variant::Gstr2b)
                  .load(exported, "1")
                  .status,
              hx::import::LoadStatus::Loaded);
  }
  EXPECT_EQ(rowsOf(back, select), before);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RoundTripTest,
    ::testing::Values(
        RoundTrip{"OwnBooksFromMarg", &booksReader("marg"), test::writeMarg, &kOwnRecordExport,
                  "INV/24-25/001",
                  "to_gstin, to_supp, to_invno, to_date, to_tax, to_igst, to_cgst, to_sgst, "
                  "to_cess, to_chk, to_bill1"},
        RoundTrip{"OwnBooksFromBusy", &booksReader("busy"), test::writeBusy, &kOwnRecordExport,
                  "INV/24-25/001",
                  "to_gstin, to_supp, to_invno, to_date, to_tax, to_igst, to_cgst, to_sgst, "
                  "to_cess, to_chk, to_bill1"},
        RoundTrip{"TallyFromTallyErp9", &booksReader("tally"), test::writeTallyErp9, &kTallyExport,
                  "KA-77",
                  "to_gstin, to_supp, to_invno, to_date, to_value, to_tax, to_igst, to_cgst, "
                  "to_sgst, to_cess, to_chk, to_bill1"},
        RoundTrip{"TallyFromAce", &booksReader("ace"), test::writeAce, &kTallyExport, "A-101",
                  "to_supp, to_invno, to_date, to_value, to_tax, to_igst, to_cgst, to_sgst, "
                  "to_cess, to_chk, to_bill1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The page-2 button ----------------------------------------------------------------------

class ExportButtonTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps GoogleTest from running the test body on an empty grid.
  void SetUp() override {
    test::writeMarg(folderFile("button_marg.xlsx"));
    ASSERT_EQ(ReaderPipeline(ws, booksReader("marg"), import::Variant::Gstr2a)
                  .load(folderFile("button_marg.xlsx"), "1")
                  .status,
              hx::import::LoadStatus::Loaded);
  }
  // Holds Marg's two purchases with a GSTIN: Reliance without a marker and Kaveri with one.
  table::WorkingSet ws;
  ui::ScriptPrompter prompter;
  std::vector<bool> waits;
  // Each call is appended, so the tests see the order and number of switches and not just the last
  // state.
  std::function<void(bool)> wait = [this](bool on) { waits.push_back(on); };
};

TEST_F(ExportButtonTest, AsksForTheNameShowsTheWaitLabelAndReports) {
  const std::string target = folderFile("AlterOwnRecord");
  // A workbook left by an earlier run would make the exists check below pass by itself.
  std::filesystem::remove(target + ".xlsx");
  prompter.answerPath(target);
  EXPECT_EQ(exportBooks(prompter, ws, kOwnRecordExport, wait), target + ".xlsx");
  // shown() includes the file dialog, while messages() in the tests below holds just the boxes.
  ASSERT_EQ(prompter.shown().size(), 2u);
  const ui::Shown& dialog = prompter.shown()[0];
  EXPECT_EQ(dialog.kind, ui::Shown::Kind::SaveFile);
  EXPECT_EQ(dialog.prompt, "Excel file:");
  EXPECT_EQ(dialog.defaultName, "AlterOwnRecord");
  EXPECT_EQ(dialog.extension, "xlsx");
  const ui::Shown& done = prompter.shown()[1];
  EXPECT_EQ(done.text, "File Export Successful.............");
  EXPECT_EQ(done.code, ui::mb::kOk + ui::mb::kInformation);
  EXPECT_EQ(done.title, "QOR");
  EXPECT_EQ(done.timeoutMs, 2000);
  EXPECT_EQ(waits, (std::vector<bool>{true, false}));
  EXPECT_TRUE(std::filesystem::exists(target + ".xlsx"));
  // A name typed with the older type is saved as .xlsx, in its place.
  prompter.answerPath(target + ".xls");
  // The .xlsx of the first export still exists here, so this also covers writing over a closed
  // workbook.
  EXPECT_EQ(exportBooks(prompter, ws, kOwnRecordExport, wait), target + ".xlsx");
  EXPECT_FALSE(std::filesystem::exists(target + ".xls.xlsx"));
}

TEST_F(ExportButtonTest, AWorkbookHeldOpenIsLeftAlone) {
  const std::string target = folderFile("held_open.xlsx");
  // The unnamed stream closes at the end of the statement, so "old" is in the file before the lock
  // is taken.
  std::ofstream(target) << "old";
  const test::HeldLock held(target);
  prompter.answerPath(target);
  EXPECT_FALSE(exportBooks(prompter, ws, kOwnRecordExport, wait));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "Excel File is already open same name\nPlease close the Excel File\nTry Again ");
  EXPECT_EQ(prompter.messages()[0].title, "Error Excel");
  // The label was switched on, so the failing path has to switch it off as well.
  EXPECT_EQ(waits, (std::vector<bool>{true, false}));
  std::ifstream old(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
}

TEST_F(ExportButtonTest, TallyExportProposesItsNameAndShowsNoWaitLabel) {
  table::WorkingSet books;
  test::writeTallyErp9(folderFile("button_tally.xlsx"));
  ASSERT_EQ(ReaderPipeline(books, booksReader("tally"), import::Variant::Gstr2a)
                .load(folderFile("button_tally.xlsx"), "1")
                .status,
            hx::import::LoadStatus::Loaded);
  prompter.answerPath(folderFile("tally_button.xlsx"));
  EXPECT_TRUE(exportBooks(prompter, books, kTallyExport, wait));
  EXPECT_EQ(prompter.shown()[0].defaultName, "AlterTallyRecord");
  // The callback was passed, yet the Tally layout leaves it uncalled.
  EXPECT_TRUE(waits.empty());
}

TEST_F(ExportButtonTest, CancelWritesNothingAndSaysNothing) {
  prompter.cancel();
  EXPECT_FALSE(exportBooks(prompter, ws, kOwnRecordExport, wait));
  EXPECT_TRUE(prompter.messages().empty());
  // This layout does use the label, but not before a path has been chosen.
  EXPECT_TRUE(waits.empty());
}

TEST_F(ExportButtonTest, FailureSaysWhatAndWhereAndHidesTheWaitLabel) {
  const std::string existing = folderFile("kept.xlsx");
  ASSERT_TRUE(writeBooksExport(ws, kOwnRecordExport, existing).size());
  // Taken before the failing exports, to show afterwards that they left a neighbouring workbook as
  // it was.
  const auto size = std::filesystem::file_size(existing);
  // A folder that is not there; then a target that is a folder.
  std::filesystem::create_directories(folderFile("a_folder.xlsx"));
  for (const std::string& target :
       {folderFile("no_such_folder") + "/out.xlsx", folderFile("a_folder.xlsx")}) {
    // A new prompter and an emptied list for each target keep the counts below at one box and one
    // on-off pair.
    ui::ScriptPrompter p;
    waits.clear();
    p.answerPath(target);
    EXPECT_FALSE(exportBooks(p, ws, kOwnRecordExport, wait));
    const auto shown = p.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "File Export Failed: the workbook was not written.");
    // The file chosen and the cause, never the hidden temporary written first.
    EXPECT_TRUE(shown[0].detail.starts_with("The workbook cannot")) << shown[0].detail;
    EXPECT_NE(shown[0].detail.find(target + ": "), std::string::npos) << shown[0].detail;
    // The detail quotes the target, so this check also needs a temporary folder whose path has no
    // name starting with a dot.
    EXPECT_EQ(shown[0].detail.find("/."), std::string::npos) << shown[0].detail;
    EXPECT_EQ(shown[0].code, ui::mb::kOk + ui::mb::kStop);
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
  }
  EXPECT_EQ(std::filesystem::file_size(existing), size);
  ui::ScriptPrompter none;
  table::WorkingSet empty;
  none.answerPath(folderFile("nothing.xlsx"));
  // This set has no aTemp2 at all, so no file comes out. The wait callback may be left out of the
  // call.
  EXPECT_FALSE(exportBooks(none, empty, kOwnRecordExport));
  EXPECT_FALSE(std::filesystem::exists(folderFile("nothing.xlsx")));
}

TEST_F(ExportButtonTest, WritesWhatThePageTwoSearchLeft) {
  // The search changes the grid that the export reads, and it ignores case: "KAVERI" finds "Kaveri
  // Agencies".
  ASSERT_TRUE(workspace::searchBooks(ws, 'O', "KAVERI"));
  const auto one = cellsOf(writeBooksExport(ws, kOwnRecordExport, folderFile("found.xlsx")));
  // 11 headings and 11 filled cells, the marker in K2 included. Index 11 is A2, so index 12 is B2.
  EXPECT_EQ(one.size(), 22u);
  EXPECT_EQ(one[12], "B2=T:29AABCT1332L1ZU");
  ASSERT_TRUE(workspace::searchBooks(ws, 'O', "NOBODY"));
  // An empty table still gives a workbook with its headings, unlike the missing table in the test
  // above.
  EXPECT_EQ(cellsOf(writeBooksExport(ws, kOwnRecordExport, folderFile("none.xlsx"))).size(), 11u);
}

TEST(ExportLayout, FollowsTheLayoutCode) {
  EXPECT_EQ(exportLayoutFor('O'), &kOwnRecordExport);
  EXPECT_EQ(exportLayoutFor('T'), &kTallyExport);
  // An unknown code gives a null pointer, which a caller has to test for before use.
  EXPECT_EQ(exportLayoutFor(' '), nullptr);
}

}  // namespace
}  // namespace hx::readers
