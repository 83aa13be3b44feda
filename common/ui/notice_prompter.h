#pragma once
// A Prompter that hands a window the cause of every box that closes by itself, so the window
// can keep it readable after the box has gone. Everything else passes straight through.

#include <functional>

#include "common/ui/prompter.h"

namespace hx::ui {

class NoticePrompter : public Prompter {
 public:
  // `notice` receives the detail of each box with a time-out and a detail.
  NoticePrompter(Prompter& inner, std::function<void(const std::string&)> notice)
      : inner_(inner), notice_(std::move(notice)) {}

  int message(const std::string& text, int code, const std::string& title, int timeoutMs = 0,
              const std::string& detail = {}) override {
    if (timeoutMs > 0 && !detail.empty() && notice_) notice_(detail);
    return inner_.message(text, code, title, timeoutMs, detail);
  }
  std::optional<std::string> openFile(const std::vector<FileFilter>& filters,
                                      const std::string& caption = {},
                                      const std::string& acceptLabel = {}) override {
    return inner_.openFile(filters, caption, acceptLabel);
  }
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& defaultName,
                                      const std::string& extension) override {
    return inner_.saveFile(prompt, defaultName, extension);
  }
  std::optional<std::string> folder(const std::string& caption = {}) override {
    return inner_.folder(caption);
  }
  std::optional<std::string> picture() override { return inner_.picture(); }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    return inner_.input(prompt, title, defaultText);
  }

 private:
  Prompter& inner_;
  std::function<void(const std::string&)> notice_;
};

}  // namespace hx::ui
