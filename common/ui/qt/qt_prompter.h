#pragma once
// The Prompter of the running program: Qt message boxes, file dialogs and the input box.

#include <QPointer>
#include <QWidget>

#include "common/ui/prompter.h"

namespace hx::ui {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  // The window the dialogs are shown over.
  void setParentWidget(QWidget* parent) { parent_ = parent; }

  // A QMessageBox with the code's buttons (first one default) and icon; a time-out above 0
  // closes it by itself, answering the default button.
  int message(const std::string& text, int code, const std::string& title, int timeoutMs = 0,
              const std::string& detail = {}) override;
  std::optional<std::string> openFile(const std::vector<FileFilter>& filters,
                                      const std::string& caption = {}) override;
  // The extension is added to a chosen name that does not end with it.
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& defaultName,
                                      const std::string& extension) override;
  std::optional<std::string> folder(const std::string& caption = {}) override;
  // An open dialog for the picture formats Qt can read.
  std::optional<std::string> picture() override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace hx::ui
