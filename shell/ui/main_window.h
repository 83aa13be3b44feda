#pragma once
// The main window form8: full screen, menu bar EXAMPLE with its four popups and Exit pad, the
// feature buttons, the login panel and the quit picture.

#include <QMenu>
#include <QMenuBar>
#include <array>

#include "shell/dispatch.h"
#include "shell/ui/shell_window.h"

namespace hx::shell {

class MainWindow : public ShellWindow {
  Q_OBJECT
 public:
  explicit MainWindow(Services& services, QWidget* parent = nullptr);

  void setskip(const QString& xuid, const Rights* rights) override;
  // Stretches the band Shape2 to the window's width.
  void display();

  QMenuBar* example() const { return EXAMPLE_; }
  // Popups in pad order: adding, comexc2, gst2a2, dwnl2.
  QMenu* popup(int index) const { return popups_[index]; }
  // The bar action numbered `bar` of popup `index` (separators included).
  QAction* bar(int index, int number) const;
  QAction* exitPad() const { return Axit_; }
  QList<FaceButton*> featureButtons() const { return buttons_; }
  ClickLabel* quitPicture() const { return quitPicture_; }

 private:
  void defineMenu();
  void buildFeatureButtons();
  void placeControls();
  void registerMasters();
  void choose(int popupIndex, int number);

  QMenuBar* EXAMPLE_ = nullptr;
  std::array<QMenu*, 4> popups_{};
  QAction* Axit_ = nullptr;
  QWidget* banner_ = nullptr;
  QWidget* Commandgroup1_ = nullptr;
  QList<FaceButton*> buttons_;
  ClickLabel* quitPicture_ = nullptr;
  bool handlersAttached_ = false;
};

}  // namespace hx::shell
