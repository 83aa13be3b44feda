/*
 * Writes workbooks of credit and debit notes to temporary paths, loads them through ReaderPipeline
 * with the portal layout (gstr_2a_crdr) or the books layout (tallycrdr), and reads the resulting
 * tables back as pipe-joined texts. Each pipeline works on a WorkingSet that the test owns, so
 * what one load leaves there is what the next load, the queries and recontally see. The tests that
 * check what a bad load leaves behind therefore load a good workbook first. The dialog test goes
 * through run with a scripted prompter; the others hand load a path and a sheet answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/ui/script_prompter.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "tests/support/note_fixtures.h"
#include "tests/support/prompter_checks.h"
#include "workspace/messages.h"
#include "workspace/note_matching.h"
#include "workspace/note_tables.h"

namespace hx::readers {
namespace {

using workspace::kATemp1;
using workspace::kATemp2;
using workspace::kOurReco;
using workspace::kPortal2;
using workspace::recontally;
namespace msg = workspace::msg;

// Rows of a query as "a|b|c" texts, amounts with two decimals.
std::vector<std::string> rows(const table::WorkingSet& ws, const std::string& sql,
                              const std::vector<bool>& money = {}) {
  std::vector<std::string> out;
  ws.query(sql, {}, [&](const table::Row& r) {
    std::string line;
    for (int i = 0; i < r.columnCount(); ++i) {
      // Columns past the end of the money list are read as text, so the default empty list gives a
      // row of texts.
      const bool isMoney = static_cast<std::size_t>(i) < money.size() && money[i];
      // The bar stands before every column but the first, so an empty field still shows: with an
      // empty third column a row reads "a|b||d".
      line += (i ? "|" : "") + (isMoney ? r.money(i).format() : r.text(i));
    }
    out.push_back(line);
    return true;
  });
  return out;
}

// Positions follow the SELECT in portalRows: value, at 4, to cess, at 10, are amounts. The rate
// gst is among them and so prints as 18.00. A column added to that SELECT needs its flag here at
// the same position.
const std::vector<bool> kPortalMoney{false, false, false, false, true, true,
                                     true,  true,  true,  true,  true, false};

std::vector<std::string> portalRows(const table::WorkingSet& ws) {
  return rows(ws,
              "SELECT GSTIN, invno, TYPE, date, value, gst, taxable, igst, cgst, sgst, cess, bill1 "
              "FROM PORTAL ORDER BY rowid",
              kPortalMoney);
}

// The answer is text, as a user would type it. The sheet after it, 7 or 5, is the amendments
// sheet, which gives this loader no note.
std::string defaultSheet(import::Variant v) { return v == import::Variant::Gstr2b ? "6" : "4"; }

// lastColumn counts from 0 at column A, so 15 ends the sheet at P, while 99 lies beyond what the
// loader needs. Window and column both go into the file name, so a narrowed workbook does not
// overwrite the full one that a test loads again.
std::string portalPath(import::Variant v, int lastColumn = 99) {
  const auto path = test::tempPath(std::string(v == import::Variant::Gstr2b ? "gstr2b" : "gstr2a") +
                                   "_notes_" + std::to_string(lastColumn) + ".xlsx");
  test::writePortalNotes(path, v, lastColumn);
  return path;
}

std::string tallyPath(int lastColumn = 99) {
  const auto path = test::tempPath("tally_notes_" + std::to_string(lastColumn) + ".xlsx");
  test::writeTallyNotes(path, lastColumn);
  return path;
}

// GoogleTest builds a new fixture for each test and parameter, so ws starts empty in every run.
class PortalNotes : public ::testing::TestWithParam<import::Variant> {
 protected:
  table::WorkingSet ws;
};

// The GSTR-2B sheet holds the number in C and the type in D; each window reads its own layout
// into the same rows and keys.
TEST_P(PortalNotes, LoadsOneRowPerNoteWithItsKeyAndTheSignRule) {
  const auto path = portalPath(GetParam());
  ReaderPipeline loader(ws, gstr_2a_crdr(), GetParam());
  ASSERT_EQ(loader.load(path, defaultSheet(GetParam())).status, import::LoadStatus::Loaded);
  const std::vector<std::string> expected = {
      // number cell behind a non-breaking space; year-month-day text date
      "27AAACR5055K1Z7|4500123|C|03-06-2021|118.00|18.00|100.00|0.00|9.00|9.00|0.00|4500123",
      // two rate lines: value taken once, rate summed, amounts made positive, cess keeps its sign
      "27AAACR5055K1Z7|CN/21-22/101|C|15-05-2021|2375.00|30.00|1500.00|0.00|105.00|105.00|-5.00|"
      "101",
      "29AABCT1332L1ZT|DN-55|D|20-05-2021|1180.00|18.00|1000.00|180.00|0.00|0.00|-2.00|55",
  };
  EXPECT_EQ(portalRows(ws), expected);
  // This table holds rate lines, not notes: one for 4500123, two for CN/21-22/101 and one for
  // DN-55 make 4, against 3 notes in PORTAL.
  EXPECT_EQ(ws.rowCount(kPortal2), 4);  // the "-" rate line is gone
  EXPECT_EQ(rows(ws, "SELECT recno, invno FROM aTemp1 ORDER BY rowid"),
            (std::vector<std::string>{"1|4500123", "2|CN/21-22/101", "3|DN-55"}));
}

TEST_P(PortalNotes, AFailedOrEmptyLoadKeepsThePreviousTables) {
  const auto good = portalPath(GetParam());
  ReaderPipeline loader(ws, gstr_2a_crdr(), GetParam());
  ASSERT_EQ(loader.load(good, defaultSheet(GetParam())).status, import::LoadStatus::Loaded);
  const auto before = portalRows(ws);

  const auto narrow = portalPath(GetParam(), /*up to column P*/ 15);
  const std::string amendments = GetParam() == import::Variant::Gstr2b ? "7" : "5";
  struct Case {
    std::string path, answer;
    hx::import::LoadStatus status;
  };
  // The bad loads follow one another on the same pipeline. A missing column and a sheet number the
  // workbook does not have end as Failed, a sheet without notes as NoData, and an answer that is
  // not a number as Cancelled.
  for (const Case& c :
       std::vector<Case>{{narrow, defaultSheet(GetParam()), import::LoadStatus::Failed},
                         {good, amendments, import::LoadStatus::NoData},
                         {good, "99", import::LoadStatus::Failed},
                         {good, "abc", import::LoadStatus::Cancelled}}) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(loader.load(c.path, c.answer).status, c.status);
    EXPECT_EQ(portalRows(ws), before);
    // The grid and rate-line tables are counted too, since a load that replaced just one of the
    // three would leave them out of step.
    EXPECT_EQ(ws.rowCount(kATemp1), 3);
    EXPECT_EQ(ws.rowCount(kPortal2), 4);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, PortalNotes,
                         ::testing::Values(import::Variant::Gstr2a, import::Variant::Gstr2b));

