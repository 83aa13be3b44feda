#pragma once
// Every text the merge windows show: captions, hints, progress texts and message boxes.

#include <cstdint>
#include <string>

#include "common/ui/prompter.h"

namespace hx::merge::msg {

using ui::Box;  // text, buttons + icon, title, time-out in milliseconds (0: waits)

// ---- Window ----------------------------------------------------------------------------------
inline constexpr const char* kCaption2a = "GSTR2A Merge Excel";
inline constexpr const char* kCaption2b = "GSTR2B Merge Excel";
inline constexpr const char* kCaptionLater = "Halvorix";
inline constexpr const char* kCaptionYear = "Halvorix ";  // followed by the year's session
inline constexpr const char* kGstnoTip = "Double Click for choose GST NO";
inline constexpr const char* kHintGstno = "Double Click for Choose GST No";
inline constexpr const char* kHintPath = "Press Button [Choose Path] for Change Path";
inline constexpr const char* kHintYear = "Choose Year";
inline constexpr const char* kChoosePath = "Choose Path";
inline constexpr const char* kProceed = "Proceed";
inline constexpr const char* kExportExcel = "Export Excel";
inline constexpr const char* kCombine = "Combine";
inline constexpr const char* kDeleteData = "Delete Data";
inline constexpr const char* kWaitLabel =
    "Please Keep Patience upto Generated Excel files........................";

// ---- Progress of a run -----------------------------------------------------------------------
inline constexpr const char* kImportFrom = "Please Wait Data Import from Sheet ";
inline constexpr const char* kForMonth = " for Month ";

inline std::string foundText(const std::string& section, const std::string& key) {
  return kImportFrom + section + kForMonth + key;
}

// ---- Message boxes ---------------------------------------------------------------------------
inline constexpr Box kSureToExit{"Sure to Exit", 36, "Exit", 0};
inline constexpr Box kGstnoError{"Please Select GSTNO Properly ", 64, "GSTNO./Path Error", 0};
inline constexpr Box kNoYear{"Please Select Financial Year Properly ", 64, "Financial Year Error",
                             0};
inline constexpr Box kViewMissing{"Excel File not found on destimnation ", 31, "Error Excel", 1000};
inline constexpr Box kViewEmpty{"There is no data in Excel file ", 31, "Empty Excel", 1000};
inline constexpr Box kFileDeleted{"File Deleted :  ", 32, "FOUND", 200};
inline constexpr Box kFileNotFound{"File : ", 31, "NOT FOUND", 1};
inline constexpr const char* kNotFoundTail = " not found";
inline constexpr Box kDeleteFailed{" Some thing wrong for Delete file ", 16, "Delete file", 1000};
inline constexpr Box kReadFailed{"Please Check Excel File Is Not Validated Formatted.", 31,
                                 "Error Window", 2000};
inline constexpr Box kNoRows{
    "Please check your GSTNO, Session and Path Carefully Excel File, This File Is Not Found.", 31,
    "Excel not Found", 25500};
inline constexpr Box kSectionDone{
    "Files Upload Complete\nNow Press 'COMBINE' Button\nFor all file in one file", 64,
    "Upload Files", 50};
// A run that failed part-way, its cause apart from the text (a working file that cannot be
// written, say): the window stays open, no combined workbook is written.
inline constexpr Box kRunFailed{"The merge stopped before its end: nothing more was written.", 16,
                                "Error Window", 0};
inline constexpr Box kWriteFailed{
    "Excel File is already open same name\nPlease close the Excel File\nTry Again ", 16,
    "Error Excel", 0};

// ---- The run's summary: each heading over one line per month --------------------------------
inline constexpr const char* kSummaryTitle = "Merge Summary";
inline constexpr const char* kSummaryWritten = "Combined workbook saved: ";
inline constexpr const char* kSummaryNotWritten = "No section holds rows: no workbook written.";
inline constexpr const char* kSummarySaveFailed = "The combined workbook could not be saved.";
inline constexpr const char* kSummaryNotFound =
    "Workbooks not found for months (names looked for):";
inline constexpr const char* kSummaryTwice = "Months present twice in other letter case:";
inline constexpr const char* kRead = "read ";
inline constexpr const char* kLeft = ", left ";
inline constexpr const char* kSummaryFailed = "Sheets that could not be read:";
inline constexpr const char* kSummaryEmpty = "Sheets without rows:";
inline constexpr const char* kSummaryHeadingsOnly = "Workbooks holding headings only, no row:";
inline constexpr const char* kSummaryUnrecognised =
    "Rows left out, their GSTIN (IMPG: reference date) not being one:";
inline constexpr const char* kSummaryBlankKey =
    "Rows left out for a blank GSTIN (IMPG: reference date):";
inline constexpr const char* kSummaryAllRead = "Every month was read.";
inline constexpr const char* kSummaryNoRowSections = "Sections without a row this year: ";

// ---- Credit/debit-note merge -----------------------------------------------------------------
inline constexpr const char* kCaptionNotes = "GSTR2B Merge Excel (CRDR)";
inline constexpr const char* kHintChoosePath = "Double Click for Choose Path";
inline constexpr const char* kNoteFileName = "CRDR";  // last part of the default workbook name
inline constexpr const char* kSearchTitle = " Search ITEM ";
inline constexpr const char* kSearchFooter = " Choose Agent ";
inline constexpr Box kYearNoMatch{"Item is not Match, Please try another Item.....", 64, "Search",
                                  0};
inline constexpr Box kMonthStored{"Record Upload in File Successfully....", 64, "Success Window",
                                  500};
inline constexpr Box kMonthReadFailed{"Please Check Excel File Is Not Validated Formatted.", 31,
                                      "Error Window", 2000};
// A month's workbook that is missing: said before anything is read.
inline constexpr Box kWorkbookNotFound{"File : ", 31, "NOT FOUND", 500};
// A month that could not be read while a Month table of an earlier run stands in for it.
inline constexpr Box kOlderTableKept{"The Month table of an earlier run is kept for ", 48,
                                     "Earlier Data", 2000};
inline constexpr const char* kOlderTableTail = ": this month's workbook was not read.";
// A month whose workbook stands twice in the folder, in other letter case.
inline constexpr Box kPresentTwice{
    "This month's workbook is present twice in other letter case: ", 48, "Month Twice", 2000};
// Note lines of a stored month that were left out, said after the month.
inline constexpr Box kLinesLeftOut{"Note lines left out for month ", 48, "Lines Left Out", 2000};
inline std::string linesLeftOutTail(const std::string& key, std::int64_t blank,
                                    std::int64_t notGstin) {
  return key + ": " + std::to_string(blank) + " without GSTIN, " + std::to_string(notGstin) +
         " whose GSTIN is none.";
}
inline constexpr Box kJoinFound{"File Saved :  ", 32, "FOUND", 500};
inline constexpr Box kJoinMissing{"File : ", 31, "NOT FOUND", 500};
inline constexpr Box kJoinComplete{
    "Files Upload Complete\nNow Press 'Export Excel' Button\nFor all Generate Excel File", 64,
    "Upload Files", 15000};
inline constexpr Box kNoteDeleteMissing{"File : ", 31, "NOT FOUND", 2000};
inline constexpr const char* kSaveAsPrompt = "File Name";
inline constexpr Box kNothingToExport{"There is no data to export.", 64, "Export Excel", 0};

// ---- Workbook writer -------------------------------------------------------------------------
inline constexpr const char* kBadSession = "The financial year is no year of the year table: ";
inline constexpr const char* kTemplateTooSmall = "The template has too few sheets: ";

}  // namespace hx::merge::msg
