#pragma once
// The reader route's shared cleaning steps over a raw working table. Each loader picks the steps,
// the fields and the order. Table and field names come from the loaders' own field lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/table/working_set.h"
#include "workspace/route_params.h"

namespace hx {

// Removes every non-breaking space (U+00A0) at the start of `field`.
void removeLeadingNbsp(WorkingSet& ws, const std::string& table, const std::string& field);
// Removes non-breaking spaces and blanks from both ends of `field`.
void trimNbspAndBlanks(WorkingSet& ws, const std::string& table, const std::string& field);

// Whether a GSTIN starts as a state code does: two digits, or one digit beside a blank, a sign
// or a point. Checked by characters; nothing is evaluated.
bool passesGstinStart(std::string_view gstin);
// Drops the rows whose `field` fails the GSTIN-start test, in the given mode. First-row mode
// tests no row when the first remaining row's GSTIN, trimmed, is 15 characters long.
void gstinStartTest(WorkingSet& ws, const std::string& table, const std::string& field,
                    GstinStartMode mode);

// Drops the rows whose `textFields` are all blank and whose `amountFields` are all zero.
void removeBlankRows(WorkingSet& ws, const std::string& table,
                     const std::vector<std::string>& textFields,
                     const std::vector<std::string>& amountFields);

// The dd-mm-yyyy text a date value becomes, or nullopt when it stays as it is: a valid
// day-month-year text stays; a plain number is an Excel serial day; a year-month-day text is that
// date; any other text stays.
std::optional<std::string> serialDateText(std::string_view value);
// Rewrites `field` of every row by serialDateText.
void convertSerialDates(WorkingSet& ws, const std::string& table, const std::string& field);

// Note amounts: each of `fields` becomes its absolute value.
void applySignRule(WorkingSet& ws, const std::string& table,
                   const std::vector<std::string>& fields);

}  // namespace hx
