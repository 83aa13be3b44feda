#include "merge/ui/merge_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

#include "merge/combined_workbook.h"
#include "merge/gstin.h"
#include "merge/month_files.h"
#include "merge/month_grid.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "merge/ui/dialogs_over.h"
#include "merge/year_choice.h"

namespace hx::merge {
namespace {

constexpr const char* kMonthNames[] = {"jan1", "feb2", "mar3",  "apr4",  "may5",  "jun6",
                                       "jul7", "aug8", "sep09", "oct10", "nov11", "dec12"};

// Boxes show white on black while they have the focus.
constexpr const char* kBoxLook =
    "QLineEdit:focus { color: white; background: black; }"
    "QLineEdit { color: black; background: white; }";

// Letters typed into a box come out as capitals.
class CapitalsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

std::string trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

const char* captionOf(const MergeLayout& layout) {
  switch (layout.naming) {
    case MonthNaming::Gstr2a:
      return layout.run == RunKind::NoteMonths ? msg::kCaptionNotes : msg::kCaption2a;
    case MonthNaming::Gstr2b:
      return msg::kCaption2b;
    case MonthNaming::LaterGstr2a:
      return msg::kCaptionLater;
  }
  return msg::kCaption2a;
}

}  // namespace

MergeWindow::MergeWindow(const MergeLayout& layout, QWidget* myid, shell::Services& services,
                         QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      myid_(myid),
      services_(services),
      picked_(layout.naming == MonthNaming::LaterGstr2a ? "Combine" : "") {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromStdString(layout.window));
  setWindowIcon(QIcon(":/bmps/qor.png"));
  setWindowTitle(captionOf(layout));
  build();
  if (notes()) setupNotes();
  grdview();
  const auto screen = services.screen();
  if (screen.width > 0) resize(screen.width, screen.height);
  for (QWidget* w : controls_) w->installEventFilter(this);  // key preview: Esc anywhere
  grid_->installEventFilter(this);
}

// ---- Building the window -------------------------------------------------------------------

QLineEdit* MergeWindow::addBox(const char* name, int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setStyleSheet(kBoxLook);
  if (width > 0) box->setFixedWidth(width);
  controls_.push_back(box);
  return box;
}

void MergeWindow::addButtonRow() {
  const std::vector<std::string> captions = initialCaptions();
  for (int i = 0; i < kMonths; ++i) {
    auto* b = new QPushButton(QString::fromStdString(captions[static_cast<std::size_t>(i)]), this);
    b->setObjectName(kMonthNames[i]);
    connect(b, &QPushButton::clicked, this, [this, b] {
      const std::string key = b->text().toStdString();
      showdata(key);
    });
    buttons_.push_back(b);
  }
  auto* combine = new QPushButton(msg::kCombine, this);
  combine->setObjectName("Combine");
  connect(combine, &QPushButton::clicked, this, [this] { showdata(msg::kCombine); });
  auto* clear = new QPushButton(msg::kDeleteData, this);
  clear->setObjectName("Clear");
  connect(clear, &QPushButton::clicked, this, [this] { deldbf(); });
  buttons_.push_back(combine);
  buttons_.push_back(clear);
  for (QPushButton* b : buttons_) controls_.push_back(b);
}

void MergeWindow::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 1, 3, 4);
  grid_ = new ui::GridView(ws_, this);
  grid_->setObjectName("Grid1");
  layout->addWidget(grid_, 1);

  addButtonRow();
  auto* row = new QHBoxLayout;
  for (QPushButton* b : buttons_) row->addWidget(b);
  layout->addLayout(row);

  gstno_ = addBox("gstno", 160);
  gstno_->setValidator(new CapitalsValidator(gstno_));
  gstno_->setToolTip(msg::kGstnoTip);
  txtyear_ = addBox("txtyear", 110);
  txtyear_->setValidator(new CapitalsValidator(txtyear_));
  path_ = addBox("path", 0);
  connect(txtyear_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (notes()) {
      serchyear(t);
    } else {
      completeYear(t);
    }
  });
  auto* choose = new QPushButton(msg::kChoosePath, this);
  choose->setObjectName("Command2");
  connect(choose, &QPushButton::clicked, this, [this] { choosePath(); });
  auto* proceedButton = new QPushButton(msg::kProceed, this);
  proceedButton->setObjectName("Command3");
  connect(proceedButton, &QPushButton::clicked, this, [this] { proceed(); });
  auto* exportButton = new QPushButton(msg::kExportExcel, this);  // the note merge's export
  exportButton->setObjectName("Command4");
  connect(exportButton, &QPushButton::clicked, this, [this] {
    if (notes()) genexcel();
  });
  controls_.insert(controls_.end(), {choose, proceedButton, exportButton});
  auto* boxes = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{gstno_, txtyear_, path_, choose, proceedButton,
                                                    exportButton})
    boxes->addWidget(w);
  layout->addLayout(boxes);

  label1_ = new QLabel(this);
  label1_->setObjectName("label1");
  label1_->setMinimumHeight(20);
  layout->addWidget(label1_);
  label5_ = new QLabel(msg::kWaitLabel, this);
  label5_->setObjectName("label5");
  label5_->setAutoFillBackground(true);
  label5_->hide();
  layout->addWidget(label5_);
  progress_ = new QProgressBar(this);
  progress_->hide();
  layout->addWidget(progress_);
}

