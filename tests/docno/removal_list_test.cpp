/*
 * Pins the pattern lists and the strip set that the key members work from. The tables below
 * describe each list as rows of places, and the first test walks them against removalList to prove
 * counts, bounds and the absence of gaps. Later tests pin single places, compare whole runs
 * between lists, and rebuild the note list from the portal list. Order is checked as strictly as
 * content, because an earlier pattern can consume text that a later one would have matched.
 */
#include "docno/removal_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace hx::docno {
namespace {

// One row of a list's table: its places (1-based, inclusive) and first and last pattern.
struct RowCheck {
  int firstPlace;
  int lastPlace;
  std::string first;
  std::string last;
};

// A row of 13 places runs through the year pairs 2017-18 to 2029-30. The opening rows differ:
// places 1 to 8 hold four pairs in two forms, and 9 to 17 hold nine pairs with a slash, so
// "FY2022-2023" with a hyphen has no FY pattern. Places 18 to 43 hold each pair twice, once with a
// short and once with a long first year.
const std::vector<RowCheck> kPortalRows = {
    {1, 8, "FY2017-2018", "FY2020/2021"},
    {9, 17, "FY2021/2022", "FY2029/2030"},
    {18, 43, "FY1718", "FY202930"},
    {44, 56, "/2017-2018", "/2029-2030"},
    {57, 69, "2017-2018/", "2029-2030/"},
    {70, 82, "/2017/2018", "/2029/2030"},
    {83, 95, "-2017-2018", "-2029-2030"},
    {96, 108, "-2017-18", "-2029-30"},
    {109, 121, "2017-18-", "2029-30-"},
    {122, 134, "/2017-18", "/2029-30"},
    {135, 147, "-2017/18", "-2029/30"},
    {148, 160, "2017-18/", "2029-30/"},
    {161, 173, "2017-18\\", "2029-30\\"},
    {174, 186, "\\2017-2018", "\\2029-2030"},
    {187, 199, "\\2017\\2018", "\\2029\\2030"},
    {200, 212, "\\2017-18", "\\2029-30"},
    {213, 225, "-2017\\18", "-2029\\30"},
    {226, 238, "1718\\", "2930\\"},
    {239, 251, "17-18/", "29-30/"},
    {252, 264, "/17/18", "/29/30"},
    {265, 277, "-17/18", "-29/30"},
    {278, 290, "-17-18", "-29-30"},
    {291, 303, "/17-18", "/29-30"},
    {304, 316, "1718/", "2930/"},
    {317, 329, "1718-", "2930-"},
    {330, 333, "B2B-", "/B2B"},
    {334, 346, "\\17\\18", "\\29\\30"},
    {347, 359, "-17\\18", "-29\\30"},
    {360, 372, "-17-18", "-29-30"},
    {373, 385, "17-18-", "29-30-"},
    {386, 398, "\\17-18", "\\29-30"},
    {399, 411, "17-18\\", "29-30\\"},
    {412, 413, "B2B\\", "\\B2B"},
};

std::vector<RowCheck> booksRows() {
  std::vector<RowCheck> rows = kPortalRows;
  // The repeated pair catches a marker that only forms when place 413 is removed: "B2\B2BB\"
  // becomes "B2B\", which place 414 then takes out.
  rows.push_back({414, 415, "B2B\\", "\\B2B"});
  return rows;
}

std::vector<RowCheck> changeRows() {
  // The first 18 portal rows end at place 238, and the copy resumes at index 23, which is place
  // 304. The five rows in between are written out here in their changed order. Both offsets count
  // rows of kPortalRows, so adding or removing a row there means adjusting them.
  std::vector<RowCheck> rows(kPortalRows.begin(), kPortalRows.begin() + 18);
  rows.insert(rows.end(), {{239, 251, "/17/18", "/29/30"},
                           {252, 264, "-17/18", "-29/30"},
                           {265, 277, "-17-18", "-29-30"},
                           {278, 290, "/17-18", "/29-30"},
                           {291, 303, "17-18/", "29-30/"}});
  rows.insert(rows.end(), kPortalRows.begin() + 23, kPortalRows.end());
  return rows;
}

const std::vector<RowCheck> kNoteRows = {
    {1, 8, "FY2017-2018", "FY2020/2021"},
    {9, 17, "FY2021/2022", "FY2029/2030"},
    {18, 43, "FY1718", "FY202930"},
    {44, 56, "/2017-2018", "/2029-2030"},
    {57, 69, "/2017/2018", "/2029/2030"},
    {70, 82, "-2017-2018", "-2029-2030"},
    {83, 95, "-2017-18", "-2029-30"},
    {96, 108, "/2017-18", "/2029-30"},
    {109, 121, "-2017/18", "-2029/30"},
    {122, 134, "2017-18/", "2029-30/"},
    {135, 147, "2017-18\\", "2029-30\\"},
    {148, 160, "\\2017-2018", "\\2029-2030"},
    {161, 173, "\\2017\\2018", "\\2029\\2030"},
    {174, 186, "\\2017-18", "\\2029-30"},
    {187, 199, "-2017\\18", "-2029\\30"},
    {200, 212, "1718\\", "2930\\"},
    {213, 225, "/17/18", "/29/30"},
    {226, 238, "-17/18", "-29/30"},
    {239, 251, "-17-18", "-29-30"},
    {252, 264, "/17-18", "/29-30"},
    {265, 277, "17-18/", "29-30/"},
    {278, 290, "1718/", "2930/"},
    {291, 303, "1718-", "2930-"},
    {304, 307, "B2B-", "/B2B"},
    {308, 320, "\\17\\18", "\\29\\30"},
    {321, 333, "-17\\18", "-29\\30"},
    {334, 346, "-17-18", "-29-30"},
    {347, 359, "\\17-18", "\\29-30"},
    {360, 372, "17-18\\", "29-30\\"},
    {373, 374, "B2B\\", "\\B2B"},
};

// The merge windows' list: the 16 shapes for 2017-18 to 2020-21, then the four B2B literals.
const std::vector<RowCheck> kMergeRows = {
    {1, 8, "FY2017-2018", "FY2020/2021"},
    {9, 16, "FY1718", "FY202021"},
    {17, 20, "/2017-2018", "/2020-2021"},
    {21, 24, "/2017/2018", "/2020/2021"},
    {25, 28, "-2017-2018", "-2020-2021"},
    {29, 32, "-2017-18", "-2020-21"},
    {33, 36, "/2017-18", "/2020-21"},
    {37, 40, "-2017/18", "-2020/21"},
    {41, 44, "/17/18", "/20/21"},
    {45, 48, "-17/18", "-20/21"},
    {49, 52, "-17-18", "-20-21"},
    {53, 56, "/17-18", "/20-21"},
    {57, 60, "1718/", "2021/"},
    {61, 64, "1718-", "2021-"},
    {65, 68, "B2B-", "/B2B"},
};

// One list with its total length, its number of different patterns and its rows. The two counts
// differ where a run occurs twice, and the name only labels failures.
struct ListCheck {
  List list;
  const char* name;
  std::size_t count;
  std::size_t distinct;
  std::vector<RowCheck> rows;
};

std::vector<ListCheck> listChecks() {
  // The differences are the repeats: portal, change and note each hold the 13 patterns of "-17-18"
  // twice, as in 413 - 13 = 400. Books repeats its closing pair as well, so 415 - 13 - 2 = 400.
  // Merge has no repeats.
  return {
      {List::InvoiceBooks, "books", 415, 400, booksRows()},
      {List::InvoicePortal, "portal", 413, 400, kPortalRows},
      {List::InvoiceChange, "change", 413, 400, changeRows()},
      {List::Note, "note", 374, 361, kNoteRows},
      {List::Merge, "merge", 68, 68, kMergeRows},
  };
}

// Turns a 1-based place into an index, and a place outside the list throws instead of reading past
// the end. The result refers into the list, so removalList has to return one that outlives the
// call.
const std::string& at(List list, int place) { return removalList(list).at(place - 1); }

TEST(RemovalList, CountsAndRowBoundsMatchTheTables) {
  for (const ListCheck& check : listChecks()) {
    const auto& list = removalList(check.list);
    // Ends the test on a wrong length, before the rows below ask for places that may not exist.
    ASSERT_EQ(list.size(), check.count) << check.name;
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), check.distinct) << check.name;
    int nextPlace = 1;
    for (const RowCheck& row : check.rows) {
      EXPECT_EQ(row.firstPlace, nextPlace) << check.name << ": rows leave no gap";
      EXPECT_EQ(at(check.list, row.firstPlace), row.first) << check.name << " @" << row.firstPlace;
      EXPECT_EQ(at(check.list, row.lastPlace), row.last) << check.name << " @" << row.lastPlace;
      // Each row must begin right after the one before: {1, 8} makes 9 the next expected place.
      nextPlace = row.lastPlace + 1;
    }
    // The last row must end at the list's length, or trailing patterns would go unchecked.
    EXPECT_EQ(static_cast<std::size_t>(nextPlace - 1), check.count) << check.name;
  }
}

