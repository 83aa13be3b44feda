/*
 * Serves prepared answers to code that prompts: the queues files and inputs are filled beforehand,
 * and what the calls were given is read afterwards from messages, asked and filters. openFile and
 * input each record the call first and then take the front answer through next, so answers must be
 * queued in the order the dialogs come. The other dialogs have no queue and give nullopt every
 * time.
 */
#pragma once
// A Prompter that answers from a script and records what it was asked and shown.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/prompter.h"

namespace hx::test {

struct ShownMessage {
  std::string text;
  int code = 0;
  std::string title;
  int timeoutMs = 0;
  // Equality takes in all four fields, so two messages that differ only in timeoutMs are unequal.
  bool operator==(const ShownMessage&) const = default;
};

struct InputAsked {
  std::string prompt;
  std::string title;
  std::string defaultText;
};

class ScriptedPrompter : public Prompter {
 public:
  std::deque<std::optional<std::string>> files;   // answers of the open-file dialog
  std::deque<std::optional<std::string>> inputs;  // answers of the input box
  std::vector<ShownMessage> messages;
  std::vector<InputAsked> asked;
  std::vector<std::vector<FileFilter>> filters;

  int message(const std::string& text, int code, const std::string& title, int timeoutMs) override {
    messages.push_back({text, code, title, timeoutMs});
    return mb::kAnswerOk;
  }
  std::optional<std::string> openFile(const std::vector<FileFilter>& f,
                                      const std::string&) override {
    filters.push_back(f);
    return next(files);
  }
  std::optional<std::string> saveFile(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> folder(const std::string&) override { return std::nullopt; }
  std::optional<std::string> picture() override { return std::nullopt; }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    asked.push_back({prompt, title, defaultText});
    return next(inputs);
  }

 private:
  // An exhausted queue and a queued nullopt look alike to the caller: with "a" and nullopt queued,
  // the calls give "a", nullopt, and nullopt again from then on.
  static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace hx::test
