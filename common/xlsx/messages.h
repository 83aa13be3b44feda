#pragma once
// Texts of the errors the workbook writers throw; the window shows its own message.

namespace hx::xlsx::msg {

inline constexpr const char* kCannotWrite = "The workbook cannot be written: ";
inline constexpr const char* kHeldOpen = "The workbook is open in another program: ";
inline constexpr const char* kCannotReplace = "The workbook cannot be saved over: ";
// Causes of a failed save, shown after the target's name.
inline constexpr const char* kCompressionFailed = "compression failed";
inline constexpr const char* kTooLargeToWrite = "the workbook would be larger than 4 GB";
inline constexpr const char* kTemplateBroken = "The template workbook cannot be read: ";
inline constexpr const char* kNoSuchSheet = "The template has no sheet ";

}  // namespace hx::xlsx::msg
