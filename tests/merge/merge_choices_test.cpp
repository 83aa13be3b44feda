// Month keys, year choice, GSTIN checks and the monthly workbook names.
#include <gtest/gtest.h>

#include <fstream>

#include "merge/gstin.h"
#include "merge/month_files.h"
#include "merge/month_keys.h"
#include "merge/year_choice.h"
#include "tests/merge/merge_test_support.h"

namespace hx::merge {
namespace {

TEST(MonthKeys, TwelveMonthsFromTheFirstDay) {
  // A key is the two-digit month followed by the four-digit year. From April 2024, index 8 is
  // still December 2024 and index 9 is January 2025, so the year part has to step inside the list.
  const auto april = monthKeys(dates::Date{2024, 4, 1});
  ASSERT_EQ(april.size(), 12u);
  EXPECT_EQ(april.front(), "042024");
  EXPECT_EQ(april[8], "122024");
  EXPECT_EQ(april[9], "012025");
  EXPECT_EQ(april.back(), "032025");
  // A start in January stays within one calendar year, so the last key still ends in 2021.
  const auto january = monthKeys(dates::Date{2021, 1, 1});
  EXPECT_EQ(january.front(), "012021");
  EXPECT_EQ(january.back(), "122021");
  EXPECT_EQ(initialCaptions().front(), "01");
  EXPECT_EQ(initialCaptions().back(), "12");
}

// The record numbers skip 3, so the third row tells a recno (4) from a position (3). Its session
// ends in a blank, which the lookups have to tolerate on the stored side.
std::vector<shell::YearRow> years() {
  return {{.recno = 1, .dt = {2017, 4, 1}, .dt1 = {2018, 3, 31}, .session = "2017-2018"},
          {.recno = 2, .dt = {2018, 4, 1}, .dt1 = {2019, 3, 31}, .session = "2018-2019"},
          {.recno = 4, .dt = {2019, 4, 1}, .dt1 = {2020, 3, 31}, .session = "2019-2020 "}};
}

// Typed text is matched from the start of the session: "2" fits three rows and yields the first,
// while "2020" yields none although the third session ends in it. Empty text is no match rather
// than a prefix of everything, and "2017-2018x", longer than the session it starts with, fails
// too.
TEST(YearChoice, CompletesAndResolvesInTableOrder) {
  struct Case {
    const char* typed;
    int completes;  // recno, 0: none
    int resolves;
  } cases[] = {
      {"2", 1, 1},    {"2018", 2, 2}, {"2019-2020", 4, 4}, {" 2019-2020 ", 4, 4},
      {"2020", 0, 0}, {"", 0, 0},     {"x", 0, 0},         {"2017-2018x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto completed = completeYear(years(), c.typed);
    // A missing result is mapped to 0, a number that no row of years() uses.
    EXPECT_EQ(completed ? completed->recno : 0, c.completes);
    const auto resolved = resolveYear(years(), c.typed);
    EXPECT_EQ(resolved ? resolved->recno : 0, c.resolves);
  }
  EXPECT_EQ(sessionOf(years()[2]), "2019-2020");
}

// isGstin judges length and characters with nothing around them, so "../x" cannot become part of a
// file name. hasGstinShape ignores outer blanks, a no-break space (C2 A0 in UTF-8) included, but
// wants the state code's digits in front: "AAAAACR5055K1Z7" passes the first check and fails the
// second.
TEST(Gstin, OnlyFifteenCapitalsAndDigitsBuildANameAndDataRowsHaveTheStateCode) {
  struct Case {
    const char* text;
    bool gstin;
    bool shape;
  } cases[] = {
      {"27AAACR5055K1Z7", true, true},
      {"27aaacr5055k1z7", false, false},
      {"../x", false, false},
      {"27AAACR5055K1Z", false, false},
      {"AAAAACR5055K1Z7", true, false},
      {" 27AAACR5055K1Z7 ", false, true},
      {"27AAACR5055K1Z7/", false, false},
      {"GSTIN of supplier", false, false},
      {"\xC2\xA0"
       "27AAACR5055K1Z7",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isGstin(c.text), c.gstin);
    EXPECT_EQ(hasGstinShape(c.text), c.shape);
  }
}

TEST(MonthFiles, NamesFollowThePickedWorkbookAndLookUpIgnoresCase) {
  test::TempFolder folder;
  std::ofstream(folder / "27AAACR5055K1Z7_042024_r2a.xlsx") << "x";
  const std::string gstin = "27AAACR5055K1Z7";

  const MonthFiles a(MonthNaming::Gstr2a, folder.path(), gstin, "");
  EXPECT_EQ(a.fileName("042024"), "27AAACR5055K1Z7_042024_R2A.XLSX");
  // The result is the name as it stands on disk, not the upper-case name looked for.
  EXPECT_EQ(a.find("042024"), folder / "27AAACR5055K1Z7_042024_r2a.xlsx");
  EXPECT_TRUE(a.locate("042024").left.empty());
  EXPECT_FALSE(a.find("052024"));
  // A month present twice: the exact name is read, else the first in name order.
  for (const char* name : {"27AAACR5055K1Z7_052024_r2a.xlsx", "27AAACR5055K1Z7_052024_R2A.xlsx",
                           "27AAACR5055K1Z7_052024_R2A.XLSX"})
    std::ofstream(folder / name) << "x";
  // The three names differ in letter case alone, so the test needs a case-sensitive file system.
  // Capitals sort before small letters, which puts R2A.xlsx ahead of r2a.xlsx in left.
  const MonthFile may = a.locate("052024");
  EXPECT_EQ(may.read, folder / "27AAACR5055K1Z7_052024_R2A.XLSX");
  EXPECT_EQ(may.left,
            (std::vector<std::filesystem::path>{folder / "27AAACR5055K1Z7_052024_R2A.xlsx",
                                                folder / "27AAACR5055K1Z7_052024_r2a.xlsx"}));
  // The same object gives another answer once the file is gone, so locate must look at the folder
  // on each call.
  std::filesystem::remove(folder / "27AAACR5055K1Z7_052024_R2A.XLSX");
  EXPECT_EQ(a.locate("052024").read, folder / "27AAACR5055K1Z7_052024_R2A.xlsx");

  const std::string picked2b = "/in/052024_27AAACR5055K1Z7_GSTR2B_20240511.xlsx";
  const Pick p2b = pickWorkbook(MonthNaming::Gstr2b, picked2b);
  EXPECT_EQ(p2b.gstin, gstin);
  EXPECT_EQ(p2b.folder, "/in");
  // The month in front is exchanged and the picked name's tail is kept, its date included.
  EXPECT_EQ(MonthFiles(MonthNaming::Gstr2b, "/in", gstin, picked2b).fileName("062024"),
            "062024_27AAACR5055K1Z7_GSTR2B_20240511.xlsx");
  // Without a picked workbook there is no tail to copy, and the name ends at the dot.
  EXPECT_EQ(MonthFiles(MonthNaming::Gstr2b, "/in", gstin, "").fileName("062024"),
            "062024_27AAACR5055K1Z7.");
  // A quarterly filer's statement: the tail after the GSTIN is one character longer.
  EXPECT_EQ(MonthFiles(MonthNaming::Gstr2b, "/in", gstin,
                       "/in/062024_27AAACR5055K1Z7_GSTR2BQ_14072024.xlsx")
                .fileName("092024"),
            "092024_27AAACR5055K1Z7_GSTR2BQ_14072024.xlsx");

  // Each statement carries the date it was made: a month is found under its own date, the
  // latest of several read; the exact name still wins, and another kind or GSTIN is no match.
  for (const char* name : {"042024_27AAACR5055K1Z7_GSTR2B_14052024.xlsx",
                           "052024_27AAACR5055K1Z7_GSTR2B_13062024.xlsx",
                           "052024_27AAACR5055K1Z7_GSTR2B_02072024.XLSX",
                           "062024_27AAACR5055K1Z7_GSTR2BQ_14072024.xlsx",
                           "062024_24AAACC1206D1ZM_GSTR2B_14072024.xlsx"})
    std::ofstream(folder / name) << "x";
  const MonthFiles dated(MonthNaming::Gstr2b, folder.path(), gstin,
                         (folder / "042024_27AAACR5055K1Z7_GSTR2B_14052024.xlsx").string());
  EXPECT_EQ(dated.find("042024"), folder / "042024_27AAACR5055K1Z7_GSTR2B_14052024.xlsx");
  // No file for 052024 ends in the picked date 14052024, so the dates decide: 02072024 is 2 July
  // and beats 13 June, although as plain text 13062024 would sort higher.
  const MonthFile june = dated.locate("052024");
  EXPECT_EQ(june.read, folder / "052024_27AAACR5055K1Z7_GSTR2B_02072024.XLSX");
  EXPECT_EQ(
      june.left,
      (std::vector<std::filesystem::path>{folder / "052024_27AAACR5055K1Z7_GSTR2B_13062024.xlsx"}));
  EXPECT_FALSE(dated.find("062024"));

  const std::string later = "/in/27AAACR5055K1Z7_R2A_052024_20240511.xlsx";
  const Pick pl = pickWorkbook(MonthNaming::LaterGstr2a, later);
  EXPECT_EQ(pl.gstin, gstin);
  EXPECT_EQ(pl.folder, "/in");
  EXPECT_EQ(MonthFiles(MonthNaming::LaterGstr2a, "/in", gstin, later).fileName("062024"),
            "27AAACR5055K1Z7_R2A_062024_20240511.xlsx");
  // The given text follows the key directly, with no separator put in.
  EXPECT_EQ(MonthFiles(MonthNaming::LaterGstr2a, "/in", gstin, "Combine").fileName("062024"),
            "27AAACR5055K1Z7_R2A_062024Combine");

  // The folder is the picked file's directory, whatever the length of its name.
  const Pick p2a = pickWorkbook(MonthNaming::Gstr2a, "/data/x/27AAACR5055K1Z7_042024_R2A (1).xlsx");
  EXPECT_EQ(p2a.gstin, gstin);
  EXPECT_EQ(p2a.folder, "/data/x");
  EXPECT_EQ(pickWorkbook(MonthNaming::Gstr2a, "").folder, "");
  // A name that would leave the folder is never looked up.
  EXPECT_FALSE(MonthFiles(MonthNaming::LaterGstr2a, folder.path(), gstin, "/").find("042024"));
}

}  // namespace
}  // namespace hx::merge
