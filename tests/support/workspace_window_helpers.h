#pragma once
// What the workspace window tests do alike: answer the modal Change Data dialog once it opens,
// and click a page's tab as a person would.

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/ui/recording_opener.h"
#include "workspace_windows/change_data_dialog.h"
#include "workspace_windows/workspace_frame.h"

namespace hx::test {

// The windows open saved workbooks through this; the tests only record the paths.
inline ui::RecordingOpener& testOpener() {
  static ui::RecordingOpener opener;
  return opener;
}

// Runs `answer` on the Change Data dialog once it is open (it runs modal).
inline void whenChangeDataOpens(const std::function<void(workspace::ChangeDataDialog&)>& answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* d = qobject_cast<workspace::ChangeDataDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*d);
    }
  });
  timer->start();
}

inline void clickTab(workspace::WorkspaceFrame& w, int index) {
  QTabBar* bar = w.pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace hx::test
