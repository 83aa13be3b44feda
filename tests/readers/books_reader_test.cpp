/*
 * Runs register workbooks through the books readers and checks what reaches the table aTemp2:
 * whole registers, single filter and cleaning rules, the messages of a run, and the match against
 * a portal statement. Lists of cases drive parameterised tests; a case names a ReaderDescriptor,
 * the test writes a workbook for it, loads it with a ReaderPipeline into a WorkingSet and reads
 * the table back as text. The descriptor's layout code, 'T' or 'O', decides which table shape and
 * which matcher are expected. Loading comes before any query, because a refused first load leaves
 * no table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/import/messages.h"
#include "common/ui/script_prompter.h"
#include "docno/match_key.h"
#include "readers/books_readers.h"
#include "readers/messages.h"
#include "readers/portal_readers.h"
#include "tests/readers/books_fixtures.h"
#include "tests/support/table_rows.h"
#include "workspace/invoice_matching.h"
#include "workspace/working_tables.h"

namespace hx::readers {
namespace {

using test::p;
using test::rowsOf;

// Expected keys come from the same function the program offers for books numbers, so the grid
// checks show that the right key was stored, not how a key is formed.
std::string key(const std::string& invno) { return docno::key(invno, docno::List::InvoiceBooks); }

// The books rows as the grid shows them: GSTIN, supplier, number, date, five amounts, marker, key.
const char* kGridSql =
    "SELECT to_gstin, to_supp, to_invno, to_date, to_tax, to_igst, to_cgst, to_sgst, to_cess, "
    "to_chk, to_bill1 FROM aTemp2 ORDER BY rowid";
// What only the Tally shape carries: type, value, reverse charge, rate, status, document type.
const char* kTallyExtraSql =
    "SELECT to_type, to_value, to_rev, to_gst, to_sta, to_dtype FROM aTemp2 ORDER BY rowid";

// The values must stand in the order of the columns in kGridSql, since rows are compared position
// by position. Cess is fixed at 0, as no fixture purchase has any, and the key is worked out from
// the number passed in.
std::vector<std::string> gridRow(std::string gstin, std::string supp, std::string invno,
                                 std::string date, double tax, double igst, double cgst,
                                 double sgst, std::string chk = "") {
  return {gstin, supp, invno, date, p(tax), p(igst), p(cgst), p(sgst), p(0), chk, key(invno)};
}

// One package's register with all that its load should give. The layout code of the reader decides
// whether tallyExtra is compared, so the own-style cases leave it empty.
struct RegisterCase {
  const char* name;
  const ReaderDescriptor* layout;
  std::function<void(const std::string&)> write;
  // Row count, then taxable, IGST, CGST, SGST and cess. These cover the sheet lines that passed
  // the filters, before lines of one invoice are joined, so the count can exceed the rows in grid.
  workspace::PageTotals totals;
  // In rowid order, which need not be the order of the sheet: Cipla comes first here though the
  // register lists it last.
  test::TextRows grid;
  test::TextRows tallyExtra;  // Tally shape only
};

// Rounds to the nearest paisa instead of cutting off, since a product such as 22222.08 * 100 need
// not be exact in a double; the result there is 2222208.
table::Money rs(double rupees) { return table::Money::fromPaise(std::llround(rupees * 100)); }

// Totals and grid can be checked against the fixtures by hand. Tally ERP 9 has four lines but
// three invoices, as TI/9 joins 500 + 100 = 600 with IGST 90 + 18 = 108; Ace has four lines worth
// 100 + 200 + 700 + 50 = 1050 in two invoices.
const std::vector<RegisterCase>& registerCases() {
  using test::kGstinA, test::kGstinB, test::kGstinC;
  // The fifth value of a tallyExtra row, to_sta, differs in meaning by package: "Regular" from
  // Tally ERP 9, the section "B2B" from TallyPrime and the "Y" of the Status column from Ace.
  static const std::vector<RegisterCase> cases{
      {"TallyErp9",
       &booksReader("tally"),
       test::writeTallyErp9,
       // Title, heading, blank and Grand Total rows out; the Indian-grouped text amount whole.
       {4, rs(125056), rs(22330.08), rs(90), rs(90), rs(0)},
       {gridRow(kGstinC, "Cipla & Co.", "TI/9", "02-05-2024", 600, 108, 0, 0),
        gridRow(kGstinA, "Reliance Retail Pvt. Ltd.", "INV/24-25/001", "05-04-2024", 1000, 0, 90,
                90),
        // The name typed over two lines arrives on one.
        gridRow(kGstinB, "Kaveri Agencies", "KA-77", "09-04-2024", 123456, 22222.08, 0, 0)},
       {{"", p(708), "", p(0), "Regular", ""},
        {"", p(1180), "", p(0), "Regular", ""},
        {"", p(145678.08), "", p(0), "Regular", ""}}},
      {"TallyPrime",
       &booksReader("tallyp9"),
       test::writeTallyPrime,
       // The second heading row and the unregistered dealer fall to the GSTIN-start test.
       {2, rs(3000), rs(360), rs(90), rs(90), rs(0)},
       {gridRow(kGstinA, "Reliance Retail Pvt. Ltd.", "INV/24-25/001", "05-04-2024", 1000, 0, 90,
                90),
        // The GSTIN followed by a place name: its first 15 characters.
        gridRow(kGstinB, "Kaveri Agencies", "KA-77", "09-04-2024", 2000, 360, 0, 0)},
       {{"Regular", p(1180), "N", p(0), "B2B", ""}, {"Regular", p(2360), "Y", p(0), "B2B", ""}}},
      {"Ace",
       &booksReader("ace"),
       test::writeAce,
       // Page totals count item lines.
       {4, rs(1050), rs(9), rs(90), rs(90), rs(0)},
       {gridRow(kGstinA, "Reliance Retail Pvt. Ltd.", "A-101", "12-04-2024", 1000, 0, 90, 90),
        gridRow(std::string(kGstinB) + " BLR", "Kaveri Agencies", "K-5", "20-04-2024", 50, 9, 0,
                0)},
       // Three lines at 18 % carry the rate 54.
       {{"Regular", p(1180), "N", p(54), "Y", "Invoice"},
        {"Regular", p(59), "N", p(18), "Y", "Invoice"}}},
      {"Marg",
       &booksReader("marg"),
       test::writeMarg,
       {2, rs(124456), rs(22222.08), rs(90), rs(90), rs(0)},
       {gridRow(kGstinA, "Reliance Retail Pvt. Ltd.", "INV/24-25/001", "05-04-2024", 1000, 0, 90,
                90),
        // A day number in text becomes its date; "alter" reads as the marker.
        gridRow(kGstinB, "Kaveri Agencies", "KA-77", "01-04-2024", 123456, 22222.08, 0, 0,
                "ALTER")},
       {}},
      {"Busy",
       &booksReader("busy"),
       test::writeBusy,
       {2, rs(124456), rs(22222.08), rs(90), rs(90), rs(0)},
       {gridRow(kGstinA, "Reliance Retail Pvt. Ltd.", "INV/24-25/001", "05-04-2024", 1000, 0, 90,
                90),
        gridRow(kGstinB, "Kaveri Agencies", "KA-77", "01-04-2024", 123456, 22222.08, 0, 0,
                "ALTER")},
       {}},
  };
  return cases;
}

class RegisterTest : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterTest, LoadsTheRegisterIntoTheBooksWorkingSet) {
  const RegisterCase& c = GetParam();
  const std::string path = test::tempPath(std::string(c.name) + ".xlsx");
  c.write(path);
  table::WorkingSet ws;
  ReaderPipeline reader(ws, *c.layout, import::Variant::Gstr2b);
  // Fatal, because the queries below need the table that a successful load creates.
  ASSERT_EQ(reader.load(path, "1").status, import::LoadStatus::Loaded) << c.name;
  EXPECT_EQ(reader.totals(), c.totals);
  EXPECT_EQ(rowsOf(ws, kGridSql), c.grid);
  const auto columns = test::columnNames(ws, workspace::kATemp2);
  // For the Tally shape the number of columns is checked along with the six extra ones. For the
  // own shape the names are compared as a list, so their order is fixed too.
  if (c.layout->layoutCode == 'T') {
    EXPECT_EQ(columns.size(), 18u);
    EXPECT_EQ(rowsOf(ws, kTallyExtraSql), c.tallyExtra);
  } else {
    std::vector<std::string> ownRecord;
    for (const table::Field& f : workspace::aTemp2Fields()) ownRecord.push_back(f.name);
    EXPECT_EQ(columns, ownRecord);
  }
}

// The case name ends the test's name, so it has to be unique in the list and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registers, RegisterTest, ::testing::ValuesIn(registerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Filters and cleaning, the same rows through every reader --------------------------------

// A sheet row of `layout`: the named fields in their columns, every other cell empty.
test::FixtureRow rowFor(const ReaderDescriptor& layout,
                        const std::map<std::string, test::FixtureCell>& cells) {
  // Walks the layout's raw fields in sheet order and gives each one cell, so the same named values
  // land in the right columns of every package. A name the layout has no field for is dropped
  // without notice.
  test::FixtureRow row;
  for (const table::Field& c : layout.rawFields) {
    std::string name(c.name);
    // The keys of `cells` are therefore written in lower case, whatever the case of the field
    // name. The cast is needed because tolower is undefined for negative char values.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const auto it = cells.find(name);
    row.push_back(it == cells.end() ? test::E : it->second);
  }
  return row;
}

// The parts of a purchase that the edge cases vary; supplier and taxable amount are filled in by
// the test.
struct Line {
  std::string gstin;
  std::string invno;
  // Cases that say nothing about the date expect 01-04-2024 because of this default.
  test::FixtureCell date = test::D(2024, 4, 1);
  // Left empty, it becomes an empty cell and not a text cell without characters.
  std::string chk = {};
};

// One set of sheet lines tried on all the readers. A case that loads needs an entry in `expected`
// for each name in kReaders, because the test looks it up with at(), which throws when the name is
// absent. A refused case ends before that lookup.
struct EdgeCase {
  const char* name;
  std::vector<Line> lines;  // below a heading row
  // Per reader (tally, tallyp9, ace, marg, busy): the grid's GSTIN|number|date|marker rows.
  std::map<std::string, std::vector<std::string>> expected;
  import::LoadStatus status = import::LoadStatus::Loaded;
};

// The names are the keys of EdgeCase::expected and the endings of the edge tests' names. The
// pointers refer to the readers' own descriptors, so no copy can drift from them.
const std::vector<std::pair<std::string, const ReaderDescriptor*>> kReaders{
    {"tally", &booksReader("tally")},
    {"tallyp9", &booksReader("tallyp9")},
    {"ace", &booksReader("ace")},
    {"marg", &booksReader("marg")},
    {"busy", &booksReader("busy")}};

// For rules that do not depend on the reader: every name in kReaders gets its own copy of the
// rows.
std::map<std::string, std::vector<std::string>> same(std::vector<std::string> rows) {
  std::map<std::string, std::vector<std::string>> m;
  for (const auto& [name, layout] : kReaders) m[name] = rows;
  return m;
}

// For rules that follow the layout code: tally, tallyp9 and ace have 'T', marg and busy 'O'.
std::map<std::string, std::vector<std::string>> byShape(std::vector<std::string> tally,
                                                        std::vector<std::string> own) {
  return {{"tally", tally}, {"tallyp9", tally}, {"ace", tally}, {"marg", own}, {"busy", own}};
}

// A std::string, since two plain character pointers cannot be joined with +, as in kA + "|1|".
const std::string kA = test::kGstinA;
const std::string kNbsp = test::kNbsp;

const std::vector<EdgeCase>& edgeCases() {
  // Each expected row reads GSTIN|number|date|marker. The test sorts by number as text, so a case
  // has to list its expected rows in that order, and the numbers within a case have to differ for
  // the order to be fixed.
  static const std::vector<EdgeCase> cases{
      // A 15-character GSTIN in the first row: no row is tested, but TallyPrime tests them all.
      {"WordGstinAfterValidFirstRow",
       {{kA, "1"}, {"Unregistered", "2"}},
       {{"tally", {kA + "|1|01-04-2024|", "Unregistered|2|01-04-2024|"}},
        {"tallyp9", {kA + "|1|01-04-2024|"}},
        {"ace", {kA + "|1|01-04-2024|", "Unregistered|2|01-04-2024|"}},
        {"marg", {kA + "|1|01-04-2024|", "Unregistered|2|01-04-2024|"}},
        {"busy", {kA + "|1|01-04-2024|", "Unregistered|2|01-04-2024|"}}}},
      // A title first: every row is tested, and a GSTIN behind a non-breaking space fails.
      {"NbspGstinFailsWhenRowsAreTested",
       {{"Purchase Register", ""}, {kNbsp + kA, "1"}, {kA, "2"}},
       same({kA + "|2|01-04-2024|"})},
      // Tally-style readers take the marker as read; the own-style ones in capitals.
      {"LowerCaseMarker",
       {{kA, "1", test::D(2024, 4, 1), "alter"}, {kA, "2", test::D(2024, 4, 1), "ALTERED"}},
       byShape({kA + "|1|01-04-2024|alter", kA + "|2|01-04-2024|ALTER"},
               {kA + "|1|01-04-2024|ALTER", kA + "|2|01-04-2024|ALTER"})},
      // Only the own-style readers turn a day number given as text into a date.
      {"DayNumberAsText",
       {{kA, "1", test::T("45383")}},
       byShape({kA + "|1|45383|"}, {kA + "|1|01-04-2024|"})},
      // A 17-character GSTIN: both Tally registers cut it to 15.
      {"LongGstin",
       {{kA + "XY", "1"}},
       {{"tally", {kA + "|1|01-04-2024|"}},
        {"tallyp9", {kA + "|1|01-04-2024|"}},
        {"ace", {kA + "XY|1|01-04-2024|"}},
        {"marg", {kA + "XY|1|01-04-2024|"}},
        {"busy", {kA + "XY|1|01-04-2024|"}}}},
      // Every row falls to the filters: refused, saying no row was loaded.
      {"EveryRowFiltered",
       {{"Purchase Register", ""}, {"Unregistered", "1"}},
       same({}),
       import::LoadStatus::Refused},
      // A day/month/year text, with "/" or unpadded, is that date; one that is no such day stays.
      {"DayMonthYearText",
       {{kA, "1", test::T("25/02/2024")},
        {kA, "2", test::T("5-2-2024")},
        {kA, "3", test::T("12/31/2024")}},
       same({kA + "|1|25-02-2024|", kA + "|2|05-02-2024|", kA + "|3|12/31/2024|"})},
      // Non-breaking spaces go from both ends of the number and of the GSTIN.
      {"NbspAroundNumber",
       {{kA + kNbsp, kNbsp + "INV-9" + kNbsp}},
       same({kA + "|INV-9|01-04-2024|"})},
  };
  return cases;
}

// One edge case paired with one reader, so that a failure names both.
struct EdgeRun {
  EdgeCase edge;
  std::string reader;
  const ReaderDescriptor* layout;
};

// Crosses the cases with the readers: 8 cases and 5 readers give 40 tests. A new case or a new
// reader joins without further code, provided its expected rows are filled in.
std::vector<EdgeRun> edgeRuns() {
  std::vector<EdgeRun> runs;
  for (const EdgeCase& e : edgeCases())
    for (const auto& [name, layout] : kReaders) runs.push_back({e, name, layout});
  return runs;
}

class EdgeTest : public ::testing::TestWithParam<EdgeRun> {};

TEST_P(EdgeTest, FiltersAndCleansAsTheReaderDoes) {
  const EdgeRun& run = GetParam();
  // The sheet starts with a heading row that has just the GSTIN heading, so the rows of the case
  // begin at sheet row 2.
  std::vector<test::FixtureRow> rows{rowFor(*run.layout, {{"to_gstin", test::T("GSTIN")}})};
  for (const Line& l : run.edge.lines) {
    // Supplier and amount are the same for every line, so what differs in the result comes from
    // the case.
    rows.push_back(rowFor(*run.layout, {{"to_gstin", test::T(l.gstin)},
                                        {"to_supp", test::T("Acme")},
                                        {"to_invno", test::T(l.invno)},
                                        {"to_date", l.date},
                                        {"to_tax", test::N(100)},
                                        {"to_chk", l.chk.empty() ? test::E : test::T(l.chk)}}));
  }
  // Case and reader are both in the name, so no two runs share a workbook.
  const std::string path = test::tempPath(std::string(run.edge.name) + "_" + run.reader + ".xlsx");
  test::writeWorkbook(path, {{"Sheet1", rows, {}}});
  table::WorkingSet ws;
  ReaderPipeline reader(ws, *run.layout, import::Variant::Gstr2a);
  const auto result = reader.load(path, "1");
  ASSERT_EQ(result.status, run.edge.status) << result.error;
  if (result.status == import::LoadStatus::Refused) {
    // The message names the sheet, the file and the expected layout. "Sheet1" has to agree with
    // the name given to writeWorkbook above.
    EXPECT_EQ(result.error, "No row was loaded: sheet 1 \"Sheet1\" of " + path +
                                " holds no row in the layout of " + run.layout->shape.expected +
                                ".");
    // A refused load into a new working set does not leave an empty aTemp2 behind, so there is
    // nothing to query and the test ends here.
    EXPECT_FALSE(ws.tableExists("aTemp2"));
    return;
  }
  std::vector<std::string> got;
  // The callback returns true to go on to the next row; false would end the query after the first.
  ws.query("SELECT to_gstin, to_invno, to_date, to_chk FROM aTemp2 ORDER BY to_invno", {},
           [&](const table::Row& r) {
             got.push_back(r.text(0) + "|" + r.text(1) + "|" + r.text(2) + "|" + r.text(3));
             return true;
           });
  EXPECT_EQ(got, run.edge.expected.at(run.reader));
}

INSTANTIATE_TEST_SUITE_P(Readers, EdgeTest, ::testing::ValuesIn(edgeRuns()), [](const auto& info) {
  return std::string(info.param.edge.name) + "_" + info.param.reader;
});

// ---- The route's messages --------------------------------------------------------------------

struct MessageCase {
  const char* name;
  const ReaderDescriptor* layout;
  // The box expected for a sheet with headings but no purchases; marg and busy use another one
  // than the three Tally-style readers.
  const ui::Box* noData;
  std::function<void(const std::string&)> writeOwn;    // a register in the reader's layout
  std::function<void(const std::string&)> writeOther;  // one in another package's column order
};

class MessageTest : public ::testing::TestWithParam<MessageCase> {
 protected:
  // The file names do not carry the case's name, so each case writes its own registers over those
  // of the case before.
  void SetUp() override {
    GetParam().writeOwn(test::tempPath("messages_register.xlsx"));
    GetParam().writeOther(test::tempPath("messages_other.xlsx"));
    test::writeHeadingsOnly(test::tempPath("messages_headings.xlsx"));
  }
};

// Checks that one box was shown and that it equals `box` in text, code, title and timeout. File
// and sheet prompts do not count, as messages() leaves them out. The fatal size check guards the
// access to shown[0].
void expectOnly(const ui::ScriptPrompter& prompter, const ui::Box& box) {
  const auto shown = prompter.messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, box.text);
  EXPECT_EQ(shown[0].code, box.code);
  EXPECT_EQ(shown[0].title, box.title);
  EXPECT_EQ(shown[0].timeoutMs, box.timeoutMs);
}

TEST_P(MessageTest, EmptySheetAndFailureKeepTheEarlierBooksRows) {
  const MessageCase& c = GetParam();
  table::WorkingSet ws;
  // One reader and one working set serve all the steps, so each unsuccessful run meets the rows of
  // the first load.
  ReaderPipeline reader(ws, *c.layout, import::Variant::Gstr2a);
  {
    // Every step has its own prompter, so the box it checks cannot come from an earlier step.
    ui::ScriptPrompter prompter;
    // The answers are used in the order the run asks: first the file, then the sheet number.
    prompter.answerPath(test::tempPath("messages_register.xlsx")).answerText("1");
    bool loaded = false;
    // The callback is how a caller learns the totals of a successful load; the runs below leave it
    // out.
    EXPECT_EQ(reader.run(prompter, [&](const workspace::PageTotals&) { loaded = true; }).status,
              hx::import::LoadStatus::Loaded);
    EXPECT_TRUE(loaded);
    expectOnly(prompter, import::msg::kLoadSuccess);
  }
  // Taken once, after the good load, and compared at the very end, so it covers the empty sheet,
  // the refusal, the failure and the cancelled prompt together.
  const auto before = rowsOf(ws, "SELECT * FROM aTemp2");
  {
    ui::ScriptPrompter prompter;
    prompter.answerPath(test::tempPath("messages_headings.xlsx")).answerText("1");
    EXPECT_EQ(reader.run(prompter).status, import::LoadStatus::NoData);
    expectOnly(prompter, *c.noData);
  }
  {
    // Another package's register: refused in a box that stays until read, naming what was found.
    ui::ScriptPrompter prompter;
    const std::string other = test::tempPath("messages_other.xlsx");
    prompter.answerPath(other).answerText("1");
    const auto result = reader.run(prompter);
    // A register in the wrong column order counts as Refused, with a text made for the case, while
    // a sheet number that does not exist gives Failed and the fixed failure box below.
    EXPECT_EQ(result.status, import::LoadStatus::Refused);
    const auto shown = prompter.messages();
    ASSERT_EQ(shown.size(), 1u);
    const auto& box = shown[0];
    EXPECT_EQ(box.text, result.error);
    EXPECT_TRUE(box.text.starts_with("This is not " + c.layout->shape.expected + ": in sheet 1 "))
        << box.text;
    EXPECT_NE(box.text.find(other), std::string::npos) << box.text;
    EXPECT_EQ(box.code, ui::mb::kOk + ui::mb::kExclamation);
    EXPECT_EQ(box.title, "Error Window");
    EXPECT_EQ(box.timeoutMs, 0);
  }
  {
    // Sheet 5 of a workbook of one, then a cancelled sheet prompt.
    ui::ScriptPrompter prompter;
    prompter.answerPath(test::tempPath("messages_register.xlsx")).answerText("5");
    EXPECT_EQ(reader.run(prompter).status, import::LoadStatus::Failed);
    expectOnly(prompter, import::msg::kLoadFailure);
    ui::ScriptPrompter quiet;
    // The file is answered and the sheet prompt cancelled, so a run can still be left silently
    // after a file has been chosen.
    quiet.answerPath(test::tempPath("messages_register.xlsx")).cancel();
    EXPECT_EQ(reader.run(quiet).status, import::LoadStatus::Cancelled);
    EXPECT_TRUE(quiet.messages().empty());
  }
  // All columns are compared and the query has no ORDER BY, so the rows have to come back in the
  // same order as well.
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp2"), before);
}

// Each second register has the same layout code as the reader it is given to, so it is the column
// order, not the table shape, that has to be noticed.
INSTANTIATE_TEST_SUITE_P(
    Readers, MessageTest,
    ::testing::Values(MessageCase{"tally", &booksReader("tally"), &import::msg::kNoDataStop,
                                  test::writeTallyErp9, test::writeTallyPrime},
                      MessageCase{"tallyp9", &booksReader("tallyp9"), &import::msg::kNoDataStop,
                                  test::writeTallyPrime, test::writeTallyErp9},
                      MessageCase{"ace", &booksReader("ace"), &import::msg::kNoDataStop,
                                  test::writeAce, test::writeTallyErp9},
                      MessageCase{"marg", &booksReader("marg"), &import::msg::kNoDataQuestion,
                                  test::writeMarg, test::writeBusy},
                      MessageCase{"busy", &booksReader("busy"), &import::msg::kNoDataQuestion,
                                  test::writeBusy, test::writeMarg}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageTwoReaders, StandInButtonOrderWithTheirLayoutCodes) {
  // Order, names and layout codes go into one string, so adding, moving or recoding a reader shows
  // up in a single comparison.
  std::string order;
  for (const ReaderDescriptor& r : booksReaders()) {
    order += std::string(r.route.method) + ":" + r.layoutCode + " ";
  }
  EXPECT_EQ(order, "tally:T ace:T busy:O marg:O tallyp9:T ");
}

TEST(TallyPrimeDialog, OffersWorkbooksUnderItsOwnTitleAndButton) {
  table::WorkingSet ws;
  ui::ScriptPrompter prompter;
  // Cancelling ends the run at the file dialog, so the dialog is the single entry in shown() and
  // can be examined without a workbook.
  prompter.cancel();
  EXPECT_EQ(
      ReaderPipeline(ws, booksReader("tallyp9"), import::Variant::Gstr2a).run(prompter).status,
      hx::import::LoadStatus::Cancelled);
  ASSERT_EQ(prompter.shown().size(), 1u);
  const ui::Shown& dialog = prompter.shown()[0];
  EXPECT_EQ(dialog.title, "Choose Excel File");
  ASSERT_EQ(dialog.filters.size(), 1u);
  EXPECT_EQ(dialog.filters[0].caption, "Choose Excel File .xlsx or xls :");
  EXPECT_EQ(dialog.filters[0].extensions, std::vector<std::string>{"xlsx"});
  EXPECT_EQ(dialog.acceptLabel, "Select");
}

TEST(LineBreaks, GoFromSupplierAndGstinOfEveryDataRow) {
  struct Case {
    std::string in, out;
  };
  // Breaks are removed without a space put in their place. "Kaveri \r\nAgencies" keeps the space
  // it already had, while "A\nB" becomes "AB"; spaces at both ends go too.
  for (const Case& c : std::vector<Case>{{"Kaveri \r\nAgencies", "Kaveri Agencies"},
                                         {"  A\nB\r ", "AB"},
                                         {"27AAACR5055K1Z7\r\n", "27AAACR5055K1Z7"},
                                         {"", ""}}) {
    // The function changes its argument in place, so it works on a copy and the input stays
    // available for the failure text.
    std::string v = c.in;
    removeLineBreaks(v);
    EXPECT_EQ(v, c.out) << c.in;
  }
  // Far below the eighth row, and beside a GSTIN given as a number cell, which is left alone.
  std::vector<test::FixtureRow> rows{
      rowFor(booksReader("tally"), {{"to_gstin", test::T("GSTIN")}})};
  // Twelve lines below the heading reach sheet row 13. A cleaning that stopped after a few rows
  // would leave breaks in the later ones and lower the count checked below.
  for (int i = 0; i < 12; ++i) {
    rows.push_back(
        rowFor(booksReader("tally"), {{"to_supp", test::T("Line\r\nBreak " + std::to_string(i))},
                                      {"to_gstin", test::T(test::kGstinA)},
                                      {"to_invno", test::T(std::to_string(i))},
                                      {"to_tax", test::N(10)}}));
  }
  // The supplier of this row must still be cleaned although its GSTIN cell is a number, and the
  // number must arrive as "27".
  rows.push_back(rowFor(booksReader("tally"), {{"to_supp", test::T("Numeric\r\n")},
                                               {"to_gstin", test::N(27)},
                                               {"to_invno", test::T("99")}}));
  const std::string path = test::tempPath("line_breaks.xlsx");
  test::writeWorkbook(path, {{"Sheet1", rows, {}}});
  table::WorkingSet ws;
  ASSERT_EQ(
      ReaderPipeline(ws, booksReader("tally"), import::Variant::Gstr2a).load(path, "1").status,
      hx::import::LoadStatus::Loaded);
  // The pattern has no break between the two words, so a row that kept its break would not be
  // counted.
  EXPECT_EQ(rowsOf(ws, "SELECT count(*) FROM aTemp2 WHERE to_supp LIKE 'LineBreak %'"),
            test::TextRows{{"12"}});
  EXPECT_EQ(rowsOf(ws, "SELECT to_supp, to_gstin FROM aTemp2 WHERE to_invno = '99'"),
            (test::TextRows{{"Numeric", "27"}}));
}

TEST(LineBreaks, ReachOnlyTheSheetTheWorkbookOpensOn) {
  // The supplier has no space beside its break, so a cleaned value reads "TwoLines" and can be
  // told from an untouched one.
  const test::FixtureRow line = rowFor(booksReader("tally"), {{"to_supp", test::T("Two\r\nLines")},
                                                              {"to_gstin", test::T(test::kGstinA)},
                                                              {"to_invno", test::T("1")},
                                                              {"to_tax", test::N(10)}});
  // The first row holds nothing but empty cells and stands where the headings would be.
  const std::vector<test::FixtureRow> rows{rowFor(booksReader("tally"), {}), line};
  const std::string path = test::tempPath("line_breaks_two_sheets.xlsx");
  // Both sheets get identical rows, so a difference between the two loads comes from the sheet's
  // place in the workbook and not from its content.
  test::writeWorkbook(path, {{"One", rows, {}}, {"Two", rows, {}}}, 1);
  table::WorkingSet ws;
  ReaderPipeline reader(ws, booksReader("tally"), import::Variant::Gstr2a);
  ASSERT_EQ(reader.load(path, "1").status, import::LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, "SELECT to_supp FROM aTemp2"), test::TextRows{{"TwoLines"}});
  // The same reader loads again, and the single row found afterwards shows that the second load
  // replaced the rows of the first.
  ASSERT_EQ(reader.load(path, "2").status, import::LoadStatus::Loaded);
  EXPECT_EQ(rowsOf(ws, "SELECT to_supp FROM aTemp2"), test::TextRows{{"Two\r\nLines"}});
}

}  // namespace
}  // namespace hx::readers

namespace hx::readers {
namespace {

// The books rows of each reader meet a portal statement in the matcher of their layout code.
class MatchingTest : public ::testing::TestWithParam<MessageCase> {};

// The suite derives from TestWithParam and not from MessageTest, whose SetUp would call the case's
// writer functions; they are empty here, and calling an empty std::function throws.
TEST_P(MatchingTest, BooksRowsMeetThePortalInTheMatcherOfTheirShape) {
  const MessageCase& c = GetParam();
  const auto line = [](std::string gstin, std::string supp, std::string invno, double tax,
                       double igst, double cgst) {
    // Fourteen cells of one portal row. SGST repeats CGST, so the invoice value adds it twice:
    // 1000 + 0 + 2 * 90 = 1180. The date is fixed at 5 April 2024, the date of INV/24-25/001 in
    // the registers, because the two sides are meant to agree.
    return test::FixtureRow{test::T(gstin),
                            test::T(supp),
                            test::T(invno),
                            test::T("Regular"),
                            test::D(2024, 4, 5),
                            test::N(tax + igst + 2 * cgst),
                            test::T("27-Maharashtra"),
                            test::T("N"),
                            test::N(18),
                            test::N(tax),
                            test::N(igst),
                            test::N(cgst),
                            test::N(cgst),
                            test::N(0)};
  };
  const std::string portal = test::tempPath(std::string("portal_for_") + c.name + ".xlsx");
  test::writeGstr2b(
      portal, {line(test::kGstinA, "Reliance Retail Pvt. Ltd.", "INV/24-25/001", 1000, 0, 90)});
  const std::string books = test::tempPath(std::string("books_for_") + c.name + ".xlsx");
  // The register is chosen by the case's name, as the case itself carries no writer. A name
  // missing here makes at() throw.
  const std::map<std::string, std::function<void(const std::string&)>> writers{
      {"tally", test::writeTallyErp9},
      {"tallyp9", test::writeTallyPrime},
      {"ace", test::writeAce},
      {"marg", test::writeMarg},
      {"busy", test::writeBusy}};
  writers.at(c.name)(books);

  table::WorkingSet ws;
  // Portal and books rows go into the same working set, the statement from sheet 4 and the
  // register from sheet 1. Both have to be there before matchInvoices runs.
  ASSERT_EQ(readers::ReaderPipeline(ws, readers::gstr_2a(), import::Variant::Gstr2b)
                .load(portal, "4")
                .status,
            import::LoadStatus::Loaded);
  ASSERT_EQ(ReaderPipeline(ws, *c.layout, import::Variant::Gstr2b).load(books, "1").status,
            import::LoadStatus::Loaded);
  // The method has to follow the shape of aTemp2: Recontally for the Tally-style columns, Reconci
  // for the own-style ones.
  const auto method = c.layout->layoutCode == 'T' ? workspace::MatchMethod::Recontally
                                                  : workspace::MatchMethod::Reconci;
  workspace::matchInvoices(ws, method, {}, import::Variant::Gstr2b);
  // Reliance's invoice is on both sides; every other books row is missing from the statement.
  EXPECT_EQ(rowsOf(ws, "SELECT com FROM RECON3 WHERE to_invno = 'INV/24-25/001'"),
            test::TextRows{{"Matched"}});
  // The expected count is taken from aTemp2 because the registers differ in size: Tally ERP 9
  // gives 3 - 1 = 2 missing invoices, Marg 2 - 1 = 1.
  EXPECT_EQ(rowsOf(ws,
                   "SELECT count(*) FROM RECON3 WHERE com = 'Invoice not available in "
                   "GSTR-2B'"),
            rowsOf(ws, "SELECT count(*) - 1 FROM aTemp2"));
}

// Ace has no case: its register holds A-101 and K-5, so there is no INV/24-25/001 for the portal
// row to meet.
INSTANTIATE_TEST_SUITE_P(
    Readers, MatchingTest,
    ::testing::Values(MessageCase{"tally", &booksReader("tally"), nullptr, {}, {}},
                      MessageCase{"tallyp9", &booksReader("tallyp9"), nullptr, {}, {}},
                      MessageCase{"marg", &booksReader("marg"), nullptr, {}, {}},
                      MessageCase{"busy", &booksReader("busy"), nullptr, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hx::readers
