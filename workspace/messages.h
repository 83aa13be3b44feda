#pragma once
// Texts the reconciliation workspaces show or write, exactly as the people using them know them.

#include <string_view>

#include "workspace/variant.h"

namespace hx::msg {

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
constexpr std::string_view notInPortal(Variant variant) {
  return variant == Variant::Gstr2a ? kNotInGstr2a : kNotInGstr2b;
}

}  // namespace hx::msg
