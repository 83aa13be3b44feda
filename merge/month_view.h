#pragma once
// The month tables a merge window shows and deletes: GSTIN "_" key ".dbf" in the working
// folder, written by the credit/debit-note merge. Showing one fills the grid table aTemp1.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/table/working_set.h"

namespace hx::merge {

inline constexpr const char* kGridTable = "aTemp1";

enum class MonthView { Shown, Missing, NoRows };

// Loads the month table of `gstin` and `key` into aTemp1 (record number first, ordered by
// GSTIN); a field the table lacks is blank. `gstin` must be a checked GSTIN.
MonthView showMonthTable(table::WorkingSet& ws, const std::filesystem::path& workingFolder,
                         const std::string& gstin, const std::string& key);

// The month table's name without folder or extension: GSTIN "_" key.
std::string monthTableName(const std::string& gstin, const std::string& key);

// A GSTIN (15 capitals and digits), "_" and a month key (two digits, or two and a four-digit
// year) or "Combine": the only names a month table's file is looked for, written or deleted by.
bool isMonthTableName(std::string_view name);
// The month table's file name, GSTIN "_" key ".dbf"; throws std::invalid_argument when the name
// has not the month tables' pattern.
std::string monthTableFile(const std::string& gstin, const std::string& key);

// Deletes the month table's file (letter case aside); false when there is none. Throws
// std::filesystem::filesystem_error when it cannot be removed.
bool deleteMonthTable(const std::filesystem::path& workingFolder, const std::string& gstin,
                      const std::string& key);

}  // namespace hx::merge
