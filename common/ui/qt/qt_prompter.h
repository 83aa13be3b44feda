#pragma once
// The Prompter of the running program: Qt message boxes, file dialogs and the input box.
// Every box belongs to the window that asked for it: it is shown over that window (its transient
// parent), and that window is active again once the box has closed.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "common/ui/prompter.h"

namespace hx::ui {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* fallback = nullptr);
  // The window boxes belong to when no window of the program is or was active (the main window).
  void setParentWidget(QWidget* fallback) { fallback_ = fallback; }
  // The window a box shown now belongs to: the active modal dialog, else the active window, else
  // the window that was active last (a box that just closed leaves none active for a moment),
  // else the fallback. Boxes of this prompter never count as asking windows.
  QWidget* askingWindow() const;
  QWidget* parentWidget() const { return fallback_; }

  // A QMessageBox with the code's buttons (first one default) and icon; a time-out above 0
  // closes it by itself, answering the default button.
  int message(const std::string& text, int code, const std::string& title, int timeoutMs = 0,
              const std::string& detail = {}) override;
  std::optional<std::string> openFile(const std::vector<FileFilter>& filters,
                                      const std::string& caption = {},
                                      const std::string& acceptLabel = {}) override;
  // Asks no overwrite question; the extension is added to a name typed without any.
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& defaultName,
                                      const std::string& extension) override;
  std::optional<std::string> folder(const std::string& caption = {}) override;
  // An open dialog for the picture formats Qt can read.
  std::optional<std::string> picture() override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

 private:
  std::optional<std::string> openWith(const QString& caption, const QStringList& filters,
                                      const QString& acceptLabel = {});

  QPointer<QWidget> fallback_;
  QPointer<QWidget> lastActive_;
  QObject watcher_;  // context of the connection that follows the active window
};

}  // namespace hx::ui