// ---- Grid ------------------------------------------------------------------------------------

void MergeWindow::grdview() {
  grid_->applyLayout(notes() ? noteMergeGrid()
                             : merge::grdview(layout_.naming == MonthNaming::Gstr2b));
  grid_->showTable(kGridTable);
}

void MergeWindow::crdrview() {
  grid_->applyLayout(merge::crdrview());
  grid_->showTable(kGridTable);
}

// ---- Boxes and year --------------------------------------------------------------------------

void MergeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    sureToExit();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Esc asks before the window closes; a run cannot be left.
void MergeWindow::sureToExit() {
  if (!running_ && isVisible() && message(msg::kSureToExit) == mb::kAnswerYes) close();
}

bool MergeWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    sureToExit();
    return true;
  }
  if (type == QEvent::Enter || type == QEvent::Leave) {
    const char* hint = watched == gstno_     ? msg::kHintGstno
                       : watched == path_    ? (notes() ? msg::kHintChoosePath : msg::kHintPath)
                       : watched == txtyear_ ? msg::kHintYear
                                             : nullptr;
    if (hint) label1_->setText(type == QEvent::Enter ? hint : "");
  }
  if (watched == gstno_ && type == QEvent::MouseButtonDblClick) {
    pickWorkbook();
    return true;
  }
  if (watched == path_ && type == QEvent::MouseButtonDblClick) {
    if (notes()) path_->clear();  // the note merge picks anew
    choosePath();
    return true;
  }
  if (watched == txtyear_ && type == QEvent::KeyPress) yearKey(static_cast<QKeyEvent*>(event));
  if (watched == txtyear_ && type == QEvent::FocusOut) leaveYear();
  if (type == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched))
      QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void MergeWindow::pickWorkbook() {
  const DialogsOver over(services_.prompter(), this);
  const auto file = services_.prompter().openFile({});
  backInFront();
  const Pick pick = merge::pickWorkbook(layout_.naming, file.value_or(""));
  picked_ = pick.fullName;
  gstno_->setText(QString::fromStdString(pick.gstin));
  if (!notes()) path_->setText(QString::fromStdString(pick.folder));  // the note merge keeps it
}

// A dialog over the main window leaves it in front; the merge window comes back on top.
void MergeWindow::backInFront() {
  raise();
  activateWindow();
}

void MergeWindow::choosePath() {
  if (notes() && !trimmed(path_).empty()) return;  // the note merge picks only into a blank box
  const DialogsOver over(services_.prompter(), this);
  const auto folder = services_.prompter().folder();
  backInFront();
  path_->setText(QString::fromStdString(folder.value_or("")));
}

