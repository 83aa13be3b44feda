/*
 * Compares a sheet's headings and GSTIN values with the layout a loader expects and words the
 * refusal. The heading check needs the heading row alone, while the GSTIN check judges by share,
 * so the load's values must have gone through GstinShapeCount::add first. Both checks return the
 * message or nullopt, which leaves stopping the load to the caller.
 */
#include "common/import/shape_check.h"

#include "common/import/cleaning_steps.h"
#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"

namespace hx::import {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// "sheet 4 "B2B" of /path/file.xlsx"
std::string where(const SheetPlace& place) {
  std::string s = "sheet " + std::to_string(place.sheet);
  if (!place.sheetName.empty()) s += " \"" + place.sheetName + "\"";
  return s + " of " + place.file;
}

// A heading as compared: letters and digits only, in capitals ("Invoice  No." is "INVOICENO").
std::string headingKey(std::string_view heading) {
  std::string key;
  for (char c : heading) {
    // Bytes other than ASCII letters and digits are dropped, so a line break or non-breaking space
    // inside a heading cannot prevent a match.
    if (isLetter(c) || isDigitChar(c)) key += text::upperAscii(c);
  }
  return key;
}

// A value as the messages quote it: outer blanks gone, at most 40 characters shown.
std::string quoted(std::string_view value) {
  std::string v(trimmedBlanks(value));
  if (v.size() > 40) v = v.substr(0, 40) + "...";
  return "\"" + v + "\"";
}

}  // namespace

bool isGstinShaped(std::string_view text) {
  std::string g(text);
  trimNbspAndBlanks(g);
  if (g.size() != 15) return false;
  for (std::size_t i = 0; i < 15; ++i) {
    const char c = g[i];
    // A chain on the position: 0-1 digits, 2-6 letters, 7-10 digits, 11 a letter, 12-14 either.
    // The order matters: i < 7 means 2 to 6 because the first test has already taken 0 and 1.
    const bool ok = i < 2 || (i >= 7 && i < 11) ? isDigitChar(c)
                    : i < 7 || i == 11          ? isLetter(c)
                                                : isLetter(c) || isDigitChar(c);
    if (!ok) return false;
  }
  return true;
}

void GstinShapeCount::add(std::string_view value) {
  std::string v(value);
  trimNbspAndBlanks(v);
  if (v.empty()) return;
  ++values_;
  if (isGstinShaped(v)) {
    ++gstins_;
  } else if (firstNot_.empty()) {
    // v is not blank here, so an empty firstNot_ means no misfit has been kept yet.
    firstNot_ = std::move(v);
  }
}

// With 2 GSTINs in 5 values, 4 < 5 gives true; with 2 in 4, 4 < 4 gives false, so an even split
// passes, as does a load without values.
bool GstinShapeCount::mostlyNotGstins() const { return values_ > 0 && gstins_ * 2 < values_; }

std::optional<std::string> gstinColumnRefusal(const GstinShapeCount& count, const SheetPlace& place,
                                              std::string_view column) {
  if (!count.mostlyNotGstins()) return std::nullopt;
  return "This is not " + place.expected + ": in " + where(place) + ", column " +
         std::string(column) + " should hold the suppliers' GSTINs, but holds values such as " +
         quoted(count.firstNotGstin()) + ". Please choose " + place.expected + ".";
}

bool headingMatches(std::string_view found, const KeyHeading& key) {
  const std::string foundKey = headingKey(found);
  for (const std::string& accepted : key.accepted) {
    if (foundKey == headingKey(accepted)) return true;
  }
  return false;
}

std::optional<std::string> headingRefusal(const std::vector<std::string>& headings,
                                          const std::vector<KeyHeading>& keys,
                                          const SheetPlace& place) {
  for (const KeyHeading& key : keys) {
    const int index = sheet::columnIndex(key.column);
    // A column beyond the end of the heading row reads as an empty heading, which the message
    // reports as "nothing".
    const std::string found =
        index >= 0 && index < static_cast<int>(headings.size()) ? headings[index] : std::string();
    if (headingMatches(found, key)) continue;
    // The first key that fails ends the check. Its accepted list must not be empty, since front()
    // supplies the heading to quote.
    return "This is not " + place.expected + ": in " + where(place) + ", column " + key.column +
           " should be headed " + quoted(key.accepted.front()) + " (the " + key.name +
           "), but is headed " + (trimmedBlanks(found).empty() ? "nothing" : quoted(found)) +
           ". Please choose " + place.expected + ".";
  }
  return std::nullopt;
}

std::string noRowMessage(const SheetPlace& place) {
  return "No row was loaded: " + where(place) + " holds no row in the layout of " + place.expected +
         ".";
}

}  // namespace hx::import