// Pins places inside the rows, which the bounds check does not look at. In the portal list
// "FY2021" at 24 stands before "FY202122" at 27, which begins with the same text, so the order of
// the two decides what is left of a number.
TEST(RemovalList, NamedPlaces) {
  EXPECT_EQ(at(List::InvoicePortal, 1), "FY2017-2018");
  EXPECT_EQ(at(List::InvoicePortal, 24), "FY2021");
  EXPECT_EQ(at(List::InvoicePortal, 27), "FY202122");
  EXPECT_EQ(at(List::InvoicePortal, 57), "2017-2018/");
  EXPECT_EQ(at(List::InvoicePortal, 62), "2022-2023/");
  EXPECT_EQ(at(List::InvoicePortal, 124), "/2019-20");
  EXPECT_EQ(at(List::InvoicePortal, 126), "/2021-22");
  EXPECT_EQ(at(List::InvoicePortal, 148), "2017-18/");
  EXPECT_EQ(at(List::InvoicePortal, 163), "2019-20\\");
  EXPECT_EQ(at(List::InvoicePortal, 239), "17-18/");
  EXPECT_EQ(at(List::InvoicePortal, 241), "19-20/");
  EXPECT_EQ(at(List::InvoicePortal, 330), "B2B-");
  EXPECT_EQ(at(List::InvoicePortal, 331), "B2B/");
  EXPECT_EQ(at(List::InvoicePortal, 360), "-17-18");
  EXPECT_EQ(at(List::InvoicePortal, 413), "\\B2B");
  EXPECT_EQ(at(List::InvoiceBooks, 414), "B2B\\");
  EXPECT_EQ(at(List::InvoiceBooks, 415), "\\B2B");
  EXPECT_EQ(at(List::InvoiceChange, 253), "-18/19");
  EXPECT_EQ(at(List::Note, 24), "FY2021");
  EXPECT_EQ(at(List::Note, 27), "FY202122");
  EXPECT_EQ(at(List::Note, 100), "/2021-22");
  EXPECT_EQ(at(List::Note, 122), "2017-18/");
  EXPECT_EQ(at(List::Note, 162), "\\2018\\2019");
  EXPECT_EQ(at(List::Note, 252), "/17-18");
  EXPECT_EQ(at(List::Note, 265), "17-18/");
  EXPECT_EQ(at(List::Note, 292), "1819-");
  EXPECT_EQ(at(List::Note, 304), "B2B-");
  EXPECT_EQ(at(List::Note, 334), "-17-18");
  EXPECT_EQ(at(List::Note, 373), "B2B\\");
  EXPECT_EQ(at(List::Note, 374), "\\B2B");
}

