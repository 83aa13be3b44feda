#pragma once
// Texts of the note workspace: result comments, messages, captions.

namespace hx::note_msg {

// Result comments of the note matching; the workbooks count rows by these exact texts.
inline constexpr const char* kMatched = "Matched";
inline constexpr const char* kDiffTaxable = "Difference in Taxable Amount";
inline constexpr const char* kDiffIgst = "Difference in IGST Amount";
inline constexpr const char* kDiffCgst = "Difference in CGST/SGST Amount";
inline constexpr const char* kDiffSgst = "Difference in SGST/CGST Amount";
inline constexpr const char* kDiffCess = "Difference in CESS Amount";
inline constexpr const char* kNotInPortal = "Documents not available in GST Portal";
inline constexpr const char* kNotInBooks = "Documents not available in Books Record";

}  // namespace hx::note_msg
