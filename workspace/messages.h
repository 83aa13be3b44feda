#pragma once
// Texts the reconciliation workspaces show, with the icon, title and time-out of each box.

#include <string_view>

#include "common/import/variant.h"
#include "common/ui/prompter.h"

namespace hx::workspace::msg {

// ---- Invoice workspace window and Change Data -----------------------------------------------
inline constexpr const char* kPortalTab = "Govt. Portal - B2B";
inline constexpr const char* kBooksTab = "Books Record - B2B";
inline constexpr ui::Box kStartNoLoads{" Select govt. side GSTR2A Excel and Own GSTR2A Excel File ",
                                       ui::mb::kOk + ui::mb::kStop, "vek", 0};
inline constexpr ui::Box kSureToExit{"Sure to Exit", ui::mb::kYesNo + ui::mb::kQuestion, "r", 0};
inline constexpr ui::Box kRestyleFailed{"Please Select Govt. Portal File or Book Record files ",
                                        ui::mb::kOk + ui::mb::kStop, "Error Window", 0};
inline constexpr const char* kErrorTitle = "Error Window";
inline constexpr const char* kWaitLabel =
    "Please Keep Patience upto Generated Excel files........................";
// The busy strip under the pages while a load or a matching runs: its label, its bar's text.
inline constexpr const char* kBusyLoading = "Reading the workbook, please wait...";
inline constexpr const char* kBusyLoadingBar = "%p% of the sheet read";
inline constexpr const char* kBusyMatching = "Matching the two sides, please wait...";
inline constexpr const char* kBusyMatchingBar = "step %v of %m";
inline constexpr const char* kBusyWriting = "Writing the workbook, please wait...";
inline constexpr const char* kBusyWritingBar = "%p% of the rows written";

// Captions of the invoice workspace's controls; "\\<" stands before the hot key.
inline constexpr const char* kGovtPortal = "\\<Govt. Portal";
inline constexpr const char* kOwnBooks = "\\<Own Books ";
inline constexpr const char* kTallyFormat = "\\<Tally Format";
inline constexpr const char* kExport = "\\<Export";
inline constexpr const char* kStartReconciliation = "\\<Start Reconciliation ";
inline constexpr const char* kExportExcel = "\\<Export Excel";
inline constexpr const char* kAll = "All ";
inline constexpr const char* kSearch = "Search";
inline constexpr const char* kSpecificParty = "Specific GSTIN/Party";
inline constexpr const char* kDiffIgnore = "Diff. Ignore";
inline constexpr const char* kRoundOff = "Round Off";
inline constexpr const char* kYes = "Yes";
inline constexpr const char* kNo = "No";
inline constexpr const char* kExactInvNo = "Exact Inv. No.";
inline constexpr const char* kExactDate = "Exact Date";

// Invoice "Change Data" dialog.
inline constexpr const char* kChangeDataCaption = "Generate";
inline constexpr const char* kChangeDataHeading = "Change Data";
inline constexpr const char* kRecordNo = "Record No.";
inline constexpr const char* kInvoiceType = "Invoice Type";
inline constexpr const char* kSupplierGstin = "Supplier GSTIN";
inline constexpr const char* kSupplierName = "Supplier Name";
inline constexpr const char* kInvoiceNo = "Invoice No.";
inline constexpr const char* kInvoiceDate = "Invoice Date";
inline constexpr const char* kTaxableAmount = "Taxable Amount";
inline constexpr const char* kIgstAmount = "IGST Amount";
inline constexpr const char* kCgstAmount = "CGST Amount";
inline constexpr const char* kSgstAmount = "SGST Amount";
inline constexpr const char* kCessAmount = "Cess Amount";
inline constexpr const char* kUpdate = "\\<Update";
inline constexpr const char* kCancel = "\\<Cancel";

// What differs between a workspace's GSTR-2A and GSTR-2B window.
struct VariantTexts {
  const char* windowCaption;
  const char* page3Tab;
};

inline constexpr VariantTexts kGstr2aTexts{.windowCaption = "GSTR-2A Reconciliation",
                                           .page3Tab = "GSTR2A Reconciliation "};
inline constexpr VariantTexts kGstr2bTexts{.windowCaption = "GSTR-2B Reconciliation",
                                           .page3Tab = "GSTR2B Reconciliation "};

inline constexpr const VariantTexts& invoiceTexts(import::Variant v) {
  return v == import::Variant::Gstr2a ? kGstr2aTexts : kGstr2bTexts;
}

// ---- End of invoice workspace window and Change Data ----------------------------------------

// ---- Invoice matching ------------------------------------------------------------------------

// Closing message of a finished invoice matching: information icon, OK button, gone after 700 ms.
inline constexpr std::string_view kReconciliationDone =
    " Reconciliation File Successful.............";
inline constexpr int kReconciliationDoneCode = 64;
inline constexpr std::string_view kReconciliationTitle = "Reconciliation";
inline constexpr int kReconciliationDoneTimeoutMs = 700;

// Result comments of invoices; the workbooks select and count rows by these exact texts.
inline constexpr std::string_view kDiffTaxable = "Difference in Taxable Amount";
inline constexpr std::string_view kDiffIgst = "Difference in IGST Amount";
inline constexpr std::string_view kDiffCgst = "Difference in CGST/SGST Amount";
inline constexpr std::string_view kDiffSgst = "Difference in SGST/CGST Amount";
inline constexpr std::string_view kDiffCess = "Difference in CESS Amount";
inline constexpr std::string_view kMinorMatched = "Minor Matched";
inline constexpr std::string_view kNotInGstr2a = "Invoice not available in GSTR-2A";
inline constexpr std::string_view kNotInGstr2b = "Invoice not available in GSTR-2B";
inline constexpr std::string_view kNotInBooks = "Invoice not available in Books Record";
inline constexpr std::string_view kMatched = "Matched";
inline constexpr std::string_view kReverseCharges = "Reverse Charges";

// The comment of a books row the window's portal statement does not hold.
constexpr std::string_view notInPortal(import::Variant variant) {
  return variant == import::Variant::Gstr2a ? kNotInGstr2a : kNotInGstr2b;
}

// ---- End of invoice matching -----------------------------------------------------------------

// ---- Note workspace window, matching and Change Data -----------------------------------------

namespace note {

// Result comments of notes; the note workbook counts rows by these exact texts. The five
// difference texts are those of the invoices.
inline constexpr const char* kMatched = "Matched";
inline constexpr const char* kDiffTaxable = "Difference in Taxable Amount";
inline constexpr const char* kDiffIgst = "Difference in IGST Amount";
inline constexpr const char* kDiffCgst = "Difference in CGST/SGST Amount";
inline constexpr const char* kDiffSgst = "Difference in SGST/CGST Amount";
inline constexpr const char* kDiffCess = "Difference in CESS Amount";
inline constexpr const char* kNotInPortal = "Documents not available in GST Portal";
inline constexpr const char* kNotInBooks = "Documents not available in Books Record";

// Closing message of a finished note matching: the invoice text, shown 9500 ms.
inline constexpr ui::Box kReconciliationDone{" Reconciliation File Successful.............",
                                             ui::mb::kOk + ui::mb::kInformation, "Reconciliation",
                                             9500};

inline constexpr const char* kPortalTab = "Govt. Portal - Cr/Dr";
inline constexpr const char* kBooksTab = "Books Record - Cr/Dr";
inline constexpr const char* kImportExcel = "Import Excel";
inline constexpr const char* kSpecificParty = "Specific GSTIN / Party";

// What differs between the GSTR-2A and the GSTR-2B note window.
inline constexpr VariantTexts kGstr2aTexts{.windowCaption = "GSTR-2A (CRDR) Reconciliation",
                                           .page3Tab = "GSTR2A Reconciliation "};
inline constexpr VariantTexts kGstr2bTexts{.windowCaption = "GSTR-2B (CRDR) Reconciliation",
                                           .page3Tab = "GSTR2B Reconciliation "};
inline constexpr const VariantTexts& texts(import::Variant v) {
  return v == import::Variant::Gstr2a ? kGstr2aTexts : kGstr2bTexts;
}

}  // namespace note

// ---- End of note workspace window, matching and Change Data ----------------------------------

}  // namespace hx::workspace::msg
