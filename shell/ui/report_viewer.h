#pragma once
// The report preview window `repviewer`: a bare, maximised, frameless surface, named
// ReportViewer, on which a report preview is drawn; Esc closes it.

#include <QWidget>

namespace hx::shell {

class ReportViewer : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewer(QWidget* parent = nullptr);
  // Opens a new viewer, shown maximised; it deletes itself when closed.
  static ReportViewer* open();
};

}  // namespace hx::shell
