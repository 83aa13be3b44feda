/*
 * Turns each question of the Prompter interface into a modal Qt dialog and its outcome into a
 * plain value. A call first asks askingWindow() for the owner, builds the dialog on the stack with
 * that owner as parent, and runs it through runOver(). File and folder dialogs pass through
 * chosen(), where a refusal becomes nullopt. The constructor's connection keeps lastActive_
 * current between calls, and the prompt property keeps the dialogs themselves out of that record.
 */
#include "common/ui/qt/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWindow>

namespace hx::ui {
namespace {

// Marks the prompter's own dialogs, which never count as the window that asks.
constexpr const char* kPromptProperty = "hxPrompt";

QString qs(const std::string& s) { return QString::fromStdString(s); }

bool isPrompt(const QWidget* w) { return w->property(kPromptProperty).toBool(); }

QMessageBox::Icon iconOf(int code) {
  // The code packs two choices: the high hex digit picks the icon, the low one the buttons. 0x24
  // gives 0x20 here and 0x04 in message().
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
    // ".xlsx" has lost its dot by now and yields "*.xlsx" and "*.XLSX". An empty extension or "*"
    // yields a bare "*" twice, and the contains() check drops the second.
    for (const QString& x : {ext.toLower(), ext.toUpper()}) {
      const QString pattern = x.isEmpty() || x == "*" ? QString("*") : "*." + x;
      if (!patterns.contains(pattern)) patterns << pattern;
    }
  }
  // A filter with no extensions still needs a pattern between its brackets, so it matches every
  // file.
  if (patterns.isEmpty()) patterns << "*";
  return qs(caption) + " (" + patterns.join(' ') + ")";
}

// Runs `dialog` over the window that asked and gives that window back its activation after.
int runOver(QDialog& dialog, QWidget* asking) {
  // Set before exec(), because the focus change that opening the dialog causes runs the
  // constructor's lambda, which would otherwise store this dialog in lastActive_.
  dialog.setProperty(kPromptProperty, true);
  const int result = dialog.exec();
  if (asking && asking->isVisible()) asking->activateWindow();
  return result;
}

std::optional<std::string> chosen(QFileDialog& dialog, QWidget* asking) {
  // Cancelling, accepting without a selection and an empty path all come back as nullopt, so a
  // caller that gets a value has a non-empty path.
  if (runOver(dialog, asking) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

QtPrompter::QtPrompter(QWidget* fallback) : fallback_(fallback) {
  if (!qApp) return;
  // watcher_ is the connection's context: it is declared last and so destroyed first, which ends
  // the connection before the lastActive_ that the lambda writes to is gone.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watcher_, [this] {
    QWidget* active = QApplication::activeWindow();
    // When no window is active the old value stays, which is what askingWindow() falls back on
    // just after a box has closed.
    if (active && !isPrompt(active)) lastActive_ = active;
  });
}

QWidget* QtPrompter::askingWindow() const {
  // A modal dialog comes first because it blocks the other windows: a box owned by one of those
  // could end up behind it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !isPrompt(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && !isPrompt(active)) return active;
  if (lastActive_ && lastActive_->isVisible()) return lastActive_;
  return fallback_;
}

int QtPrompter::message(const std::string& text, int code, const std::string& title, int timeoutMs,
                        const std::string& detail) {
  QWidget* asking = askingWindow();
  QMessageBox box(iconOf(code), qs(title), qs(text), QMessageBox::NoButton, asking);
  if (!detail.empty()) box.setDetailedText(qs(detail));
  QPushButton* first = nullptr;
  if ((code & 0x0F) == mb::kYesNo) {
    first = box.addButton(QMessageBox::Yes);
    // Escape or closing the box counts as No here; in a box with OK alone it counts as OK.
    box.setEscapeButton(box.addButton(QMessageBox::No));
  } else {
    first = box.addButton(QMessageBox::Ok);
    box.setEscapeButton(first);
  }
  box.setDefaultButton(first);
  QTimer timer;
  timer.setSingleShot(true);
  if (timeoutMs > 0) {
    // The time-out clicks the default button, so it ends in clickedButton() just as a person's
    // click does. The timer starts before exec() and fires in the dialog's own event loop; 0 or
    // less starts none.
    QObject::connect(&timer, &QTimer::timeout, &box, [first] { first->click(); });
    timer.start(timeoutMs);
  }
  runOver(box, asking);
  QAbstractButton* clicked = box.clickedButton();
  if (clicked != nullptr && box.standardButton(clicked) == QMessageBox::No) {
    return mb::kAnswerNo;
  }
  return (code & 0x0F) == mb::kYesNo ? mb::kAnswerYes : mb::kAnswerOk;
}

std::optional<std::string> QtPrompter::openWith(const QString& caption, const QStringList& filters,
                                                const QString& acceptLabel) {
  QWidget* asking = askingWindow();
  QFileDialog dialog(asking, caption);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // Without a label of the caller's, the button keeps Qt's own text.
  if (!acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, acceptLabel);
  return chosen(dialog, asking);
}

std::optional<std::string> QtPrompter::openFile(const std::vector<FileFilter>& filters,
                                                const std::string& caption,
                                                const std::string& acceptLabel) {
  QStringList names;
  for (const FileFilter& f : filters) names << filterText(f.caption, f.extensions);
  return openWith(qs(caption), names, qs(acceptLabel));
}

std::optional<std::string> QtPrompter::saveFile(const std::string& prompt,
                                                const std::string& defaultName,
                                                const std::string& extension) {
  QString ext = qs(extension);
  if (ext.startsWith('.')) ext.remove(0, 1);
  QWidget* asking = askingWindow();
  QFileDialog dialog(asking, qs(prompt));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The path returned may name an existing file, so a caller that minds must check before writing.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // For "xlsx" the filter reads "XLSX Files (*.xlsx *.XLSX)". An empty extension sets no filter
  // and adds no suffix.
  if (!ext.isEmpty())
    dialog.setNameFilter(filterText((ext.toUpper() + " Files").toStdString(), {extension}));
  dialog.setDefaultSuffix(ext);
  dialog.selectFile(qs(defaultName));
  return chosen(dialog, asking);
}

std::optional<std::string> QtPrompter::folder(const std::string& caption) {
  QWidget* asking = askingWindow();
  QFileDialog dialog(asking, qs(caption));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return chosen(dialog, asking);
}

std::optional<std::string> QtPrompter::picture() {
  std::vector<std::string> formats;
  // Qt lists these names without a dot, as filterText() accepts them; all go into one filter, with
  // "All Files" as the second choice.
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    formats.push_back(f.toStdString());
  return openWith(QString(), {filterText("Pictures", formats), "All Files (*)"});
}

std::optional<std::string> QtPrompter::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  QWidget* asking = askingWindow();
  QInputDialog dialog(asking);
  dialog.setWindowTitle(qs(title));
  dialog.setLabelText(qs(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(qs(defaultText));
  // Cancel gives nullopt, while OK on an empty field gives an empty string: callers can tell the
  // two apart.
  if (runOver(dialog, asking) != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace hx::ui
