/*
 * Cleans the cell texts of imported rows and decides which rows count as blank or fail the GSTIN
 * test. The functions that take a std::string& work in place and leave the value alone when there
 * is nothing to convert. Only GstinStartTest carries state from one call to the next, so the order
 * of its rows matters.
 */
#include "common/import/cleaning_steps.h"

#include "common/dates/dates.h"
#include "common/table/money.h"

namespace hx::import {
namespace {

constexpr std::string_view kNbsp = "\xC2\xA0";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Already dd-mm-yyyy: a real day stays as it is, and any other text stays too.
bool inWrittenForm(std::string_view t) {
  if (t.size() != 10 || t[2] != '-' || t[5] != '-') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!isDigit(t[i])) return false;
  }
  return true;
}
bool isSignBlankOrPoint(char c) { return c == ' ' || c == '+' || c == '-' || c == '.'; }

// Characters, not bytes: a UTF-8 continuation byte adds none.
std::size_t characterCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void trimNbspAndBlanks(std::string& value) {
  std::string_view v = value;
  // One pass cuts at most one blank and one NBSP from each end, so it repeats until a pass cuts
  // nothing; mixed runs go too.
  for (bool cut = true; cut;) {
    cut = false;
    if (v.starts_with(' ')) v.remove_prefix(1), cut = true;
    if (v.starts_with(kNbsp)) v.remove_prefix(kNbsp.size()), cut = true;
    if (v.ends_with(' ')) v.remove_suffix(1), cut = true;
    if (v.ends_with(kNbsp)) v.remove_suffix(kNbsp.size()), cut = true;
  }
  // The view points into value itself, so the result is copied out before value is replaced.
  if (v.size() != value.size()) value = std::string(v);
}

bool passesGstinStart(std::string_view gstin) {
  // A missing character counts as a blank: "2" and "-5" pass, while an empty text fails.
  const char a = gstin.size() > 0 ? gstin[0] : ' ';
  const char b = gstin.size() > 1 ? gstin[1] : ' ';
  if (isDigit(a)) return isDigit(b) || isSignBlankOrPoint(b);
  return isSignBlankOrPoint(a) && isDigit(b);
}

bool GstinStartTest::keep(std::string_view gstin) {
  if (mode_ == GstinStartMode::NoTest) return true;
  // The first value settles the test for later calls: outside Always, 15 characters switch it off,
  // and 14 switch it on.
  if (!decided_) {
    decided_ = true;
    testing_ = mode_ == GstinStartMode::Always || characterCount(trimmedBlanks(gstin)) != 15;
  }
  return !testing_ || passesGstinStart(gstin);
}

bool isBlankRow(const std::vector<std::string_view>& texts,
                const std::vector<std::string_view>& amounts) {
  for (auto t : texts) {
    if (!trimmedBlanks(t).empty()) return false;
  }
  for (auto a : amounts) {
    // An amount that parses as zero counts as blank.
    if (table::Money::parseOrZero(a) != table::Money()) return false;
  }
  return true;
}

std::optional<std::string> serialDateText(std::string_view value) {
  const std::string_view text = trimmedBlanks(value);
  if (text.empty() || !isDigit(text.front()) || inWrittenForm(text)) return std::nullopt;
  if (auto dmy = dates::dmyTextDate(text)) return dmy;
  // A text already readable as a day is left as written; this must come before the sheet reading,
  // which might replace it.
  if (dates::parseDmy(text)) return std::nullopt;
  const auto date = dates::dateFromSheetText(text);
  if (!date) return std::nullopt;
  return formatDmy(*date);
}

void convertSerialDate(std::string& value) {
  if (auto date = serialDateText(value)) value = std::move(*date);
}

void convertDmyText(std::string& value) {
  if (value.empty() || inWrittenForm(value)) return;  // most rows: nothing to do
  // Blanks are trimmed only for the reading, so a text that is no date keeps them.
  if (auto date = dates::dmyTextDate(trimmedBlanks(value))) value = std::move(*date);
}

void applySignRule(std::string& amount) {
  const table::Money m = table::Money::parseOrZero(amount);
  // Only negative amounts are rewritten; the others keep their original spelling.
  if (m < table::Money()) amount = m.abs().format(2);
}

}  // namespace hx::import
