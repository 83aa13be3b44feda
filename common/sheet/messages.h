/*
 * Beginnings of error messages, each ending in a space so that the detail can be appended
 * directly. They are plain pointers, so joining them with + needs a std::string on the other side.
 */
#pragma once
// Texts of the errors the sheet readers throw; the caller shows its own Failure message.

namespace hx::sheet::msg {

inline constexpr const char* kCannotOpen = "The file cannot be opened: ";
inline constexpr const char* kUnknownFormat = "The file is no workbook and no text: ";
inline constexpr const char* kEncrypted = "The workbook is protected by a password: ";
inline constexpr const char* kBroken = "The workbook is damaged: ";
inline constexpr const char* kUnknownEntity = "The workbook is damaged (unknown entity): ";
inline constexpr const char* kTooLarge = "The workbook is larger than this program reads: ";
// Has no colon, unlike the others: what is appended reads on as part of the sentence.
inline constexpr const char* kNoSuchSheet = "The workbook has no sheet ";
inline constexpr const char* kDtd = "The workbook holds a document type declaration: ";
inline constexpr const char* kNotExcel = "The file is not an Excel workbook: ";
inline constexpr const char* kOverBudget =
    "The workbook needs more memory to read than this program allows: ";
inline constexpr const char* kBadReference = "A cell reference lies outside the sheet: ";

}  // namespace hx::sheet::msg