TEST(TallyNotes, LoadsOneRowPerNoteUnmarkedWithTheSignRule) {
  table::WorkingSet ws;
  ReaderPipeline loader(ws, tallycrdr(), import::Variant::Gstr2a);
  ASSERT_EQ(loader.load(tallyPath(), "1").status, import::LoadStatus::Loaded);
  // The serial day works out as follows: 44197 is 1 January 2021, and 141 days later, at 44338, it
  // is 22 May 2021. The 0 after each date is the unmarked to_chk, and cess keeps its minus sign
  // while the other amounts are positive.
  const std::vector<std::string> expected = {
      // a GSTIN behind a non-breaking space passes the GSTIN-start test; 44338 is a serial day
      "27AAACR5055K1Z7|CN-77|22-05-2021|0|590.00|500.00|0.00|45.00|45.00|-2.00|77",
      "27AAACR5055K1Z7|CN/21-22/101|15-05-2021|0|2375.00|1500.00|0.00|105.00|105.00|-5.00|101",
      // two lines of one note whose numbers differ by a leading blank are one note
      "29AABCT1332L1ZT|CN-88|01-06-2021|0|150.00|150.00|0.00|0.00|0.00|0.00|88",
      "29AABCT1332L1ZT|DN-55|20-05-2021|0|1170.00|1000.00|170.00|0.00|0.00|-2.00|55",
  };
  EXPECT_EQ(rows(ws,
                 "SELECT to_gstin, to_invno, to_date, to_chk, to_value, to_taxable, to_igst, "
                 "to_cgst, to_sgst, to_cess, to_bill1 FROM aTemp2 ORDER BY rowid",
                 {false, false, false, false, true, true, true, true, true, true, false}),
            expected);
  // The query above names 11 columns; the count of 18 also catches a change among the others.
  EXPECT_EQ(ws.fields(kATemp2).size(), 18u);
  EXPECT_EQ(tallycrdr().layoutCode, 'T');
}

