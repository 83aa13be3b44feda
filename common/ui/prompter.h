#pragma once
// The one door to the person: message boxes, file and folder dialogs, the input box.
// Windows ask through a Prompter; tests install a scripted one that answers and records.

#include <optional>
#include <string>
#include <vector>

namespace hx::ui {

// Message-box codes, added together: buttons, then icon.
namespace mb {
constexpr int kOk = 0;
constexpr int kYesNo = 4;
constexpr int kStop = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
// Answers.
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
}  // namespace mb

// A message box as it is shown: text, buttons + icon, title, time-out in milliseconds.
struct Box {
  const char* text;
  int code;
  const char* title;
  int timeoutMs;
};

// A file-type filter of an open dialog: a caption and the extensions it accepts ("xlsx", "xls").
struct FileFilter {
  std::string caption;
  std::vector<std::string> extensions;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows a message box; `code` is buttons + icon; a timeout (ms) above 0 closes it by itself,
  // which answers as the default (first) button; `detail` is shown apart from the text. Returns
  // mb::kAnswerOk / kAnswerYes / kAnswerNo.
  virtual int message(const std::string& text, int code, const std::string& title,
                      int timeoutMs = 0, const std::string& detail = {}) = 0;
  // Shows `box`; `detail`, when given, says what lies behind it (the cause of a failure) without
  // changing the box's text.
  int show(const Box& box, const std::string& detail = {}) {
    return message(box.text, box.code, box.title, box.timeoutMs, detail);
  }
  // File-open dialog; `acceptLabel` names its open button when given ("Select"); nullopt when
  // cancelled.
  virtual std::optional<std::string> openFile(const std::vector<FileFilter>& filters,
                                              const std::string& caption = {},
                                              const std::string& acceptLabel = {}) = 0;
  // File-save dialog with prompt, default name and type ("xlsx"); nullopt when cancelled. An
  // existing file is chosen without a question, since every save replaces its file. The type is
  // added to a name typed without any; other extensions are the caller's to settle.
  virtual std::optional<std::string> saveFile(const std::string& prompt,
                                              const std::string& defaultName,
                                              const std::string& extension) = 0;
  virtual std::optional<std::string> folder(const std::string& caption = {}) = 0;
  virtual std::optional<std::string> picture() = 0;
  // Input box; nullopt when cancelled (or timed out), the typed text otherwise.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
};

// Opens a saved file with the desktop's default program.
class Opener {
 public:
  virtual ~Opener() = default;
  virtual void open(const std::string& path) = 0;
};

}  // namespace hx::ui
