/*
 * Plays the user in shell tests, so code that asks questions runs without a screen. message() and
 * the dialog calls take their replies from two separate queues, oldest first, and a queue that has
 * run dry gives a default instead of failing. A test fills the queues before it acts and reads the
 * recorded vectors afterwards.
 */
#pragma once
// A Prompter for the shell's tests: answers from a queue and records every message.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/prompter.h"

namespace hx::test {

struct Shown {
  std::string text;
  int code;
  std::string title;
  int timeoutMs;
};

class ShellPrompter : public Prompter {
 public:
  std::vector<Shown> shown;
  std::deque<int> answers;                         // for message(); Yes/OK when empty
  std::deque<std::optional<std::string>> files;    // for open/save/picture dialogs
  std::vector<std::string> saveRequests;           // "prompt|default|ext" of each save dialog

  int message(const std::string& text, int code, const std::string& title, int timeoutMs) override {
    shown.push_back({text, code, title, timeoutMs});
    // The low three bits of code pick the buttons, so the bits above them do not matter here: 20 &
    // 7 and 4 & 7 both give 4.
    if (answers.empty()) return (code & 7) == mb::kYesNo ? mb::kAnswerYes : mb::kAnswerOk;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> openFile(const std::vector<FileFilter>&, const std::string&) override {
    return next();
  }
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& name,
                                      const std::string& ext) override {
    saveRequests.push_back(prompt + "|" + name + "|" + ext);
    return next();
  }
  std::optional<std::string> folder(const std::string&) override { return next(); }
  std::optional<std::string> picture() override { return next(); }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string& defaultText) override {
    return defaultText;
  }

 private:
  std::optional<std::string> next() {
    // An empty queue reads as a cancelled dialog; a queued nullopt gives the same result but uses
    // up its place.
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
  }
};

class RecordingOpen : public Opener {
 public:
  std::vector<std::string> opened;
  void open(const std::string& path) override { opened.push_back(path); }
};

}  // namespace hx::test
