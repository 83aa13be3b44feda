#include "common/ui/qt/qt_prompter.h"

#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace hx::ui {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon iconOf(int code) {
  switch (code & 0xF0) {
    case mb::kStop:
      return QMessageBox::Critical;
    case mb::kQuestion:
      return QMessageBox::Question;
    case mb::kExclamation:
      return QMessageBox::Warning;
    case mb::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// "Excel Files (*.xlsx *.XLSX)": both letter cases, since Linux file names keep theirs.
QString filterText(const std::string& caption, const std::vector<std::string>& extensions) {
  QStringList patterns;
  for (const std::string& e : extensions) {
    QString ext = qs(e);
    if (ext.startsWith('.')) ext.remove(0, 1);
    for (const QString& x : {ext.toLower(), ext.toUpper()}) {
      const QString pattern = x.isEmpty() || x == "*" ? QString("*") : "*." + x;
      if (!patterns.contains(pattern)) patterns << pattern;
    }
  }
  if (patterns.isEmpty()) patterns << "*";
  return qs(caption) + " (" + patterns.join(' ') + ")";
}

std::optional<std::string> chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> openWith(QWidget* parent, const QString& caption,
                                    const QStringList& filters) {
  QFileDialog dialog(parent, caption);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  return chosen(dialog);
}

}  // namespace

int QtPrompter::message(const std::string& text, int code, const std::string& title, int timeoutMs,
                        const std::string& detail) {
  QMessageBox box(iconOf(code), qs(title), qs(text), QMessageBox::NoButton, parent_);
  if (!detail.empty()) box.setDetailedText(qs(detail));
  QPushButton* first = nullptr;
  if ((code & 0x0F) == mb::kYesNo) {
    first = box.addButton(QMessageBox::Yes);
    box.setEscapeButton(box.addButton(QMessageBox::No));
  } else {
    first = box.addButton(QMessageBox::Ok);
    box.setEscapeButton(first);
  }
  box.setDefaultButton(first);
  QTimer timer;
  timer.setSingleShot(true);
  if (timeoutMs > 0) {
    QObject::connect(&timer, &QTimer::timeout, &box, [first] { first->click(); });
    timer.start(timeoutMs);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked != nullptr && box.standardButton(clicked) == QMessageBox::No) {
    return mb::kAnswerNo;
  }
  return (code & 0x0F) == mb::kYesNo ? mb::kAnswerYes : mb::kAnswerOk;
}

std::optional<std::string> QtPrompter::openFile(const std::vector<FileFilter>& filters,
                                                const std::string& caption) {
  QStringList names;
  for (const FileFilter& f : filters) names << filterText(f.caption, f.extensions);
  return openWith(parent_, qs(caption), names);
}

std::optional<std::string> QtPrompter::saveFile(const std::string& prompt,
                                                const std::string& defaultName,
                                                const std::string& extension) {
  QString ext = qs(extension);
  if (ext.startsWith('.')) ext.remove(0, 1);
  QFileDialog dialog(parent_, qs(prompt));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!ext.isEmpty())
    dialog.setNameFilter(filterText((ext.toUpper() + " Files").toStdString(), {extension}));
  dialog.setDefaultSuffix(ext);  // added before the overwrite question when the name has none
  dialog.selectFile(qs(defaultName));
  auto path = chosen(dialog);
  if (path && !ext.isEmpty() && !qs(*path).endsWith("." + ext, Qt::CaseInsensitive)) {
    *path += "." + ext.toStdString();
  }
  return path;
}

std::optional<std::string> QtPrompter::folder(const std::string& caption) {
  QFileDialog dialog(parent_, qs(caption));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return chosen(dialog);
}

std::optional<std::string> QtPrompter::picture() {
  std::vector<std::string> formats;
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    formats.push_back(f.toStdString());
  return openWith(parent_, QString(), {filterText("Pictures", formats), "All Files (*)"});
}

std::optional<std::string> QtPrompter::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, qs(title), qs(prompt), QLineEdit::Normal,
                                             qs(defaultText), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace hx::ui
