#pragma once
// Texts the shell shows to people: captions, prompts, messages and their titles.

#include "common/ui/prompter.h"

namespace hx::shell::msg {

// Main window.
inline constexpr const char* kProduct = "Halvorix";
inline constexpr const char* kVersion = "V1-8";
inline constexpr const char* kOlderVersion = "V1-7";
inline constexpr const char* kSeries = " Series ";
inline constexpr ui::Box kSureToExit{" Sure to Exit", ui::mb::kYesNo + ui::mb::kStop, "Halvorix",
                                     0};
inline constexpr const char* kQuitTip = "Quit to System";
inline constexpr const char* kWait =
    "Please Keep Patience upto Generated Excel files........................";
inline constexpr const char* kDevelopedBy = "Software Developed By : ";
inline constexpr const char* kMaker = "Halvorix";
inline constexpr const char* kPhones = "Contact : +91 00000 00000, +91 00000 00001";
inline constexpr const char* kMail = "Support : support@halvorix.example";
inline constexpr const char* kWeb = "Web : www.halvorix.example";
inline constexpr const char* kWordMark = "HALVORIX";
inline constexpr const char* kPlus = "+";

// Menu bar pads: prompt and status message.
inline constexpr const char* kPadMaster = "\\<Master";
inline constexpr const char* kPadMasterMsg = " Add Data Programme";
inline constexpr const char* kPadCombine = "\\<GSTR-2B Combine Excel";
inline constexpr const char* kPadCombineMsg = " GSTR-2B Combine Excel";
inline constexpr const char* kPadRecon = "GSTR-2B \\<Reconciliation";
inline constexpr const char* kPadReconMsg = " GSTR-2B Reconciliation";
inline constexpr const char* kPadTemplate = "\\<Download Template";
inline constexpr const char* kPadTemplateMsg = " Download Templates";
inline constexpr const char* kPadExit = "E\\<xit";
inline constexpr const char* kPadExitMsg = " Exit Software";

// Feature buttons.
inline constexpr const char* kBtn2aRecon = "GSTR-2A Recon ciliation";
inline constexpr const char* kBtn2aCombine = "GSTR-2A Combine Excel";
inline constexpr const char* kBtn2bCombine = "GSTR-2B Combine Excel";
inline constexpr const char* kBtn2bRecon = "GSTR-2B Recon ciliation";

// Login panel.
inline constexpr const char* kLoginId = "Login ID";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kLogIn = "Log In";
inline constexpr ui::Box kAuthFailed{"Authentication failed", ui::mb::kOk + ui::mb::kInformation,
                                     "User", 0};

// First start without the installation's ADMIN password.
inline constexpr const char* kNoAdminPassword =
    "The initial password of ADMIN is not set for this installation. Set HALVORIX_ADMIN_PASSWORD "
    "(three lower-case letters and three digits, such as abc123) or adminPassword in the "
    "[install] group of halvorix.conf, then start again.";
inline constexpr const char* kTablesTitle = "Halvorix";
inline constexpr const char* kTablesFailed = "The table could not be read or written. ";
inline constexpr const char* kOpenFailed = "The choice could not be carried out. ";

// Change Password window.
inline constexpr const char* kUserNameCaption = "User Name : ";
inline constexpr const char* kUserName = "User Name";
inline constexpr const char* kOldPassword = "Old Password";
inline constexpr const char* kNewPassword = "New Password";
inline constexpr const char* kConfirmPassword = "Confirm Password";
inline constexpr const char* kStore = "Login";
inline constexpr const char* kClose = "Close";
inline constexpr ui::Box kOldNotFound{" Old Password not Found ",
                                      ui::mb::kOk + ui::mb::kInformation, "Changed Password", 0};
inline constexpr ui::Box kNoMatch{"Password not Match with confirmed Password",
                                  ui::mb::kOk + ui::mb::kInformation, "Error Password", 0};
inline constexpr ui::Box kChanged{"Password Successfully changed",
                                  ui::mb::kOk + ui::mb::kInformation, "Changed Passwordd", 0};

// Create Year window.
inline constexpr const char* kYearCaption = "Create Year";
inline constexpr const char* kFrom = "From";
inline constexpr const char* kTo = "To";
inline constexpr const char* kAdd = "\\<Add";
inline constexpr const char* kExit = "E\\<xit";
inline constexpr const char* kEdit = "\\<Edit";
inline constexpr const char* kOk = "\\<Ok";
inline constexpr const char* kDelete = "\\<Delete";
inline constexpr const char* kDataBlank = "Data in blank";
inline constexpr const char* kSameDate = "There is same date ";
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kBadDate = "Invalid Date";
inline constexpr ui::Box kSureDelete{" Sure to Delete ", ui::mb::kYesNo, "Delete", 0};

// Wallpaper window.
inline constexpr const char* kPictCaption = "Form1";
inline constexpr const char* kChoose = "Choose WallPaper";
inline constexpr const char* kClear = "Clear WallPaper";
inline constexpr ui::Box kPathTooLong{
    "The path of this picture is longer than 250 characters. Move the picture to a shorter path.",
    ui::mb::kOk + ui::mb::kExclamation, kPictCaption, 0};

// Blank layout workbooks.
inline constexpr const char* kExportTitle = "QOR";
inline constexpr ui::Box kExportOk{"File Export Successful.............", ui::mb::kInformation,
                                   kExportTitle, 2000};
inline constexpr const char* kExportFailed = "The workbook could not be written: ";

// Older main window.
inline constexpr const char* kOld2aRecon = "GSTR-2A Reconciliation";
inline constexpr const char* kOld2aCombine = "GSTR-2A Combine Excel";
inline constexpr const char* kOldTemplate = "Downlaod Template";
inline constexpr const char* kOldExit = "E\\<xit";
inline constexpr const char* kOldB2b = "Reconciliation(B2B)";
inline constexpr const char* kOldCrdr = "Reconciliation (Credit/Debit Note)";
inline constexpr const char* kOldTally = "GSTR-2\nExcel Format of Tallyerp9";
inline constexpr const char* kOldOwn = "Own Excel format Books Records";
inline constexpr const char* kOldPortal = "GSTR-2A\nExcel Format for Govt. Portal";
inline constexpr const char* kOldB2bCombine = "B2B Combine Excel";
inline constexpr const char* kOldCrdrCombine = "Cr/Dr Note Combine Excel";

}  // namespace hx::shell::msg
