/*
 * Builds the ordered lists of texts to cut from document numbers, and tells which single
 * characters are dropped afterwards. Two tables hold rows of year templates or literals; buildList
 * picks rows by number, and expandRows turns them into patterns. removalList builds the five lists
 * together on first use and then hands out references. Order matters, since the patterns are
 * applied one after another and each cut changes the text the next one sees.
 */
#include "docno/removal_list.h"

#include <array>
#include <string_view>
#include <vector>

namespace hx::docno {
namespace {

// Financial years run from 2017-18 (first year 2017) to 2029-30.
constexpr int kFirstYear = 2017;
constexpr int kLastYear = 2029;
// The merge windows' list stops at 2020-21.
constexpr int kMergeLastYear = 2020;

// One row of a list's table: templates expanded per year pair (pairs ascending, templates in
// turn for each pair), or literals when the row has no year pairs.
struct ListRow {
  std::vector<std::string_view> texts;
  int firstYear = 0;  // 0: the texts are literals
  int lastYear = 0;
};

ListRow all(std::vector<std::string_view> templates) {
  return {std::move(templates), kFirstYear, kLastYear};
}
ListRow literals(std::vector<std::string_view> texts) { return {std::move(texts), 0, 0}; }

// The invoice workspaces' portal-side table, rows 1 to 33.
const std::vector<ListRow>& portalRows() {
  // Row 4 must stand before row 10: "5/2019-2020" loses "/2019-2020" and leaves "5", but if row 10
  // came first, its "/2019-20" would match and leave "520".
  static const std::vector<ListRow> rows = {
      {{"FY{Y1}-{Y2}", "FY{Y1}/{Y2}"}, 2017, 2020},  // 1
      {{"FY{Y1}/{Y2}"}, 2021, 2029},                 // 2
      all({"FY{y1}{y2}", "FY{Y1}{y2}"}),             // 3
      all({"/{Y1}-{Y2}"}),                           // 4
      all({"{Y1}-{Y2}/"}),                           // 5
      all({"/{Y1}/{Y2}"}),                           // 6
      all({"-{Y1}-{Y2}"}),                           // 7
      all({"-{Y1}-{y2}"}),                           // 8
      all({"{Y1}-{y2}-"}),                           // 9
      all({"/{Y1}-{y2}"}),                           // 10
      all({"-{Y1}/{y2}"}),                           // 11
      all({"{Y1}-{y2}/"}),                           // 12
      all({"{Y1}-{y2}\\"}),                          // 13
      all({"\\{Y1}-{Y2}"}),                          // 14
      all({"\\{Y1}\\{Y2}"}),                         // 15
      all({"\\{Y1}-{y2}"}),                          // 16
      all({"-{Y1}\\{y2}"}),                          // 17
      all({"{y1}{y2}\\"}),                           // 18
      all({"{y1}-{y2}/"}),                           // 19
      all({"/{y1}/{y2}"}),                           // 20
      all({"-{y1}/{y2}"}),                           // 21
      all({"-{y1}-{y2}"}),                           // 22
      all({"/{y1}-{y2}"}),                           // 23
      all({"{y1}{y2}/"}),                            // 24
      all({"{y1}{y2}-"}),                            // 25
      literals({"B2B-", "B2B/", "-B2B", "/B2B"}),    // 26
      all({"\\{y1}\\{y2}"}),                         // 27
      all({"-{y1}\\{y2}"}),                          // 28
      all({"-{y1}-{y2}"}),                           // 29
      all({"{y1}-{y2}-"}),                           // 30
      all({"\\{y1}-{y2}"}),                          // 31
      all({"{y1}-{y2}\\"}),                          // 32
      literals({"B2B\\", "\\B2B"}),                  // 33
  };
  return rows;
}

// The note workspaces' table, rows 1 to 30.
const std::vector<ListRow>& noteRows() {
  // Unlike the portal table, this one has no template for a hyphenated year pair followed by a
  // dash, so "17-18-5" gives the key "17185" here and "5" there.
  static const std::vector<ListRow> rows = {
      {{"FY{Y1}-{Y2}", "FY{Y1}/{Y2}"}, 2017, 2020},  // 1
      {{"FY{Y1}/{Y2}"}, 2021, 2029},                 // 2
      all({"FY{y1}{y2}", "FY{Y1}{y2}"}),             // 3
      all({"/{Y1}-{Y2}"}),                           // 4
      all({"/{Y1}/{Y2}"}),                           // 5
      all({"-{Y1}-{Y2}"}),                           // 6
      all({"-{Y1}-{y2}"}),                           // 7
      all({"/{Y1}-{y2}"}),                           // 8
      all({"-{Y1}/{y2}"}),                           // 9
      all({"{Y1}-{y2}/"}),                           // 10
      all({"{Y1}-{y2}\\"}),                          // 11
      all({"\\{Y1}-{Y2}"}),                          // 12
      all({"\\{Y1}\\{Y2}"}),                         // 13
      all({"\\{Y1}-{y2}"}),                          // 14
      all({"-{Y1}\\{y2}"}),                          // 15
      all({"{y1}{y2}\\"}),                           // 16
      all({"/{y1}/{y2}"}),                           // 17
      all({"-{y1}/{y2}"}),                           // 18
      all({"-{y1}-{y2}"}),                           // 19
      all({"/{y1}-{y2}"}),                           // 20
      all({"{y1}-{y2}/"}),                           // 21
      all({"{y1}{y2}/"}),                            // 22
      all({"{y1}{y2}-"}),                            // 23
      literals({"B2B-", "B2B/", "-B2B", "/B2B"}),    // 24
      all({"\\{y1}\\{y2}"}),                         // 25
      all({"-{y1}\\{y2}"}),                          // 26
      all({"-{y1}-{y2}"}),                           // 27
      all({"\\{y1}-{y2}"}),                          // 28
      all({"{y1}-{y2}\\"}),                          // 29
      literals({"B2B\\", "\\B2B"}),                  // 30
  };
  return rows;
}

// Fills {Y1}, {Y2}, {y1}, {y2} of `text` for the pair starting in `year`.
std::string expandTemplate(std::string_view text, int year) {
  // The year 2017 turns "FY{Y1}-{Y2}" into "FY2017-2018" and "/{y1}-{y2}" into "/17-18". The short
  // forms are not padded, which suffices for the years in the tables.
  const std::array<std::pair<std::string_view, std::string>, 4> fields = {{
      {"{Y1}", std::to_string(year)},
      {"{Y2}", std::to_string(year + 1)},
      {"{y1}", std::to_string(year % 100)},
      {"{y2}", std::to_string((year + 1) % 100)},
  }};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [name, value] : fields) {
      if (text.substr(i, name.size()) == name) {
        out += value;
        i += name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// Appends the patterns of `row`, keeping only the pairs whose first year is at most `yearCap`.
void appendRow(std::vector<std::string>& list, const ListRow& row, int yearCap) {
  // Literals hold no year, so yearCap does not touch them.
  if (row.firstYear == 0) {
    list.insert(list.end(), row.texts.begin(), row.texts.end());
    return;
  }
  // Years form the outer loop: row 3 gives FY1718, FY201718, FY1819, FY201819 and so on, not all
  // the short forms first.
  for (int year = row.firstYear; year <= row.lastYear && year <= yearCap; ++year) {
    for (std::string_view text : row.texts) list.push_back(expandTemplate(text, year));
  }
}

// Expands the rows of `table` named by their 1-based numbers, in the order given.
std::vector<std::string> expandRows(const std::vector<ListRow>& table,
                                    const std::vector<int>& rowNumbers, int yearCap = kLastYear) {
  std::vector<std::string> list;
  // Numbers must lie between 1 and table.size(). A row named twice is expanded twice.
  for (int number : rowNumbers) appendRow(list, table[number - 1], yearCap);
  return list;
}

std::vector<int> rowRange(int first, int last) {
  std::vector<int> rows;
  for (int r = first; r <= last; ++r) rows.push_back(r);
  return rows;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

std::vector<std::string> buildList(List list) {
  switch (list) {
    case List::InvoicePortal:
      return expandRows(portalRows(), rowRange(1, 33));
    // For "B2\B2BB\7", the first pair cuts "\B2B" and leaves "B2B\7"; the second pair then cuts
    // "B2B\", so the key is "7" and not "27".
    case List::InvoiceBooks:
      // The closing "B2B\", "\B2B" stand twice: the second pair catches what the first one joins.
      return expandRows(portalRows(), concat({rowRange(1, 33), {33}}));
    // The move matters when year pairs compete for one slash: "17-18/18-19" loses "17-18/" under
    // the portal list and gives the key "1819", but here row 23 cuts "/18-19" first, which gives
    // "1718".
    case List::InvoiceChange:
      // Row 19 stands after row 23.
      return expandRows(portalRows(),
                        concat({rowRange(1, 18), rowRange(20, 23), {19}, rowRange(24, 33)}));
    case List::Note:
      return expandRows(noteRows(), rowRange(1, 30));
    // The cap drops first years after 2020, so "15/21-22" keeps its year and gives the key
    // "152122", where the portal list gives "15".
    case List::Merge:
      return expandRows(portalRows(), concat({{1, 3, 4, 6, 7, 8, 10, 11}, rowRange(20, 26)}),
                        kMergeLastYear);
  }
  return {};
}

}  // namespace

// A pattern's place is part of the contract: key uses the places its scanner reports as indices
// into this same vector. The static is built once even if threads race for the first call, and the
// references stay valid until the program exits.
const std::vector<std::string>& removalList(List list) {
  static const std::array<std::vector<std::string>, 5> lists = {
      buildList(List::InvoiceBooks), buildList(List::InvoicePortal), buildList(List::InvoiceChange),
      buildList(List::Note), buildList(List::Merge)};
  // The enumerator's value is the index, so the array above must keep the order of those values.
  return lists[static_cast<std::size_t>(list)];
}

// A stripped character is skipped wherever it stands, so the digits around it join: "12-34" gives
// "1234". One that is neither stripped nor a digit ends the number, so "12.5" gives "12"; only a
// plus sign ahead of everything else left is passed over.
bool isStripped(unsigned char c, List list) {
  // Under the merge list a tilde ends the number, so "~15" gives "0" there and "15" under the
  // other lists.
  if (c == '~') return list != List::Merge;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 32 && c <= 42) return true;  // blank ! " # $ % & ' ( ) *
  switch (c) {
    case '-':
    case '/':
    case ':':
    case ';':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace hx::docno
