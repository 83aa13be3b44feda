#pragma once
// The credit/debit-note merge: each month's note sheet is read into portal2, its rate lines
// folded into one row per note (PORTAL) and stored as the Month table GSTIN "_" key ".dbf" in
// the working folder, where it stays until "Delete Data"; the twelve Month tables are then
// joined into CRDR (a working table and CRDR.dbf) and shown through the grid table aTemp1.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/dbf/dbf_field.h"
#include "common/table/working_set.h"
#include "merge/layout.h"
#include "merge/section_reader.h"
#include "merge/table_file.h"

namespace hx::merge {

inline constexpr const char* kNoteTable = "CRDR";

// The Month table's 21 fields, RE first and BILL1 last.
std::vector<dbf::DbfField> monthTableFields();
// The Note row layout of CRDR, 25 fields from GSTIN to com.
std::vector<table::Field> noteRowFields();

struct NoteMonth {
  ReadStatus status = ReadStatus::Read;
  std::int64_t notes = 0;         // rows of the Month table written
  std::string error;              // the cause of a failure
  std::int64_t blankKey = 0;      // lines left out for a blank GSTIN
  std::int64_t unrecognised = 0;  // lines left out, their GSTIN being none
};

// One month's note sheet read, its notes folded (the PORTAL rows) and its Month table written
// beside its place, all without a working set, so that the next month is made ready while one is
// stored.
struct PreparedNoteMonth {
  SectionRows read;
  StoredRows notes;
  std::optional<TableFileWrite> file;  // none when the read failed or found nothing
  std::string error;                   // why folding or writing failed
};

PreparedNoteMonth prepareNoteMonth(const MergeLayout& layout, const std::filesystem::path& workbook,
                                   const std::filesystem::path& workingFolder,
                                   const std::string& gstin, const std::string& key);
// Stores a prepared month: portal2, PORTAL, the Month table put in place, aTemp1; as gstr2a_crdr.
NoteMonth storeNoteMonth(table::WorkingSet& ws, const MergeLayout& layout,
                         PreparedNoteMonth&& month);

// Reads the note sheet of `workbook` and, unless the read fails or the sheet is empty, replaces
// the Month table of `gstin` and `key` in `workingFolder` and shows its rows through aTemp1. A
// failed read leaves the Month table and the tables of `ws` as they were.
NoteMonth gstr2a_crdr(table::WorkingSet& ws, const MergeLayout& layout,
                      const std::filesystem::path& workbook,
                      const std::filesystem::path& workingFolder, const std::string& gstin,
                      const std::string& key);

// Whether the working folder holds the Month table of `gstin` and `key` (letter case aside).
bool hasMonthTable(const std::filesystem::path& workingFolder, const std::string& gstin,
                   const std::string& key);

struct JoinResult {
  std::vector<bool> found;  // per month key: its Month table was joined
  std::int64_t rows = 0;
};

// Joins the Month tables of the twelve keys into the working table CRDR, ordered by note date
// (months in order within a day), writes CRDR.dbf in the working folder and replaces aTemp1 by
// the joined rows, empty when there are none. Throws DbfError or TableError naming the cause.
JoinResult combine(table::WorkingSet& ws, const std::filesystem::path& workingFolder,
                   const std::string& gstin, const std::vector<std::string>& keys);

}  // namespace hx::merge
