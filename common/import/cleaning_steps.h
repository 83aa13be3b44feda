#pragma once
// The reader route's shared cleaning steps. Each works on one value (a field of one raw row, cut
// to its field's width as the table would hold it), so a reader runs it while the sheet streams
// in. Each reader's own steps pick the fields and the order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/route_params.h"

namespace hx::import {

// `s` without the blanks at both ends, as SQL's trim() gives it.
std::string_view trimmedBlanks(std::string_view s);
// Removes non-breaking spaces and blanks from both ends of `value`.
void trimNbspAndBlanks(std::string& value);

// Whether a GSTIN starts as a state code does: two digits, or one digit beside a blank, a sign
// or a point (a one-character value stands for that character and a blank). Checked by
// characters; nothing is evaluated.
bool passesGstinStart(std::string_view gstin);

// The GSTIN-start test over the rows of one load, in order. First-row mode looks at the first row
// it is given: a GSTIN of 15 characters (trimmed) there means no row is tested.
class GstinStartTest {
 public:
  explicit GstinStartTest(GstinStartMode mode) : mode_(mode) {}
  bool keep(std::string_view gstin);

 private:
  GstinStartMode mode_;
  bool decided_ = false;
  bool testing_ = true;
};

// Whether every one of `texts` is blank and every one of `amounts` reads as zero.
bool isBlankRow(const std::vector<std::string_view>& texts,
                const std::vector<std::string_view>& amounts);

// Date values: a plain number is an Excel serial day; a day/month/year text that is a real day
// ("25/02/2023", "5-2-2023") and a year-month-day text are that date; any other text stays.
// Returns the dd-mm-yyyy text the value becomes, or nullopt when it stays.
std::optional<std::string> serialDateText(std::string_view value);
void convertSerialDate(std::string& value);
// A day/month/year text that is a real day becomes that date, dd-mm-yyyy; any other value stays.
void convertDmyText(std::string& value);

// Note amounts: a negative amount becomes its absolute value.
void applySignRule(std::string& amount);

}  // namespace hx::import