std::vector<std::string> places(List list, int first, int last) {
  const auto& l = removalList(list);
  // Both ends are inclusive places, so last is already the past-the-end offset: 360 to 372 gives
  // offsets 359 up to 372, 13 patterns. Callers must stay within the list, as nothing checks the
  // range here.
  return {l.begin() + first - 1, l.begin() + last};
}

TEST(RemovalList, RepeatsAndSharedRuns) {
  // The second run is not redundant. It follows the B2B patterns and removes a "-17-18" that
  // appears once "B2B-" has been taken out of "-17-B2B-18".
  EXPECT_EQ(places(List::InvoicePortal, 360, 372), places(List::InvoicePortal, 278, 290));
  EXPECT_EQ(places(List::Note, 334, 346), places(List::Note, 239, 251));
  // Books is the portal list plus its closing pair once more.
  EXPECT_EQ(places(List::InvoiceBooks, 1, 413), places(List::InvoicePortal, 1, 413));
  EXPECT_EQ(places(List::InvoiceBooks, 414, 415), places(List::InvoicePortal, 412, 413));
  // Change moves the "17-18/" run after the "/17-18" run and leaves the rest in place.
  EXPECT_EQ(places(List::InvoiceChange, 239, 290), places(List::InvoicePortal, 252, 303));
  // This move changes keys: with "17-18/" at 239 the number "17-18/19" leaves 19, but at 291 the
  // pattern "-18/19" at 253 gets there first and leaves 17.
  EXPECT_EQ(places(List::InvoiceChange, 291, 303), places(List::InvoicePortal, 239, 251));
  EXPECT_EQ(places(List::InvoiceChange, 1, 238), places(List::InvoicePortal, 1, 238));
  EXPECT_EQ(places(List::InvoiceChange, 304, 413), places(List::InvoicePortal, 304, 413));
}

