#include "shell/ui/report_viewer.h"

#include "shell/ui/widgets.h"

namespace hx::shell {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("ReportViewer");
  setAttribute(Qt::WA_DeleteOnClose);
  closesOnEscape(this);
}

ReportViewer* ReportViewer::open() {
  auto* viewer = new ReportViewer;
  viewer->showMaximized();
  return viewer;
}

}  // namespace hx::shell