void MergeWindow::yearKey(QKeyEvent* key) {
  const int k = key->key();
  lkProcess_ = !(k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Space);
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Left ||
      k == Qt::Key_Right) {
    yearlist();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) focusNextChild();
  }
}

void MergeWindow::completeYear(const QString& typed) {
  if (!lkProcess_) return;
  const auto year = merge::completeYear(services_.tables().years(), typed.toStdString());
  if (!year) return;
  const QString session = QString::fromStdString(sessionOf(*year));
  const int cursor = static_cast<int>(typed.trimmed().size());
  txtyear_->setText(session);
  txtyear_->setSelection(static_cast<int>(session.size()),
                         cursor - static_cast<int>(session.size()));
}

void MergeWindow::yearlist() {
  if (notes()) {
    noteYearlist();
    return;
  }
  const auto year = resolveYear(services_.tables().years(), txtyear_->text().toStdString());
  if (!year) return;
  year_ = year;
  txtyear_->setText(QString::fromStdString(sessionOf(*year)));
  setWindowTitle(QString(msg::kCaptionYear) + QString::fromStdString(year->session));
}

void MergeWindow::leaveYear() {
  // The typed text names the year when it resolves; otherwise the last year chosen stays.
  if (!notes()) {
    yearlist();
  } else if (const auto exact = exactYear(services_.tables().years(), trimmed(txtyear_))) {
    takeYear(*exact);  // leaving quietly: the search list's message waits for Enter
  }
  txtyear_->setText(year_ ? QString::fromStdString(sessionOf(*year_)) : QString());
  if (trimmed(gstno_).empty()) {
    message(msg::kGstnoError);
    gstno_->setFocus();
    return;
  }
  if (year_) setCaptions(monthKeys(year_->dt));
}

// ---- Month buttons ---------------------------------------------------------------------------

std::vector<std::string> MergeWindow::captions() const {
  std::vector<std::string> c;
  for (int i = 0; i < kMonths; ++i) c.push_back(monthButton(i)->text().toStdString());
  return c;
}

void MergeWindow::setCaptions(const std::vector<std::string>& captions) {
  for (int i = 0; i < kMonths; ++i)
    monthButton(i)->setText(QString::fromStdString(captions.at(static_cast<std::size_t>(i))));
}

void MergeWindow::markMonth(int month) {
  for (int i = 0; i < kMonths; ++i)
    monthButton(i)->setStyleSheet(i == month ? "color: rgb(255,0,0);" : "color: rgb(0,0,0);");
}

int MergeWindow::message(const msg::Box& box, const std::string& tail, const std::string& detail) {
  const DialogsOver over(services_.prompter(), this);
  const int answer =
      services_.prompter().message(box.text + tail, box.code, box.title, box.timeoutMs, detail);
  backInFront();
  return answer;
}

std::optional<std::string> MergeWindow::checkedGstin(bool forPath) {
  const std::string gstin = trimmed(gstno_);
  if (gstin.empty() || (forPath && trimmed(path_).empty()) || !isGstin(gstin)) {
    message(msg::kGstnoError);
    return std::nullopt;
  }
  return gstin;
}

void MergeWindow::showdata(const std::string& key) {
  const auto gstin = checkedGstin(false);
  if (!gstin) return;
  try {
    switch (showMonthTable(ws_, services_.workingFolder(), *gstin, key)) {
      case MonthView::Missing:
        message(msg::kViewMissing, key);
        break;
      case MonthView::NoRows:
        message(msg::kViewEmpty, key);
        break;
      case MonthView::Shown:
        grdview();
        break;
    }
  } catch (const std::exception& e) {
    message(msg::kViewMissing, key, e.what());
  }
  filename_ = key;
}

