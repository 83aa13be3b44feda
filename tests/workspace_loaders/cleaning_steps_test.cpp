/*
 * Tests the steps that clean a loaded table: dropping rows whose GSTIN does not start like a
 * number, removing non-breaking spaces, turning date serials into date texts, dropping blank rows
 * and correcting signs. The start test and the date conversion also exist as functions on a single
 * text and are tested that way with case tables. The table steps change the table raw in place,
 * and the results are read back in rowid order.
 */
#include "workspace/cleaning_steps.h"

#include <gtest/gtest.h>

#include "portal_fixtures.h"
#include "table_rows.h"

namespace hx {
namespace {

using test::kNbsp;
using test::rowsOf;

TEST(GstinStart, ByCharacters) {
  // The first two characters decide: "27", " 7", "7 ", "-5" and "5." can be read as a number,
  // while "A7", "1E" and two blanks cannot. A single "2" passes as well.
  const std::vector<std::pair<std::string, bool>> cases{{"27AAACR5055K1Z7", true},
                                                        {"2", true},
                                                        {" 7ABC", true},
                                                        {"7 ABC", true},
                                                        {"-5", true},
                                                        {"5.", true},
                                                        {"+5", true},
                                                        {"GSTIN", false},
                                                        {"", false},
                                                        {"A7", false},
                                                        {"1E3", false},
                                                        {"  27", false},
                                                        {kNbsp + "27", false},
                                                        {"*7", false},
                                                        {"(1)", false},
                                                        {"Total", false}};
  for (const auto& [gstin, passes] : cases) EXPECT_EQ(passesGstinStart(gstin), passes) << gstin;
}

class TableStepTest : public ::testing::Test {
 protected:
  void load(const std::vector<std::string>& gstins) {
    ws.createTable("raw", {Field::text("GSTIN", 20), Field::number("tax", 15, 2)});
    std::vector<std::vector<CellValue>> rows;
    for (const auto& g : gstins) rows.push_back({g, std::string("0")});
    ws.insert("raw", rows);
  }
  test::TextRows gstins() { return rowsOf(ws, "SELECT GSTIN FROM raw ORDER BY rowid"); }
  WorkingSet ws;
};

// The SQL filter keeps exactly the rows the character test passes.
TEST_F(TableStepTest, GstinStartTestModes) {
  const std::vector<std::string> values{
      "GSTIN of supplier", "27AAACR5055K1Z7", "", " 7ABC", "Total", "5.", "-5", "A7", "9"};
  load(values);
  gstinStartTest(ws, "raw", "GSTIN", GstinStartMode::Always);
  test::TextRows kept;
  for (const auto& v : values) {
    if (passesGstinStart(v)) kept.push_back({v});
  }
  EXPECT_EQ(gstins(), kept);

  // First-row mode: a 15-character first GSTIN means no row is tested.
  load({" 27AAACR5055K1Z7 ", "Total", ""});
  // The first value has 17 characters with its blanks, so the length is taken after trimming;
  // "Total" and the empty value stay because the first row settles it for the whole table. In the
  // next load "GSTIN" comes first, so the rows are tested and "Total" goes too.
  gstinStartTest(ws, "raw", "GSTIN", GstinStartMode::FirstRow);
  EXPECT_EQ(ws.rowCount("raw"), 3);
  load({"GSTIN", "27AAACR5055K1Z7", "Total"});
  gstinStartTest(ws, "raw", "GSTIN", GstinStartMode::FirstRow);
  EXPECT_EQ(gstins(), (test::TextRows{{"27AAACR5055K1Z7"}}));
}

TEST_F(TableStepTest, NonBreakingSpaces) {
  // The first row loses both leading non-breaking spaces and keeps the trailing one; the second
  // starts with a blank, so nothing is removed; the third keeps the blank behind its non-breaking
  // space. The trim that follows takes both kinds from both ends, also when they are mixed.
  load({kNbsp + kNbsp + "27AAACR5055K1Z7" + kNbsp, " " + kNbsp + "29AABCT1332L1ZU",
        kNbsp + " 33AABCS1429B1ZB"});
  removeLeadingNbsp(ws, "raw", "GSTIN");
  EXPECT_EQ(gstins(), (test::TextRows{{"27AAACR5055K1Z7" + kNbsp},
                                      {" " + kNbsp + "29AABCT1332L1ZU"},
                                      {" 33AABCS1429B1ZB"}}));
  trimNbspAndBlanks(ws, "raw", "GSTIN");
  EXPECT_EQ(gstins(),
            (test::TextRows{{"27AAACR5055K1Z7"}, {"29AABCT1332L1ZU"}, {"33AABCS1429B1ZB"}}));
}

TEST(SerialDate, PlainNumbersAndYearFirstTextsOnly) {
  // Serials count days from 30-12-1899, so 61 gives 01-03-1900, and a fraction such as .75 is a
  // time of day and is dropped. An empty result means the text is not converted, whether it is
  // already day first or no date at all.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"61", "01-03-1900"},
      {"45037", "21-04-2023"},
      {" 45037.75", "21-04-2023"},
      {"2021-04-01", "01-04-2021"},
      {"2021/04/01", "01-04-2021"},
      {"01-04-2021", std::nullopt},
      {"1/4/2021", std::nullopt},
      {"31-02-2021", std::nullopt},
      {"45037abc", std::nullopt},
      {"Apr'23", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [text, date] : cases) EXPECT_EQ(serialDateText(text), date) << text;
}

TEST_F(TableStepTest, SerialDatesInATable) {
  ws.createTable("raw", {Field::text("date", 12)});
  ws.insert("raw", {{std::string("45037")},
                    {std::string("05-04-2023")},
                    {std::string("2023-04-25")},
                    {std::string("N/A")}});
  convertSerialDates(ws, "raw", "date");
  EXPECT_EQ(rowsOf(ws, "SELECT date FROM raw ORDER BY rowid"),
            (test::TextRows{{"21-04-2023"}, {"05-04-2023"}, {"25-04-2023"}, {"N/A"}}));
}

TEST_F(TableStepTest, BlankRowsAndSignRule) {
  ws.createTable("raw", {Field::text("GSTIN", 20), Field::text("date", 12),
                         Field::number("tax", 15, 2), Field::number("cess", 15, 2)});
  ws.insert("raw",
            {{std::string(""), std::string("01-04-2023"), std::string("0"), std::string("0")},
             {std::string(""), std::string(""), std::string("-5"), std::string("-1")},
             {std::string(kNbsp), std::string(""), std::string("0"), std::string("0")}});
  // The first row goes although it has a date, as date is not among the columns tested. The second
  // stays for its amounts, the third because a non-breaking space does not count as blank.
  removeBlankRows(ws, "raw", {"GSTIN"}, {"tax", "cess"});
  // cess is not listed, so it keeps its minus: -1 is read back as -100 paise, while the tax of -5
  // becomes 500.
  applySignRule(ws, "raw", {"tax"});
  EXPECT_EQ(rowsOf(ws, "SELECT GSTIN, tax, cess FROM raw ORDER BY rowid"),
            (test::TextRows{{"", "500", "-100"}, {kNbsp, "0", "0"}}));
}

}  // namespace
}  // namespace hx