TEST(TallyNotes, ASheetShortOfColumnRFailsAndKeepsTheBooks) {
  table::WorkingSet ws;
  ReaderPipeline loader(ws, tallycrdr(), import::Variant::Gstr2b);
  ASSERT_EQ(loader.load(tallyPath(), "1").status, import::LoadStatus::Loaded);
  EXPECT_EQ(loader.load(tallyPath(/*up to column Q*/ 16), "1").status, import::LoadStatus::Failed);
  EXPECT_EQ(ws.rowCount(kOurReco), 4);
  EXPECT_EQ(ws.rowCount(kATemp2), 4);
}

// Each note loader through its dialogs: the file filter, the proposed sheet and the one message
// that ends the load. The Tally loader's no-data text lacks a blank and carries the stop icon.
TEST(NoteRoutes, DialogsAndTheMessageThatEndsTheLoad) {
  const test::Message success{"Record Upload in File Successfully....", 48, "Success Window", 500};
  const test::Message failure{"Please Check Excel File Is Not Validated Formatted.", 16,
                              "Error Window", 500};
  const test::Message noDataQ{
      "Please Choose Carefully Excel File, This File Is Not Validated Formatted.", 32,
      "Error Window", 500};
  const test::Message noDataS{
      "PleaseChoose Carefully Excel File, This File Is Not Validated Formatted.", 16,
      "Error Window", 500};
  // path and answer are fed to the dialogs; filter, proposed and message are what must come out.
  // answer and proposed are separate because a user may type another sheet: the headings-only case
  // answers 5 where 4 is proposed.
  struct Case {
    const char* name;
    bool tally;
    hx::import::Variant variant;
    std::string path, answer;
    std::vector<std::string> filter;
    std::string proposed;
    test::Message message;
  };
  // An empty filter means the Tally dialog must list no extensions. Its no-data case opens the
  // portal workbook at sheet 1, where no row passes as a note.
  const std::vector<Case> cases = {
      {"portal 2A",
       false,
       hx::import::Variant::Gstr2a,
       portalPath(import::Variant::Gstr2a),
       "4",
       {"xlsx"},
       "4",
       success},
      {"portal 2B",
       false,
       hx::import::Variant::Gstr2b,
       portalPath(import::Variant::Gstr2b),
       "6",
       {"xlsx"},
       "6",
       success},
      {"portal headings only",
       false,
       hx::import::Variant::Gstr2a,
       portalPath(import::Variant::Gstr2a),
       "5",
       {"xlsx"},
       "4",
       noDataQ},
      {"portal short of Q",
       false,
       hx::import::Variant::Gstr2b,
       portalPath(import::Variant::Gstr2b, 15),
       "6",
       {"xlsx"},
       "6",
       failure},
      {"tally", true, import::Variant::Gstr2b, tallyPath(), "1", {}, "1", success},
      {"tally no GSTIN",
       true,
       hx::import::Variant::Gstr2a,
       portalPath(import::Variant::Gstr2a),
       "1",
       {},
       "1",
       noDataS},
      {"tally short of R", true, import::Variant::Gstr2a, tallyPath(16), "1", {}, "1", failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::WorkingSet ws;
    ui::ScriptPrompter prompter;
    prompter.answerPath(c.path).answerText(c.answer);
    if (c.tally) {
      ReaderPipeline(ws, tallycrdr(), c.variant).run(prompter);
    } else {
      ReaderPipeline(ws, gstr_2a_crdr(), c.variant).run(prompter);
    }
    const auto files = test::shownOf(prompter, ui::Shown::Kind::OpenFile);
    // This has to stop the test on a mismatch, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    std::vector<std::string> filter;
    for (const auto& f : files[0].filters)
      filter.insert(filter.end(), f.extensions.begin(), f.extensions.end());
    EXPECT_EQ(filter, c.filter);
    const auto input = test::shownOf(prompter, ui::Shown::Kind::Input);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].title, "Select Sheet");
    EXPECT_EQ(input[0].defaultName, c.proposed);
    // Comparing with a list of one also catches a second message.
    EXPECT_EQ(test::messagesOf(prompter), std::vector<test::Message>{c.message});
  }
}

