/*
 * Checks the match key of document numbers against a table of expected results. Each case holds
 * one number and the key expected under each of the five lists, and a second table ties each list
 * to its field in the case. The tests walk both tables to compare the two key functions with the
 * expected keys, to show that a finished key is stable, and to check the width limit.
 */
#include "docno/match_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hx::docno {
namespace {

// A document number and its key under each list.
struct KeyCase {
  std::string number;
  // The rows of the table fill these fields by position. All are strings, so swapping two of them
  // still compiles but checks keys against the wrong list.
  std::string books;   // List::InvoiceBooks
  std::string portal;  // List::InvoicePortal
  std::string change;  // List::InvoiceChange
  std::string note;    // List::Note
  std::string merge;   // List::Merge
};

// The key is copied into all five fields, so only the number can be moved.
KeyCase same(std::string number, std::string key) {
  return {std::move(number), key, key, key, key, key};
}

// Leading zeros go, and a character that is neither stripped nor a digit ends the number: "12.5"
// gives 12, and ".5" gives 0 because nothing stands before the point. One leading plus is
// accepted, a second is not. Removals are case-sensitive: "B2B-9" gives 9, but "b2b-9" loses only
// its letters and hyphen and gives 29. The 27-digit case keeps its first 25 digits.
const std::vector<KeyCase>& cases() {
  static const std::vector<KeyCase> all = {
      // Strip and leading number, alike under every list.
      same("", "0"),
      same("ABC", "0"),
      same("INV-", "0"),
      same(".5", "0"),
      same("+.5", "0"),
      same("++5", "0"),
      same("+0012", "12"),
      same("A+5", "5"),
      same("0045", "45"),
      same("INV0045", "45"),
      same("inv0045", "45"),
      same("000", "0"),
      same("12.5", "12"),
      same("007.9", "7"),
      same("1.2.3", "1"),
      same("1,234", "1"),
      same("12+3", "12"),
      same("12=3", "12"),
      same("1_2", "1"),
      same("12`3", "12"),
      same("12|3", "12"),
      same("-5", "5"),
      same("A1B2", "12"),
      same("1 2", "12"),
      same("  0045  ", "45"),
      same("1/2", "12"),
      same("1-2", "12"),
      same("(1)#2$3%4&5'6*7:8;9<0>1?2@3[4\\5]6^7{8}9\"0!", "12345678901234567890"),
      same("45", "45"),
      // Only ASCII digits count, and only the listed characters are stripped.
      same("12\t3", "12"),
      same("\t12", "0"),
      same("12\n3", "12"),
      same("12\r", "12"),
      same("12\x7f"
           "3",
           "12"),
      same("12\xc2\xa0"
           "3",
           "12"),
      same("\xd9\xa1\xd9\xa2", "0"),
      same("\xef\xbc\x91\xef\xbc\x92", "0"),
      same("INV\xc3\xa9"
           "12",
           "0"),
      // Long numbers keep every digit, up to the key field.
      same("1234567890123456789", "1234567890123456789"),
      same("INV/9234567890123456789", "9234567890123456789"),
      same("0000001234567890123456789", "1234567890123456789"),
      same("1234567890123456789012345", "1234567890123456789012345"),
      same("123456789012345678901234567", "1234567890123456789012345"),
      // The tilde is stripped except by the merge windows' copy, where it ends the number.
      {"12~3", "123", "123", "123", "123", "12"},
      {"~5", "5", "5", "5", "5", "0"},
      // Removals.
      same("B2B-9", "9"),
      same("b2b-9", "29"),
      same("b2b-15", "215"),
      same("FYFY17181718", "1718"),
      same("FY2017-2018", "0"),
      same("FY201718", "0"),
      same("B2B-", "0"),
      same("fy2017-2018", "20172018"),
      same("INV/2030-31/15", "20303115"),
      same("2017-2019/4", "201720194"),
      same("FY2021-2022/15", "202215"),
      same("DN/17-18/12", "12"),
      same("INV-1819-7", "7"),
      same("GST/19-20/0042", "42"),
      same("A/B2B/2019-20/7", "7"),
      same("FY202122/15", "2215"),
      same("2215", "2215"),
      {"INV/2021-22/15", "15", "15", "15", "15", "2215"},
      {"CN/2021-22/15", "15", "15", "15", "15", "2215"},
      {"2019-20\\15", "15", "15", "15", "15", "20192015"},
      {"CN\\2018\\2019\\3", "3", "3", "3", "3", "201820193"},
      {"FY2017-18/4", "4", "4", "4", "4", "2017184"},
      {"2017-18/15", "15", "15", "15", "15", "20171815"},
      {"FY 2017-2018/5", "5", "5", "5", "201720185", "201720185"},
      {"FY2122/15", "15", "15", "15", "15", "212215"},
      {"FY2021/2022/15", "15", "15", "15", "15", "202215"},
      {"FY2022-2023/15", "15", "15", "15", "2022202315", "2022202315"},
      {"INV2017-18-5", "5", "5", "5", "2017185", "2017185"},
      {"CN17-18-5", "5", "5", "5", "17185", "17185"},
      // Order-dependent: joins formed by a removal, and the moved run.
      {"-17-B2B-18", "0", "0", "0", "0", "1718"},
      {"15/B2\\B2BB\\", "15", "152", "152", "152", "1522"},
      {"17-18/19", "19", "19", "17", "17", "17"},
  };
  return all;
}

struct ListColumn {
  List list;
  const char* name;
  // A pointer to member lets one loop pick the expected key of any list from a case.
  std::string KeyCase::*expected;
};

const ListColumn kColumns[] = {
    {List::InvoiceBooks, "books", &KeyCase::books},
    {List::InvoicePortal, "portal", &KeyCase::portal},
    {List::InvoiceChange, "change", &KeyCase::change},
    {List::Note, "note", &KeyCase::note},
    {List::Merge, "merge", &KeyCase::merge},
};

TEST(MatchKey, KeysEveryCaseUnderEveryList) {
  for (const KeyCase& c : cases()) {
    for (const ListColumn& col : kColumns) {
      EXPECT_EQ(key(c.number, col.list), c.*col.expected)
          << "number \"" << c.number << "\" under the " << col.name << " list";
      // Both functions are held to the written keys, since comparing them only with each other
      // would miss an error they share.
      EXPECT_EQ(plainKey(c.number, col.list), c.*col.expected)
          << "plain pipeline: number \"" << c.number << "\" under the " << col.name << " list";
    }
  }
}

TEST(MatchKey, FinishedKeyPassesAgainUnchanged) {
  for (const KeyCase& c : cases()) {
    for (const ListColumn& col : kColumns) {
      // The key comes from the table, not from a first call, so this check does not depend on that
      // call being right. For example, "0045" has the key 45, and 45 must give 45 again.
      const std::string& k = c.*col.expected;
      EXPECT_EQ(key(k, col.list), k) << "key \"" << k << "\" under the " << col.name << " list";
    }
  }
}

TEST(MatchKey, KeyNeverLongerThanItsField) {
  // Sixty equal digits show only the length of the result; which end is kept is settled by the
  // 27-digit case in the table.
  const std::string longNumber(60, '7');
  for (const ListColumn& col : kColumns) {
    EXPECT_EQ(key(longNumber, col.list), std::string(kKeyWidth, '7')) << col.name;
  }
}

}  // namespace
}  // namespace hx::docno
