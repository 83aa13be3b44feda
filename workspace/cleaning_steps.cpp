/*
 * Cleans a working table in place with SQL; the steps share no state, so a loader can combine them
 * freely, but their order matters. gstinStartTest looks at the first two characters as stored, so
 * a non-breaking space left in front makes an otherwise good GSTIN fail. Its first-row mode sees
 * whichever row earlier deletions left on top. In both deleting steps a null in a tested field
 * never counts as a match, so it does not cause a deletion.
 */
#include "workspace/cleaning_steps.h"

#include "common/dates/dates.h"
#include "workspace/table_sql.h"

namespace hx {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSignBlankOrPoint(char c) { return c == ' ' || c == '+' || c == '-' || c == '.'; }

std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void removeLeadingNbsp(WorkingSet& ws, const std::string& table, const std::string& field) {
  const std::string f = sqlName(field);
  ws.exec("UPDATE " + sqlName(table) + " SET " + f + " = ltrim(" + f + ", char(160)) WHERE " + f +
          " GLOB char(160) || '*'");
}

void trimNbspAndBlanks(WorkingSet& ws, const std::string& table, const std::string& field) {
  const std::string f = sqlName(field);
  ws.exec("UPDATE " + sqlName(table) + " SET " + f + " = trim(" + f + ", ' ' || char(160)) WHERE " +
          f + " GLOB '[ ]*' OR " + f + " GLOB char(160) || '*' OR " + f +
          " GLOB '*' || char(160) OR " + f + " GLOB '* '");
}

bool passesGstinStart(std::string_view gstin) {
  // Stored values are right-trimmed: a one-character GSTIN stands for that character and a blank.
  const char a = gstin.size() > 0 ? gstin[0] : ' ';
  const char b = gstin.size() > 1 ? gstin[1] : ' ';
  // "27" and "2" pass here and "-7" passes on the next line, while "AB" and an empty text, read as
  // two blanks, fail.
  if (isDigit(a)) return isDigit(b) || isSignBlankOrPoint(b);
  return isSignBlankOrPoint(a) && isDigit(b);
}

void gstinStartTest(WorkingSet& ws, const std::string& table, const std::string& field,
                    GstinStartMode mode) {
  if (mode == GstinStartMode::NoTest) return;
  const std::string t = sqlName(table);
  const std::string f = sqlName(field);
  // The first row decides for the whole table: a GSTIN of full length there means nothing is
  // deleted, and any other length goes on to the filter.
  if (mode == GstinStartMode::FirstRow) {
    const auto first = ws.scalar("SELECT length(trim(" + f + ")) FROM " + t + " ORDER BY rowid");
    if (first && std::holds_alternative<std::int64_t>(*first) &&
        std::get<std::int64_t>(*first) == 15) {
      return;
    }
  }
  // The same test as passesGstinStart, in SQL so a 100,000-row table is filtered in one pass.
  const std::string head = "substr(" + f + " || ' ', 1, 2)";
  // The appended blank gives a one-character value a second character to test. The `-` at the end
  // of a bracket is literal, not a range.
  ws.exec("DELETE FROM " + t + " WHERE NOT (" + head + " GLOB '[0-9][0-9 +.-]' OR " + head +
          " GLOB '[ +.-][0-9]')");
}

void removeBlankRows(WorkingSet& ws, const std::string& table,
                     const std::vector<std::string>& textFields,
                     const std::vector<std::string>& amountFields) {
  std::string where;
  for (const auto& f : textFields) {
    if (!where.empty()) where += " AND ";
    where += "trim(" + sqlName(f) + ") = ''";
  }
  for (const auto& f : amountFields) {
    if (!where.empty()) where += " AND ";
    where += sqlName(f) + " = 0";
  }
  // With no fields given there is no condition to delete by, so the table is left alone.
  if (where.empty()) return;
  ws.exec("DELETE FROM " + sqlName(table) + " WHERE " + where);
}

std::optional<std::string> serialDateText(std::string_view value) {
  const std::string_view text = trimmedBlanks(value);
  if (text.empty() || !isDigit(text.front())) return std::nullopt;
  // "01-01-2024" parses here and stays, while "45292" does not, is read as a serial day and
  // becomes "01-01-2024".
  if (parseDmy(text)) return std::nullopt;
  const auto date = dateFromSheetText(text);
  if (!date) return std::nullopt;
  return formatDmy(*date);
}

void convertSerialDates(WorkingSet& ws, const std::string& table, const std::string& field) {
  const std::string t = sqlName(table);
  const std::string f = sqlName(field);
  // Dates that already read dd-mm-yyyy are most of a sheet; only the others are looked at.
  std::vector<std::pair<std::int64_t, std::string>> changes;
  // The new texts are gathered first and written after the query has ended, so the table is not
  // changed while it is being read.
  ws.query("SELECT rowid, " + f + " FROM " + t + " WHERE " + f + " GLOB '*[0-9]*' AND NOT " + f +
               " GLOB '[0-3][0-9]-[01][0-9]-[0-9][0-9][0-9][0-9]'",
           {}, [&](const Row& row) {
             if (auto text = serialDateText(row.text(1)))
               changes.emplace_back(row.integer(0), *text);
             return true;
           });
  const std::string update = "UPDATE " + t + " SET " + f + " = ? WHERE rowid = ?";
  for (const auto& [rowid, text] : changes) ws.exec(update, {text, rowid});
}

void applySignRule(WorkingSet& ws, const std::string& table,
                   const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    const std::string f = sqlName(field);
    // Zeros, positive amounts and nulls are not touched, so running the step twice gives the same
    // result as once.
    ws.exec("UPDATE " + sqlName(table) + " SET " + f + " = -" + f + " WHERE " + f + " < 0");
  }
}

}  // namespace hx