TEST(RemovalList, NoteListIsThePortalListLessThreeRunsWithOneMoved) {
  // Drop the runs of {Y1}-{Y2}/, {Y1}-{y2}- and {y1}-{y2}-, and put {y1}-{y2}/ after /{y1}-{y2}.
  std::vector<std::string> expected;
  // Appends an inclusive run of portal places, so the order of the calls below is the order of the
  // expected list.
  auto take = [&](int first, int last) {
    auto run = places(List::InvoicePortal, first, last);
    expected.insert(expected.end(), run.begin(), run.end());
  };
  // The skipped places are 57 to 69, 109 to 121 and 373 to 385, and 239 to 251 is taken after 303.
  // The lengths add up to 56 + 39 + 117 + 52 + 13 + 69 + 28 = 374.
  take(1, 56);
  take(70, 108);
  take(122, 238);
  take(252, 303);
  take(239, 251);
  take(304, 372);
  take(386, 413);
  EXPECT_EQ(removalList(List::Note), expected);
}

TEST(RemovalList, PatternsAreShortMarkersNeverDigitsAlone) {
  for (const ListCheck& check : listChecks()) {
    for (const std::string& p : removalList(check.list)) {
      // The shortest patterns are the B2B ones such as "B2B-", and the longest are those like
      // "FY2017-2018".
      EXPECT_GE(p.size(), 4u) << p;
      EXPECT_LE(p.size(), 11u) << p;
      EXPECT_EQ(p.find_first_not_of("0123456789-/\\FYB"), std::string::npos) << p;
      // Since each pattern holds a character that is not a digit, none can match inside a finished
      // key. That is why keying a key again leaves it unchanged.
      EXPECT_NE(p.find_first_not_of("0123456789"), std::string::npos) << p;
    }
  }
}

TEST(RemovalList, StripSetHoldsTheSeventyEightCharactersAndMergeKeepsTheTilde) {
  // These 26 marks and the 52 letters make 78. Digits are absent, and so are the plus sign, comma,
  // full stop, equals sign and underscore.
  const std::string marks = " !\"#$%&'()*-/:;<>?@[\\]^{}~";
  std::string expected = marks;
  for (char c = 'A'; c <= 'Z'; ++c) expected += c;
  for (char c = 'a'; c <= 'z'; ++c) expected += c;
  ASSERT_EQ(expected.size(), 78u);
  for (List list :
       {List::InvoiceBooks, List::InvoicePortal, List::InvoiceChange, List::Note, List::Merge}) {
    std::string stripped;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. Going through all byte values also proves that nothing outside ASCII is stripped.
    for (int c = 0; c < 256; ++c) {
      if (isStripped(static_cast<unsigned char>(c), list)) stripped += static_cast<char>(c);
    }
    std::string want = expected;
    if (list == List::Merge) want.erase(want.find('~'), 1);
    // The loop above collects characters in ascending code order, so the expected set has to be
    // sorted before the comparison.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(stripped, want);
  }
}

}  // namespace
}  // namespace hx::docno