void MergeWindow::deldbf() {
  ws_.dropAll();
  grdview();
  const auto gstin = checkedGstin(false);
  if (!gstin) return;
  if (notes()) {
    noteDeldbf(*gstin);
    return;
  }
  std::vector<std::string> names = captions();
  names.push_back(msg::kCombine);
  for (const std::string& key : names) {
    const std::string name = monthTableName(*gstin, key);
    try {
      if (deleteMonthTable(services_.workingFolder(), *gstin, key)) {
        message(msg::kFileDeleted, name);
      } else {
        message(msg::kFileNotFound, name + msg::kNotFoundTail);
      }
    } catch (const std::exception&) {
      message(msg::kDeleteFailed);
      return;
    }
  }
}

// ---- The run ---------------------------------------------------------------------------------

void MergeWindow::proceed() {
  const auto gstin = checkedGstin(true);
  if (!gstin) return;
  if (!year_) {
    message(msg::kNoYear);
    txtyear_->setFocus();
    return;
  }
  const std::vector<std::string> keys = monthKeys(year_->dt);
  setCaptions(keys);
  if (notes()) {
    proceedNotes(*gstin, keys);
    return;  // the note merge's window stays open for "Export Excel"
  }
  runMerge(*gstin, keys);
  close();  // the run ends the window, once it has returned
}

void MergeWindow::setBusy(bool busy) {
  running_ = busy;
  for (QWidget* w : controls_) w->setEnabled(!busy);
}

void MergeWindow::showStep(const Visit& visit, const Section& section) {
  markMonth(visit.month);
  QPalette p = label5_->palette();
  p.setColor(QPalette::Window, visit.file ? QColor(128, 255, 128) : QColor(255, 128, 128));
  label5_->setPalette(p);
  label5_->setText(QString::fromStdString(visitLabel(section, visit)));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MergeWindow::afterStep(const Visit& visit, const Section& section, const MonthRead& read) {
  if (visit.file) {
    if (read.status == ReadStatus::Failed) message(msg::kReadFailed);
    if (read.status == ReadStatus::Empty) message(msg::kNoRows);
    if (read.rows > 0) {
      showSection(ws_, section);
      grid_->applyLayout(sectionGrid(section));
      grid_->showTable(kGridTable);
    }
  }
  if (visit.lastMonth()) {
    message(msg::kSectionDone);
    markMonth(-1);
  }
}

void MergeWindow::runMerge(const std::string& gstin, const std::vector<std::string>& keys) {
  setBusy(true);
  label5_->show();
  MergeRun run(ws_, layout_, MonthFiles(layout_.naming, trimmed(path_), gstin, picked_), keys);
  progress_->setRange(0, run.stepCount());
  progress_->show();
  while (!run.done()) {
    const Visit visit = run.current();
    const Section& section = run.currentSection();
    showStep(visit, section);
    const MonthRead read =
        run.step([] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    afterStep(visit, section, read);
    progress_->setValue(run.stepsDone());
  }
  const std::string written = writeCombined(gstin);
  progress_->hide();
  label5_->hide();
  setBusy(false);
  const DialogsOver over(services_.prompter(), this);
  services_.prompter().message(summaryText(run.summary(), keys) + written, mb::kInformation,
                               msg::kSummaryTitle);
}

std::string MergeWindow::writeCombined(const std::string& gstin) {
  try {
    progress_->setRange(0, 0);
    const auto saved =
        merge::genexcel(ws_, layout_, gstin, sessionOf(*year_), trimmed(path_),
                        services_.workingFolder(), [this](std::int64_t done, std::int64_t total) {
                          progress_->setRange(0, static_cast<int>(total));
                          progress_->setValue(static_cast<int>(done));
                          QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                        });
    if (!saved) return msg::kSummaryNotWritten;
    services_.opener().open(*saved);
    return msg::kSummaryWritten + *saved;
  } catch (const std::exception& e) {
    label5_->hide();
    message(msg::kWriteFailed, {}, e.what());
    return msg::kSummarySaveFailed;
  }
}

void MergeWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();  // a run cannot be cancelled
    return;
  }
  ws_.dropAll();
  QWidget::closeEvent(event);
}

}  // namespace hx::merge