// A note register in other columns (a day book: the party in A, the voucher date in B, where the
// GSTIN should stand) is refused, not read with dates for GSTINs; the notes loaded before stay.
TEST(NoteRoad, TallyNotesRefuseARegisterInOtherColumns) {
  table::WorkingSet ws;
  ReaderPipeline loader(ws, tallycrdr(), import::Variant::Gstr2b);
  ASSERT_EQ(loader.load(tallyPath(), "1").status, hx::import::LoadStatus::Loaded);
  const auto before = rows(ws, "SELECT to_GSTIN, to_invno FROM aTemp2 ORDER BY rowid");
  std::vector<test::FixtureRow> dayBook{{test::T("Particulars"), test::T("Date"),
                                         test::T("Vch Type"), test::T("Vch No."),
                                         test::T("GSTIN/UIN")}};
  for (int n = 1; n <= 3; ++n) {
    dayBook.push_back({test::T("Made-up Traders"), test::T("0" + std::to_string(n) + "-05-2023"),
                       test::T("Credit Note"), test::T("CN-" + std::to_string(n)),
                       test::T("27AAACR5055K1Z7")});
    // Five cells become eighteen, A to R, so the sheet is as wide as the loader needs and the
    // result cannot be Failed for a missing column.
    dayBook.back().resize(18, test::N(100));  // the amounts, to column R
  }
  const std::string path = test::tempPath("tally_day_book.xlsx");
  test::writeWorkbook(path, {{"Day Book", dayBook, {}}});
  const auto result = loader.load(path, "1");
  EXPECT_EQ(result.status, hx::import::LoadStatus::Refused);
  EXPECT_EQ(result.error,
            "This is not the Tally credit/debit note register: in sheet 1 \"Day Book\" of " + path +
                ", column B should hold the suppliers' GSTINs, but holds values such as "
                "\"01-05-2023\". Please choose the Tally credit/debit note register.");
  EXPECT_EQ(rows(ws, "SELECT to_GSTIN, to_invno FROM aTemp2 ORDER BY rowid"), before);
}

TEST(NoteRoad, LoadedSidesMatchWithTheirComments) {
  table::WorkingSet ws;
  // A temporary pipeline is enough because the loaded tables live in ws. Both sides must be loaded
  // before recontally compares them.
  ASSERT_EQ(ReaderPipeline(ws, gstr_2a_crdr(), import::Variant::Gstr2b)
                .load(portalPath(import::Variant::Gstr2b), "6")
                .status,
            hx::import::LoadStatus::Loaded);
  ASSERT_EQ(ReaderPipeline(ws, tallycrdr(), import::Variant::Gstr2b).load(tallyPath(), "1").status,
            hx::import::LoadStatus::Loaded);
  recontally(ws, {0, table::Money()});
  // Three portal notes and four books notes have two in common, which gives 3 + 4 - 2 = 5 rows.
  // DN-55 has an IGST of 180.00 on the portal and 170.00 in the books, so it is paired but
  // reported as an IGST difference. A note found on one side leaves the other side's number empty.
  const std::vector<std::string> expected = {
      std::string("27AAACR5055K1Z7|4500123||") + msg::note::kNotInBooks,
      std::string("27AAACR5055K1Z7|CN/21-22/101|CN/21-22/101|") + msg::note::kMatched,
      std::string("27AAACR5055K1Z7||CN-77|") + msg::note::kNotInPortal,
      std::string("29AABCT1332L1ZT|DN-55|DN-55|") + msg::note::kDiffIgst,
      std::string("29AABCT1332L1ZT||CN-88|") + msg::note::kNotInPortal,
  };
  EXPECT_EQ(rows(ws, "SELECT gstin, invno, to_invno, comments FROM RECON3 ORDER BY recno"),
            expected);
}

}  // namespace
}  // namespace hx::readers
