#pragma once
// The older main window form7 (GSTR-2A side only): button groups placed by the screen's width,
// a three-pad menu bar, Esc asking to exit. Nothing in the program opens it.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>

#include "shell/dispatch.h"
#include "shell/ui/shell_window.h"

namespace hx::shell {

class OlderMainWindow : public ShellWindow {
  Q_OBJECT
 public:
  explicit OlderMainWindow(Services& services, QWidget* parent = nullptr);

  void setskip(const QString& xuid, const Rights* rights) override;
  // Places the controls for the screen's width.
  void display();

  // A button group by its name: "Commandgroup1" .. "Commandgroup7".
  QWidget* group(int number) const { return groups_[number - 1]; }
  QPushButton* button(int group, int index) const;
  QMenu* adding() const { return adding_; }
  QAction* addingBar(int number) const;
  QAction* templatePad() const { return dwnl_; }
  QAction* exitPad() const { return Axit_; }

 private:
  void buildGroups();
  QWidget* makeGroup(int number, const std::vector<QString>& captions, bool horizontal);
  void defineMenu();
  void toggle(QWidget* show, QWidget* other);
  void openHidden(const char* name);
  void writeTemplate(const char* name);

  std::array<QWidget*, 7> groups_{};
  int buttonWidth_ = 0;
  QMenu* adding_ = nullptr;
  QAction* dwnl_ = nullptr;
  QAction* Axit_ = nullptr;
};

}  // namespace hx::shell
