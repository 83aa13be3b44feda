#include "shell/ui/report_viewer.h"

#include <QKeyEvent>

namespace hx::shell {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("ReportViewer");
  setAttribute(Qt::WA_DeleteOnClose);
}

ReportViewer* ReportViewer::open() {
  auto* viewer = new ReportViewer;
  viewer->showMaximized();
  return viewer;
}

void ReportViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace hx::shell
