#pragma once
// A Prompter for tests: answers from a script and records everything it was shown, so a test
// asserts on the exact text, icon, title and time-out of each message.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/prompter.h"

namespace hx::ui {

// One thing shown to the person.
struct Shown {
  enum class Kind { Message, OpenFile, SaveFile, Folder, Picture, Input };
  Kind kind = Kind::Message;
  std::string text;         // message text
  int code = 0;             // message buttons + icon
  std::string title;        // message or input title; caption of an open-file or folder dialog
  int timeoutMs = 0;        // message time-out, 0 for none
  std::string detail;       // message detail: what lies behind it, such as a failure's cause
  std::string prompt;       // save-dialog or input prompt
  std::string defaultName;  // save-dialog default name; input default text
  std::string extension;    // save-dialog type
  std::vector<FileFilter> filters;  // open-dialog filters
  std::string acceptLabel;          // open-dialog button text, empty for the default
  bool scripted = true;             // false when no scripted answer fitted and a default was given
};

class ScriptPrompter : public Prompter {
 public:
  // Answers are taken in order. An OK-only message box takes none (it answers OK); a Yes/No box
  // takes the next message answer; the file, folder and picture dialogs take the next path or
  // cancel; the input box takes the next text or cancel. A dialog whose turn finds no fitting
  // answer is recorded as not scripted and answered No or cancel.
  ScriptPrompter& answerMessage(int answer);  // mb::kAnswerYes, mb::kAnswerNo
  ScriptPrompter& answerPath(std::string path);
  ScriptPrompter& answerText(std::string text);
  ScriptPrompter& cancel();  // the next file, folder, picture or input dialog is cancelled

  const std::vector<Shown>& shown() const { return shown_; }
  // Messages only, in order.
  std::vector<Shown> messages() const;
  std::size_t remainingAnswers() const { return script_.size(); }
  // True when every answer was used and every dialog found its answer.
  bool finished() const;
  void clear();

  int message(const std::string& text, int code, const std::string& title, int timeoutMs = 0,
              const std::string& detail = {}) override;
  std::optional<std::string> openFile(const std::vector<FileFilter>& filters,
                                      const std::string& caption = {},
                                      const std::string& acceptLabel = {}) override;
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& defaultName,
                                      const std::string& extension) override;
  std::optional<std::string> folder(const std::string& caption = {}) override;
  std::optional<std::string> picture() override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

 private:
  enum class AnswerKind { Message, Path, Text, Cancel };
  struct Answer {
    AnswerKind kind;
    int button = 0;
    std::string value;
  };
  // The next answer when it is one of `kinds` (consumed), else nullopt.
  std::optional<Answer> take(std::initializer_list<AnswerKind> kinds);
  std::optional<std::string> pathOrCancel(Shown shown);

  std::deque<Answer> script_;
  std::vector<Shown> shown_;
};

}  // namespace hx::ui
