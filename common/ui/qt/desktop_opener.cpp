/*
 * Reads the path as UTF-8 and hands it over as a local file URL.
 */
#include "common/ui/qt/desktop_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace hx::ui {

void DesktopOpener::open(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace hx::ui
