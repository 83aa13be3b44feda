/*
 * Checks how portal and books invoices are paired, compared and commented. A table of cases drives
 * one parameterised test: each case fills aTemp1 and aTemp2 through the fixture, runs
 * matchInvoices and compares the RECON3 rows, read back as text, together with the number of
 * duplicate groups in kCurDupli. The tests after it cover what a case cannot express: removal of
 * blank rows, order and numbering of the result tables, what recontally changes and reconci
 * leaves, null amounts, and the tables after a failed run. The expected amounts lean on the
 * fixture's default row, with a taxable value of 1000 and an IGST of 180.
 */
#include "workspace/invoice_matching.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "workspace/messages.h"
#include "workspace/result_set.h"

namespace hx::workspace {
namespace {

using test::BooksRow;
using test::kG1;
using test::kG2;
using test::PortalRow;

// A RECON3 row as "gstin|invno|to_invno|differences|comment", amounts in rupees.
std::string amount(const std::string& column) {
  // The column holds whole paise, so 40 prints as 0.40 and 500 as 5.00; the two-digit pad turns 5
  // into 0.05, not 0.5. The split needs a value of zero or more, which the dif_ columns give even
  // when the books amount is the larger: a cess of 0 against 50 comes out as 50.00.
  return "printf('%d.%02d', " + column + " / 100, " + column + " % 100)";
}

// Joins the five differences into one field in the order taxable, IGST, CGST, SGST, cess, so that
// a case can state them as one literal. In SQL a null in such a chain makes the whole field null,
// so a missing difference would show up as a mismatch and not as 0.00.
std::vector<std::string> recon3(const table::WorkingSet& ws) {
  return test::rows(ws, "SELECT gstin, invno, to_invno, " + amount("dif_tax") + " || ' ' || " +
                            amount("dif_igst") + " || ' ' || " + amount("dif_cgst") +
                            " || ' ' || " + amount("dif_sgst") + " || ' ' || " +
                            amount("dif_cess") + ", com FROM RECON3 ORDER BY recno");
}

// Builds an expected line in the layout recon3() reads back; the two must change together. A side
// without an invoice is passed as the text "<null>", the way the fixture prints a null column.
std::string row(const std::string& gstin, const std::string& invno, const std::string& toInvno,
                const std::string& difs, std::string_view com) {
  // A string cannot be added to a string_view with +, hence the explicit copy of the comment.
  return gstin + "|" + invno + "|" + toInvno + "|" + difs + "|" + std::string(com);
}

constexpr const char* kNoDif = "0.00 0.00 0.00 0.00 0.00";

// Sets how rows are paired and leaves rounding and tolerance at their defaults. With both flags
// false the pairing goes by the match keys alone.
MatchOptions exact(bool invno, bool date) {
  MatchOptions o;
  o.exactInvno = invno;
  o.exactDate = date;
  return o;
}

MatchOptions noRounding(const char* tolerance = "0") {
  MatchOptions o;
  o.roundDecimals = 2;
  o.tolerance = *table::Money::parse(tolerance);
  return o;
}

// Changes the taxable value and nothing else. Paired with booksWith("100.00", "180", "0", "0") it
// leaves the taxable value as the one amount that can differ.
PortalRow portal(std::string tax) {
  PortalRow p;
  p.tax = std::move(tax);
  return p;
}

// One run of the matching with its input and expected outcome. The cases fill it by position, so a
// new member belongs at the end with a default, or every entry in the table shifts.
struct MatchCase {
  const char* name;
  std::vector<PortalRow> portal;
  std::vector<BooksRow> books;
  MatchOptions options;
  MatchMethod method;
  std::vector<std::string> expected;  // RECON3 rows, in any order within a GSTIN
  // Counts groups of joined rows that share a duplicate, not the rows removed: three alike rows
  // are one group, and so are two rows that both stay because their amounts differ.
  int duplicateGroups = 0;
  // Decides which return a books-only row is reported missing from, kNotInGstr2a or kNotInGstr2b.
  // Being last, it can be set only after duplicateGroups is written out, which is why the GSTR-2A
  // case carries an explicit 0.
  hx::import::Variant variant = import::Variant::Gstr2b;
};

// Books rows alike in every joined column: they differ only in the document type, which the
// matching does not read.
std::vector<BooksRow> alikeBooks(int n) {
  std::vector<BooksRow> out(n);
  for (int i = 0; i < n; ++i) out[i].dtype = "Invoice " + std::to_string(i);
  return out;
}

// A null comment on the portal side keeps alike rows from being removed. With two alike books rows
// the group is still counted, yet both rows stay, where the default portal row would lose one of
// them.
PortalRow nullComment() {
  PortalRow p;
  p.com = std::nullopt;
  return p;
}

// Leaves bill1 to the fixture. In the case that uses it, INV-3 pairs with the books key INV-3 and
// INV-2 finds no partner, so the key has to follow the number given here.
PortalRow withRev(const char* rev, const char* invno = "INV-1") {
  PortalRow p;
  p.rev = rev;
  p.invno = invno;
  return p;
}

// Takes no SGST, which stays at the fixture's default; the fourth argument is the cess, not the
// SGST that follows CGST elsewhere.
BooksRow booksWith(std::string tax, std::string igst, std::string cgst, std::string cess) {
  BooksRow b;
  b.tax = std::move(tax);
  b.igst = std::move(igst);
  b.cgst = std::move(cgst);
  b.cess = std::move(cess);
  return b;
}

// The default books row with one amount changed.
BooksRow booksOff(std::string BooksRow::*amount, std::string value) {
  BooksRow b;
  b.*amount = std::move(value);
  return b;
}

// Sets number and match key apart, so that a case can let one agree while the other differs: INV/1
// and INV-1 with key 1 pair by key but not by exact number, while INV/1 with keys 1 and 7 pairs by
// number alone.
BooksRow booksNumbered(const char* invno, const char* bill1, const char* date = "01-04-2024") {
  BooksRow b;
  b.invno = invno;
  b.bill1 = bill1;
  b.date = date;
  return b;
}

// The portal counterpart of booksNumbered(). Both default to the same date, so rows built without
// one also meet exactDate; a case that wants the dates to split a pair has to name one.
PortalRow portalNumbered(const char* invno, const char* bill1, const char* date = "01-04-2024") {
  PortalRow p;
  p.invno = invno;
  p.bill1 = bill1;
  p.date = date;
  return p;
}

// Two books rows that join the same portal row as long as dates do not count. Both methods then
// report one group and keep one row, so a differing books date does not save a row from removal.
// With alikeBooks(2), by contrast, recontally joins just once and reports no group.
std::vector<BooksRow> datedBooks() {
  return {booksNumbered("INV-1", "INV-1", "01-04-2024"),
          booksNumbered("INV-1", "INV-1", "03-04-2024")};
}

const MatchOptions kDefault;
const auto R = MatchMethod::Reconci;
const auto T = MatchMethod::Recontally;

// The amount cases pin down how a pair gets its comment. The last amount beyond the tolerance, in
// the order taxable, IGST, CGST, SGST, cess, names the row: a taxable difference of 5.00 and a
// cess difference of 0.50 give kDiffCess at tolerance 0, but kDiffTaxable at 1.00. Differences
// that all lie within the tolerance give kMinorMatched. Cess standing alone is the exception: the
// pair stays kMatched, though dif_cess still shows the 50.00. A reverse charge mark of Y or y
// outranks all of this, with or without a partner.
const MatchCase kCases[] = {
    {"RoundOffYesRoundsAwayTheFortyPaise",
     {portal("100.40")},
     {booksWith("100.00", "180", "0", "0")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)}},
    {"RoundOffNoKeepsTheFortyPaise",
     {portal("100.40")},
     {booksWith("100.00", "180", "0", "0")},
     noRounding(),
     R,
     {row(kG1, "INV-1", "INV-1", "0.40 0.00 0.00 0.00 0.00", msg::kDiffTaxable)}},
    {"ToleranceBoundIsInclusive",
     {portal("100.40")},
     {booksWith("100.00", "180", "0", "0")},
     noRounding("0.40"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.40 0.00 0.00 0.00 0.00", msg::kMinorMatched)}},
    {"ToleranceOfFiveForgivesFive",
     {portal("1005.00")},
     {BooksRow{}},
     noRounding("5.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "5.00 0.00 0.00 0.00 0.00", msg::kMinorMatched)}},
    {"AboveToleranceDiffers",
     {portal("1005.01")},
     {BooksRow{}},
     noRounding("5.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "5.01 0.00 0.00 0.00 0.00", msg::kDiffTaxable)}},
    {"HalfRupeeRoundsAwayFromZero",
     {portal("100.50")},
     {booksWith("100.00", "180", "0", "0")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", "1.00 0.00 0.00 0.00 0.00", msg::kDiffTaxable)}},
    {"CessOnlyDifferenceIsMatched",
     {PortalRow{}},
     {booksWith("1000", "180", "0", "50")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.00 0.00 50.00", msg::kMatched)}},
    {"IgstAndCgstBeyondToleranceNameCgst",
     {PortalRow{}},
     {booksWith("1000", "170", "10", "0")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 10.00 10.00 0.00 0.00", msg::kDiffCgst)}},
    // Only the taxable value lies beyond the tolerance: the row is named after it, not after the
    // cess difference the tolerance forgives.
    {"DifferenceWithinToleranceNamesNothing",
     {portal("1005.00")},
     {booksWith("1000", "180", "0", "0.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "5.00 0.00 0.00 0.00 0.50", msg::kDiffTaxable)}},
    {"CgstWithinToleranceLeavesTheIgstName",
     {PortalRow{}},
     {booksWith("1000", "175", "0.50", "0")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 5.00 0.50 0.00 0.00", msg::kDiffIgst)}},
    {"WithoutToleranceTheLastDifferenceNames",
     {portal("1005.00")},
     {booksWith("1000", "180", "0", "0.50")},
     noRounding(),
     R,
     {row(kG1, "INV-1", "INV-1", "5.00 0.00 0.00 0.00 0.50", msg::kDiffCess)}},
    // Each amount differing on its own: exactly, within the tolerance and beyond it.
    {"CgstAloneDiffers",
     {PortalRow{}},
     {booksOff(&BooksRow::cgst, "9")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 9.00 0.00 0.00", msg::kDiffCgst)}},
    {"SgstAloneDiffers",
     {PortalRow{}},
     {booksOff(&BooksRow::sgst, "9")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.00 9.00 0.00", msg::kDiffSgst)}},
    {"TaxableWithinToleranceIsMinorMatched",
     {PortalRow{}},
     {booksOff(&BooksRow::tax, "999.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.50 0.00 0.00 0.00 0.00", msg::kMinorMatched)}},
    {"IgstWithinToleranceIsMinorMatched",
     {PortalRow{}},
     {booksOff(&BooksRow::igst, "179.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.50 0.00 0.00 0.00", msg::kMinorMatched)}},
    {"CgstWithinToleranceIsMinorMatched",
     {PortalRow{}},
     {booksOff(&BooksRow::cgst, "0.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.50 0.00 0.00", msg::kMinorMatched)}},
    {"SgstWithinToleranceIsMinorMatched",
     {PortalRow{}},
     {booksOff(&BooksRow::sgst, "0.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.00 0.50 0.00", msg::kMinorMatched)}},
    {"CessWithinToleranceIsMatched",
     {PortalRow{}},
     {booksOff(&BooksRow::cess, "0.50")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.00 0.00 0.50", msg::kMatched)}},
    {"IgstBeyondToleranceDiffers",
     {PortalRow{}},
     {booksOff(&BooksRow::igst, "175")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 5.00 0.00 0.00 0.00", msg::kDiffIgst)}},
    {"CgstBeyondToleranceDiffers",
     {PortalRow{}},
     {booksOff(&BooksRow::cgst, "5")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 5.00 0.00 0.00", msg::kDiffCgst)}},
    {"SgstBeyondToleranceDiffers",
     {PortalRow{}},
     {booksOff(&BooksRow::sgst, "5")},
     noRounding("1.00"),
     R,
     {row(kG1, "INV-1", "INV-1", "0.00 0.00 0.00 5.00 0.00", msg::kDiffSgst)}},
    {"OneSidedRows",
     {portal("100.50")},
     {[] {
       // Another GSTIN keeps this row from pairing, so both sides come out alone. The missing side
       // counts as zero, which makes the whole amount the difference: the portal's 100.50 is
       // rounded first and shows as 101.00.
       BooksRow b;
       b.gstin = kG2;
       b.invno = "B-9";
       return b;
     }()},
     kDefault,
     R,
     {row(kG1, "INV-1", "<null>", "101.00 180.00 0.00 0.00 0.00", msg::kNotInBooks),
      row(kG2, "<null>", "B-9", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b)}},
    {"BooksOnlyRowInTheGstr2aWindow",
     {},
     {BooksRow{}},
     kDefault,
     R,
     {row(kG1, "<null>", "INV-1", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2a)},
     0,
     hx::import::Variant::Gstr2a},
    {"ReverseChargeOutranksEverything",
     {withRev("Y"), withRev("y", "INV-2"), withRev("N", "INV-3"), withRev("R", "INV-4")},
     {BooksRow{}, booksNumbered("INV-3", "INV-3")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kReverseCharges),
      row(kG1, "INV-2", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kReverseCharges),
      row(kG1, "INV-3", "INV-3", kNoDif, msg::kMatched),
      row(kG1, "INV-4", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInBooks)}},
    {"MatchKeysPairNumbersThatDifferInSeparators",
     {portalNumbered("INV/1", "1")},
     {booksNumbered("INV-1", "1")},
     exact(false, false),
     R,
     {row(kG1, "INV/1", "INV-1", kNoDif, msg::kMatched)}},
    {"ExactNumbersDoNotPairThem",
     {portalNumbered("INV/1", "1")},
     {booksNumbered("INV-1", "1")},
     exact(true, false),
     R,
     {row(kG1, "INV/1", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInBooks),
      row(kG1, "<null>", "INV-1", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b)}},
    {"ExactNumbersPairWhenKeysDiffer",
     {portalNumbered("INV/1", "1")},
     {booksNumbered("INV/1", "7")},
     exact(true, false),
     R,
     {row(kG1, "INV/1", "INV/1", kNoDif, msg::kMinorMatched)}},
    {"DatesCountOnlyWithExactDate",
     {portalNumbered("INV-1", "1", "01-04-2024")},
     {booksNumbered("INV-1", "1", "02-04-2024")},
     exact(false, false),
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)}},
    {"ExactDateSplitsDifferentDates",
     {portalNumbered("INV-1", "1", "01-04-2024")},
     {booksNumbered("INV-1", "1", "02-04-2024")},
     exact(false, true),
     R,
     {row(kG1, "INV-1", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInBooks),
      row(kG1, "<null>", "INV-1", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b)}},
    {"BothExactNeedNumberAndDate",
     {portalNumbered("INV/1", "1"), portalNumbered("INV/2", "2"), portalNumbered("INV/3", "3")},
     {booksNumbered("INV/1", "1"), booksNumbered("INV-2", "2"),
      booksNumbered("INV/3", "3", "09-04-2024")},
     exact(true, true),
     R,
     {row(kG1, "INV/1", "INV/1", kNoDif, msg::kMatched),
      row(kG1, "INV/2", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInBooks),
      row(kG1, "INV/3", "<null>", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInBooks),
      row(kG1, "<null>", "INV-2", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b),
      row(kG1, "<null>", "INV/3", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b)}},
    {"KeysJoinTrimmedButMatchedNeedsEqualKeys",
     {[] {
       // The join trims the keys, so " 1" finds "1". The comment compares them untrimmed, and a
       // pair with equal amounts but unequal keys drops from kMatched to kMinorMatched.
       PortalRow p;
       p.bill1 = " 1";
       return p;
     }()},
     {booksNumbered("INV-1", "1")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMinorMatched)}},
    {"EmptyMatchKeysPair",
     {portalNumbered("ABC", "")},
     {booksNumbered("XYZ", "")},
     kDefault,
     R,
     {row(kG1, "ABC", "XYZ", kNoDif, msg::kMatched)}},
    {"GstinsDifferingInCaseNeverPair",
     {[] {
       // The same GSTIN as the books row but in small letters. Trimming is forgiven in the join,
       // letter case is not, so each row stays without a partner.
       PortalRow p;
       p.gstin = "27aaaca1111a1z1";
       return p;
     }()},
     {BooksRow{}},
     kDefault,
     R,
     {row(kG1, "<null>", "INV-1", "1000.00 180.00 0.00 0.00 0.00", msg::kNotInGstr2b),
      row("27aaaca1111a1z1", "INV-1", "<null>", "1000.00 180.00 0.00 0.00 0.00",
          msg::kNotInBooks)}},
    {"TwoAlikeBooksRowsReconciKeepsOne",
     {PortalRow{}},
     alikeBooks(2),
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     1},
    {"TwoAlikeBooksRowsRecontallyJoinsOnce",
     {PortalRow{}},
     alikeBooks(2),
     kDefault,
     T,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     0},
    {"TwoBooksRowsWithOtherAmountsBothStay",
     {PortalRow{}},
     {BooksRow{}, booksWith("1000", "170", "0", "0")},
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched),
      row(kG1, "INV-1", "INV-1", "0.00 10.00 0.00 0.00 0.00", msg::kDiffIgst)},
     1},
    {"BooksRowsDifferingInDateReconciKeepsOne",
     {PortalRow{}},
     datedBooks(),
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     1},
    {"BooksRowsDifferingInDateRecontallyKeepsOne",
     {PortalRow{}},
     datedBooks(),
     kDefault,
     T,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     1},
    {"ThreeAlikeRowsKeepTwo",
     {PortalRow{}},
     alikeBooks(3),
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched),
      row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     1},
    {"NullPortalCommentBlocksTheRemoval",
     {nullComment()},
     alikeBooks(2),
     kDefault,
     R,
     {row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched),
      row(kG1, "INV-1", "INV-1", kNoDif, msg::kMatched)},
     1},
    {"BothSidesEmpty", {}, {}, kDefault, R, {}},
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name in
// a failure instead of the raw bytes of the struct. It has to stay in the same namespace as
// MatchCase.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// Carries the parameter only. The working set is created inside the test body, so no case sees
// tables left by another.
class InvoiceMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(InvoiceMatching, GivesTheRowsAndComments) {
  const MatchCase& c = GetParam();
  table::WorkingSet ws;
  // The variant goes to the fixture as well as to the matching below; both must be told the same
  // one.
  test::fillPortal(ws, c.portal, c.variant);
  test::fillBooks(ws, c.books);
  matchInvoices(ws, c.method, c.options, c.variant);
  std::vector<std::string> got = recon3(ws);
  std::vector<std::string> want = c.expected;
  // The cases list their rows in any order, so both sides are sorted before the comparison.
  // Repeated rows still count: ThreeAlikeRowsKeepTwo has to find the same text twice.
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  // The rows alone do not tell whether duplicates were met: with two alike books rows both methods
  // end in one row, but reconci reports 1 group and recontally 0.
  EXPECT_EQ(ws.rowCount(kCurDupli), c.duplicateGroups);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// characters GoogleTest allows there: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InvoiceMatching, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The run deletes blank rows from the grid tables themselves, not just from the result, so the row
// counts of aTemp1 and aTemp2 are checked after it.
TEST(InvoiceMatchingRun, RemovesBlankRowsFromTheGridTables) {
  table::WorkingSet ws;
  PortalRow blankPortal;
  blankPortal.gstin = blankPortal.invno = blankPortal.date = "";
  BooksRow blankBooks;
  blankBooks.gstin = blankBooks.invno = blankBooks.date = "";
  // A row is blank when GSTIN, number and date are all empty. This one still has a date, so it
  // stays and aTemp2 keeps two of its three rows. Its empty GSTIN sorts first, which puts its
  // comment ahead of "Matched".
  BooksRow dateOnly = blankBooks;
  dateOnly.date = "01-04-2024";
  test::fillPortal(ws, {PortalRow{}, blankPortal});
  test::fillBooks(ws, {blankBooks, BooksRow{}, dateOnly});
  reconci(ws, {}, import::Variant::Gstr2b);
  EXPECT_EQ(ws.rowCount("aTemp1"), 1);
  EXPECT_EQ(ws.rowCount("aTemp2"), 2);
  EXPECT_EQ(test::rows(ws, "SELECT com FROM RECON3 ORDER BY recno"),
            (std::vector<std::string>{"Invoice not available in GSTR-2B", "Matched"}));
}

// RECON2 and RECON3 both stand in GSTIN order but number differently: RECON2 keeps the numbers of
// the join, here 2 then 1, while RECON3 counts afresh from 1.
TEST(InvoiceMatchingRun, ResultViewsAreInGstinOrderAndNumbered) {
  table::WorkingSet ws;
  PortalRow second;
  second.gstin = kG2;
  test::fillPortal(ws, {second, PortalRow{}});
  // The books supplier name differs from the portal's to show which one a pair takes: the result
  // reads Acme Traders, not acme books.
  BooksRow first;
  first.supp = "acme books";
  test::fillBooks(ws, {first});
  reconci(ws, {}, import::Variant::Gstr2b);
  // recon holds the join's order: the portal row of kG2 came first.
  EXPECT_EQ(test::rows(ws, "SELECT recno, gstin, supp FROM RECON2 ORDER BY rowid"),
            (std::vector<std::string>{"2|27AAACA1111A1Z1|Acme Traders",
                                      "1|29BBBCB2222B1Z2|Acme Traders"}));
  EXPECT_EQ(test::rows(ws, "SELECT recno, gstin FROM RECON3 ORDER BY rowid"),
            (std::vector<std::string>{"1|27AAACA1111A1Z1", "2|29BBBCB2222B1Z2"}));
  std::vector<std::string> names;
  // Column names come with a row, so one row is enough and returning false ends the query there.
  // An empty RECON3 would leave the list empty.
  ws.query("SELECT * FROM RECON3", {}, [&](const table::Row& r) {
    for (int i = 0; i < r.columnCount(); ++i) names.push_back(r.name(i));
    return false;
  });
  // RECON3 is recno followed by resultColumns() in that order, 27 fields together. A column added
  // or moved there changes this layout too.
  std::vector<std::string> want{"recno"};
  want.insert(want.end(), resultColumns().begin(), resultColumns().end());
  EXPECT_EQ(names, want);
  EXPECT_EQ(ws.fields(kRecon3).size(), 27u);
  EXPECT_EQ(ws.rowCount(kRecon), 2);
  EXPECT_FALSE(ws.tableExists("recon4"));
}

// Runs both methods over the same grids. Recontally writes supplier and status in capitals, trims
// the number and turns a blank or missing reverse charge mark into N; a missing status stays null.
// Reconci passes supplier and status through as entered and fills in no N.
TEST(InvoiceMatchingRun, RecontallyFillsFlagsAndCapitals) {
  table::WorkingSet ws;
  PortalRow p;
  p.sta = "y";
  p.supp = "acme traders";
  p.invno = "  INV-1";
  // The key is given outright because the number has leading blanks; equal keys are what makes the
  // pair Matched and not a minor match.
  p.bill1 = "INV-1";
  p.rev = " ";
  test::fillPortal(ws, {p});
  BooksRow booksOnly;
  booksOnly.gstin = kG2;
  booksOnly.supp = "beta & co";
  test::fillBooks(ws, {BooksRow{}, booksOnly});
  recontally(ws, {}, import::Variant::Gstr2b);
  EXPECT_EQ(test::rows(ws, "SELECT gstin, supp, invno, sta, rev, com FROM RECON3 ORDER BY recno"),
            (std::vector<std::string>{
                "27AAACA1111A1Z1|ACME TRADERS|INV-1|Y|N|Matched",
                "29BBBCB2222B1Z2|BETA & CO|<null>|<null>|N|" + std::string(msg::kNotInGstr2b)}));
  // Small letters come back in this second run, so recontally changed the result only and left the
  // grid tables as they were.
  reconci(ws, {}, import::Variant::Gstr2b);
  EXPECT_EQ(test::rows(ws, "SELECT supp, sta, rev FROM RECON3 ORDER BY recno"),
            (std::vector<std::string>{"acme traders|y|", "beta & co|<null>|<null>"}));
}

// A books-only row has no portal rate or value, and recon keeps these null, while the tax amounts
// become 0 so that differences can be computed from them.
TEST(InvoiceMatchingRun, OneSidedRowsKeepNullRateAndValue) {
  table::WorkingSet ws;
  test::fillPortal(ws, {});
  test::fillBooks(ws, {BooksRow{}});
  reconci(ws, {}, import::Variant::Gstr2b);
  EXPECT_EQ(test::rows(ws, "SELECT value, gst, tax, igst, cess FROM recon"),
            (std::vector<std::string>{"<null>|<null>|0|0|0"}));
}

// A run must take effect as a whole or not at all, including its deletion of blank rows from the
// grids.
TEST(InvoiceMatchingRun, AFailedRunLeavesTheTablesAsTheyWere) {
  table::WorkingSet ws;
  PortalRow blank;
  blank.gstin = blank.invno = blank.date = "";
  test::fillPortal(ws, {PortalRow{}, blank});
  test::fillBooks(ws, {BooksRow{}});
  reconci(ws, {}, import::Variant::Gstr2b);
  // The first run has already deleted the blank row, so the portal grid is filled again. The count
  // of 2 after the failure then proves that the deletion was undone or never made.
  test::fillPortal(ws, {PortalRow{}, blank});
  // Taking away a column the matching reads makes the next run fail while RECON3 still holds the
  // result of the first.
  ws.exec("ALTER TABLE aTemp2 DROP COLUMN to_chk");
  EXPECT_THROW(reconci(ws, {}, import::Variant::Gstr2b), table::TableError);
  EXPECT_EQ(ws.rowCount("aTemp1"), 2);
  EXPECT_EQ(test::rows(ws, "SELECT com FROM RECON3"), (std::vector<std::string>{"Matched"}));
  EXPECT_EQ(ws.fields(kRecon3).size(), 27u);
  MatchOptions badRounding;
  badRounding.roundDecimals = 1;
  EXPECT_THROW(reconci(ws, badRounding, import::Variant::Gstr2b), table::TableError);
  ws.dropTable("aTemp2");
  EXPECT_THROW(reconci(ws, {}, import::Variant::Gstr2b), table::TableError);
}

}  // namespace
}  // namespace hx::workspace
