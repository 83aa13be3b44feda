/*
 * Gives both reconciliation workbooks their fixed wording as compile-time constants. The plain
 * strings serve as sheet names, titles and labels, while the Box constants bundle a message with
 * its buttons and caption. A few strings are shared between the two workbooks or repeated under a
 * second name, so look for both before rewording one. Being inline, each constant has a single
 * definition however many source files include the header.
 */
#pragma once
// Texts of the reconciliation workbooks: sheet names and titles as the workbooks carry them, and
// the messages their exports show.

#include <string_view>

#include "common/ui/prompter.h"

namespace hx::workbooks::msg {

using ui::Box;

// ---- Invoice workbook ------------------------------------------------------------------------
inline constexpr const char* kBulkResult = "Bulk Result";
inline constexpr const char* kReverseCharge = "Reverse Charge";
inline constexpr const char* kMatchedSheet = "Matched";
inline constexpr const char* kMismatched = "Mismathed";
inline constexpr const char* kDifference = "Difference";
inline constexpr const char* kItcNotAvailable = "ITC Not Available";
inline constexpr const char* kAlteration = "Alteration";
// The note workbook's summary sheet takes this name too, so a change here renames a sheet in both
// workbooks.
inline constexpr const char* kPartyWiseSummary = "Party Wise Summary";
inline constexpr const char* kTotalSummary = "Total Summary";
inline constexpr const char* kDuplicateRecord = "Duplicate Record";

inline constexpr const char* kBulkTitle = "Bulk Result Reconciliation - GSTR2A";
inline constexpr const char* kReverseTitle = "Reverse Charge Reconciliation - GSTR2A";
// buildInvoiceWorkbook pairs this title and the next three with the detail kinds Matched,
// Mismatched, Difference and ItcNotAvailable; all four sheets come from the one sheet06.
inline constexpr const char* kMatchedTitle = "Matched Reconciliation - GSTR2A";
inline constexpr const char* kMismatchedTitle = "Invoice Not Available on GSTR-2A/Books Record";
inline constexpr const char* kDifferenceTitle = "Invoice Amount Diffrence Reconciliation - GSTR2A";
inline constexpr const char* kItcTitle = "GSTR-1 Submit But not Filed (ITC Not Available)";
inline constexpr const char* kAlterationTitle = "Invoice Alteration Books Record";
inline constexpr const char* kDuplicateTitle = "Report Duplicate Record";
inline constexpr const char* kPartyTitle =
    "Party Wise Summary of Reconciliation between Our Records and GSTR2A";
inline constexpr const char* kTotalsLabel = "Total : ";

// Total Summary blocks.
inline constexpr const char* kBulkSummaryTitle = "Bulk Result Summary Report - GSTR2A";
inline constexpr const char* kReverseSummaryTitle = "Reverse Charge Reconciliation - GSTR2A";
inline constexpr const char* kMatchedSummaryTitle = "Matched Summary Reports";
// The same text as kMismatchedTitle, held separately: rewording one leaves the other as it was.
// kReverseSummaryTitle and kNotFiledSummaryTitle repeat kReverseTitle and kItcTitle in the same
// way.
inline constexpr const char* kMissingSummaryTitle = "Invoice Not Available on GSTR-2A/Books Record";
inline constexpr const char* kDifferenceSummaryTitle = "Invoice Amount Difference Summary Reports";
inline constexpr const char* kNotFiledSummaryTitle =
    "GSTR-1 Submit But not Filed (ITC Not Available)";
inline constexpr const char* kAsPerBooks = "As per Books Record";
inline constexpr const char* kAsPerPortal = "As per Govt. Portal";
inline constexpr const char* kDiffer = "Differ : ";

// ---- Note workbook ---------------------------------------------------------------------------
inline constexpr const char* kResult = "Result";
// Names the sheet that lists the table `correct` in the layout of the "Result" sheet.
inline constexpr const char* kCorrection = "Correction";
inline constexpr const char* kNoteResultTitle =
    "Report Reconciliation - GSTR2A (Credit/Debit Note)";
inline constexpr const char* kNoteCorrectionTitle = "Report Correction Invoice - GSTR2A";
inline constexpr const char* kNoteSummaryTitle =
    "Summary of Reconciliation between Our Records and Government Portal - GSTR2A";

// ---- Messages of the exports -----------------------------------------------------------------
inline constexpr Box kNoResult{
    "There is no reconciliation result to export yet.\nPlease run Start Reconciliation first.",
    ui::mb::kOk + ui::mb::kExclamation, "Export Excel", 0};
// A workbook of the chosen name is open in a spreadsheet program, which holds it locked.
inline constexpr Box kAlreadyOpen{
    "Excel File is already open same name\nPlease close the Excel File\nTry Again ",
    ui::mb::kOk + ui::mb::kStop, "Error Excel", 0};
// Any other failure of an export: this text, then the cause.
inline constexpr const char* kExportFailed = "The workbook was not written:\n";
// Kept apart from its text, not joined in a Box, because the text is only complete once the cause
// of the failure is known.
inline constexpr const char* kExportFailedTitle = "Error Excel";

}  // namespace hx::workbooks::msg
