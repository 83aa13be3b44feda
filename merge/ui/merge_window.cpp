/*
 * Builds the controls shared by the merge windows and turns their events into actions, leaving the
 * year handling, grid layout and run itself to virtual methods of the derived window. The year in
 * effect lives in year_, and the month keys made from it become the button captions, which the
 * month view and Delete Data read back as table keys. Proceed checks the GSTIN, folder and year
 * before it calls run(). While running_ is set, the window refuses to close, and dialogs are shown
 * through the shared prompter, after which the window is raised again.
 */
#include "merge/ui/merge_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <exception>

#include "merge/gstin.h"
#include "merge/month_files.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "merge/ui/dialogs_over.h"
#include "merge/year_choice.h"

namespace hx::merge {
namespace {

// Object names in button order: entry i belongs to buttons_[i], whatever caption that button shows
// at the time.
constexpr const char* kMonthNames[] = {"jan1", "feb2", "mar3",  "apr4",  "may5",  "jun6",
                                       "jul7", "aug8", "sep09", "oct10", "nov11", "dec12"};

std::string trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

}  // namespace

MergeWindow::MergeWindow(const MergeLayout& layout, const WindowKind& kind, QWidget* myid,
                         shell::Services& services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      services_(services),
      kind_(kind),
      myid_(myid),
      filename_(kind.lastView) {
  // Closing deletes the object, so it must be created with new and not used after close.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromStdString(layout.window));
  setWindowIcon(QIcon(":/bmps/qor.png"));
  setWindowTitle(QString::fromStdString(layout.caption));
  // Has to come before the event filters are installed, since it creates the grid and fills
  // controls_.
  build();
  const auto screen = services.screen();
  if (screen.width > 0) resize(screen.width, screen.height);
  for (QWidget* w : controls_) w->installEventFilter(this);  // key preview: Esc anywhere
  grid_->installEventFilter(this);
}

// ---- Building the window -------------------------------------------------------------------

EntryBox* MergeWindow::addBox(EntryBox* box, int width) {
  // A width of 0 leaves the box free to stretch with the row, as the folder box does.
  if (width > 0) box->setFixedWidth(width);
  controls_.push_back(box);
  return box;
}

void MergeWindow::addButtonRow() {
  const std::vector<std::string> captions = initialCaptions();
  for (int i = 0; i < kMonths; ++i) {
    auto* b = new QPushButton(QString::fromStdString(captions[static_cast<std::size_t>(i)]), this);
    b->setObjectName(kMonthNames[i]);
    // The caption is read at the click, not captured here, because setCaptions changes it with the
    // year.
    connect(b, &QPushButton::clicked, this, [this, b] { showdata(b->text().toStdString()); });
    buttons_.push_back(b);
  }
  auto* combine = new QPushButton(msg::kCombine, this);
  combine->setObjectName("Combine");
  connect(combine, &QPushButton::clicked, this, [this] { showdata(msg::kCombine); });
  buttons_.push_back(combine);
  // Runs before Delete Data is added, so the kind's flag governs the twelve months and Combine
  // while Delete Data stays enabled. The months must remain first in buttons_, as monthButton(i)
  // indexes it directly.
  for (QPushButton* b : buttons_) b->setEnabled(kind_.monthButtons);
  auto* clear = new QPushButton(msg::kDeleteData, this);
  clear->setObjectName("Clear");
  connect(clear, &QPushButton::clicked, this, [this] { deldbf(); });
  buttons_.push_back(clear);
  // A run disables and enables again what the person may use.
  for (QPushButton* b : buttons_)
    if (b->isEnabled()) controls_.push_back(b);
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

  gstno_ = addBox(new EntryBox("gstno", true, this), 160);
  gstno_->setToolTip(msg::kGstnoTip);
  // The cast holds because addBox returns the very pointer it was given.
  txtyear_ = static_cast<YearBox*>(addBox(new YearBox("txtyear", true, this), 110));
  path_ = addBox(new EntryBox("path", false, this), 0);
  // textEdited fires for the person's typing only; with textChanged, the setText calls in takeYear
  // and leaveYear would come back here as edits.
  connect(txtyear_, &QLineEdit::textEdited, this, [this](const QString& t) { yearEdited(t); });
  txtyear_->onLookUpKey([this](int key) { return yearKey(key); });
  connect(txtyear_, &YearBox::left, this, [this] { leaveYear(); });
  auto* choose = new QPushButton(msg::kChoosePath, this);
  choose->setObjectName("Command2");
  connect(choose, &QPushButton::clicked, this, [this] { choosePath(); });
  auto* proceedButton = new QPushButton(msg::kProceed, this);
  proceedButton->setObjectName("Command3");
  connect(proceedButton, &QPushButton::clicked, this, [this] { proceed(); });
  auto* exportButton = new QPushButton(msg::kExportExcel, this);
  exportButton->setObjectName("Command4");
  connect(exportButton, &QPushButton::clicked, this, [this] { exportExcel(); });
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
  notice_ = new QLabel(this);
  notice_->setObjectName("notice");
  notice_->setStyleSheet("QLabel { color: #c00000; }");
  notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notice_->hide();
  layout->addWidget(notice_);
  // A new action: the last cause has been read.
  for (QPushButton* b : findChildren<QPushButton*>())
    connect(b, &QPushButton::pressed, notice_, &QLabel::hide);
}

void MergeWindow::grdview() {
  grid_->applyLayout(gridLayout());
  grid_->showTable(kGridTable);
}

// ---- Keys, mouse and dialogs -----------------------------------------------------------------

void MergeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    sureToExit();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Esc asks before the window closes; a run cannot be left.
void MergeWindow::sureToExit() {
  // running_ is tested first, so during a run Esc does not even bring up the question.
  if (!running_ && isVisible() && message(msg::kSureToExit) == ui::mb::kAnswerYes) close();
}

bool MergeWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Consumed here, so the focused control does not act on Esc as well and the question is asked
  // once.
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    sureToExit();
    return true;
  }
  if (type == QEvent::Enter || type == QEvent::Leave) {
    const char* hint = watched == gstno_     ? msg::kHintGstno
                       : watched == path_    ? kind_.pathHint
                       : watched == txtyear_ ? msg::kHintYear
                                             : nullptr;
    if (hint) label1_->setText(type == QEvent::Enter ? hint : "");
  }
  if (watched == gstno_ && type == QEvent::MouseButtonDblClick) {
    pickWorkbook();
    return true;
  }
  if (watched == path_ && type == QEvent::MouseButtonDblClick) {
    // choosePath returns at once for a filled box in this kind, so the box must be blank before
    // the call.
    if (kind_.folderOnlyIntoBlank) path_->clear();  // picks anew
    choosePath();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// A dialog over the main window leaves that in front.
void MergeWindow::backInFront() {
  raise();
  activateWindow();
}

int MergeWindow::message(const msg::Box& box, const std::string& tail, const std::string& detail) {
  // Lives to the end of the function, so the prompter gets its former parent back on every way
  // out, an exception included.
  const DialogsOver over(services_.prompter(), this);
  if (box.timeoutMs > 0 && !detail.empty()) {  // the box closes by itself; its cause stays
    notice_->setText(QString::fromStdString(detail));
    notice_->setToolTip(notice_->text());
    notice_->show();
  }
  const int answer =
      services_.prompter().message(box.text + tail, box.code, box.title, box.timeoutMs, detail);
  backInFront();
  return answer;
}

void MergeWindow::pickWorkbook() {
  std::optional<std::string> file;
  {
    // The inner block ends the guard before backInFront, so the prompter has its former parent
    // again when this window is raised.
    const DialogsOver over(services_.prompter(), this);
    file = services_.prompter().openFile({});
  }
  backInFront();
  // No file chosen is passed on as an empty name, and the result still replaces picked_ and the
  // GSTIN. The qualifier is needed because the member of the same name hides the free function.
  const Pick pick = merge::pickWorkbook(layout_.naming, file.value_or(""));
  picked_ = pick.fullName;
  gstno_->setText(QString::fromStdString(pick.gstin));
  if (kind_.pickFillsFolder) path_->setText(QString::fromStdString(pick.folder));
}

void MergeWindow::choosePath() {
  if (kind_.folderOnlyIntoBlank && !trimmed(path_).empty()) return;
  std::optional<std::string> chosen;
  {
    const DialogsOver over(services_.prompter(), this);
    chosen = services_.prompter().folder();
  }
  backInFront();
  // Leaving the dialog without a folder blanks the box.
  path_->setText(QString::fromStdString(chosen.value_or("")));
}

std::string MergeWindow::folder() const { return trimmed(path_); }

// ---- Year and month keys ---------------------------------------------------------------------

void MergeWindow::takeYear(const shell::YearRow& year) {
  year_ = year;
  txtyear_->setText(QString::fromStdString(sessionOf(year)));
  setWindowTitle(QString(msg::kCaptionYear) + QString::fromStdString(year.session));
}

// The box then shows the year in effect; the month keys follow it once a GSTIN is there.
void MergeWindow::leaveYear() {
  // Must precede the setText below, which overwrites what was typed. Text that names no year is
  // thus replaced by the year still in effect, or by nothing if there is none.
  takeTypedYear();
  txtyear_->setText(year_ ? QString::fromStdString(sessionOf(*year_)) : QString());
  if (trimmed(gstno_).empty()) {
    message(msg::kGstnoError);
    gstno_->setFocus();
    return;
  }
  if (year_) setCaptions(monthKeys(year_->dt));
}

std::vector<std::string> MergeWindow::captions() const {
  std::vector<std::string> c;
  for (int i = 0; i < kMonths; ++i) c.push_back(monthButton(i)->text().toStdString());
  return c;
}

void MergeWindow::setCaptions(const std::vector<std::string>& captions) {
  // Needs at least twelve captions; at() throws on a shorter list, after the earlier buttons have
  // been changed.
  for (int i = 0; i < kMonths; ++i)
    monthButton(i)->setText(QString::fromStdString(captions.at(static_cast<std::size_t>(i))));
}

// Only the captions that change are restyled: each restyle repaints the whole window.
void MergeWindow::markMonth(int month) {
  for (int i = 0; i < kMonths; ++i) {
    // Month -1 matches no button, so all twelve turn black.
    const QString style = i == month ? "color: rgb(255,0,0);" : "color: rgb(0,0,0);";
    if (monthButton(i)->styleSheet() != style) monthButton(i)->setStyleSheet(style);
  }
}

// ---- Month view and Delete Data --------------------------------------------------------------

std::optional<std::string> MergeWindow::checkedGstin(bool forPath) {
  const std::string gstin = trimmed(gstno_);
  // The folder counts only for Proceed; the month view and Delete Data work in the program's
  // working folder and pass false. A blank folder gives the same message as a bad GSTIN.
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
  // Kept even when the table was missing, empty or unreadable, but not when the GSTIN was refused
  // above.
  filename_ = key;
}

void MergeWindow::deldbf() {
  // The window's own tables go and the grid is redrawn before the GSTIN is checked, so this
  // happens even if no stored file is then deleted.
  ws_.dropAll();
  grdview();
  const auto gstin = checkedGstin(false);
  if (!gstin) return;
  // The captions decide which months are deleted, so these are the months the buttons show now.
  std::vector<std::string> keys = captions();
  if (kind_.deletesCombine) keys.push_back(msg::kCombine);
  for (const std::string& key : keys) {
    const std::string name = monthTableName(*gstin, key);
    try {
      if (deleteMonthTable(services_.workingFolder(), *gstin, key)) {
        message(msg::kFileDeleted, name);
      } else {
        message(kind_.deleteMissing, name + msg::kNotFoundTail);
      }
    } catch (const std::exception& e) {
      // A failure ends the loop: months already deleted stay deleted and later ones are not tried.
      // A table that is merely absent is reported and the loop goes on.
      message(msg::kDeleteFailed, {}, e.what());
      return;
    }
  }
}

// ---- Proceed ---------------------------------------------------------------------------------

void MergeWindow::proceed() {
  const auto gstin = checkedGstin(true);
  if (!gstin) return;
  if (!year_) {
    message(msg::kNoYear);
    txtyear_->setFocus();
    return;
  }
  // The keys come from the year, not from the captions, which may still be those of the opening or
  // of another year; the buttons are then brought into line before the run.
  const std::vector<std::string> keys = monthKeys(year_->dt);
  setCaptions(keys);
  try {
    run(*gstin, keys);
  } catch (const std::exception& e) {
    // A failure the run does not handle itself: the window is usable again and says why.
    progress_->hide();
    label5_->hide();
    markMonth(-1);
    // Comes before the message, so the controls work and the window can be closed again once the
    // box is answered.
    setBusy(false);
    message(msg::kRunFailed, {}, e.what());
  }
}

void MergeWindow::setBusy(bool busy) {
  running_ = busy;
  for (QWidget* w : controls_) w->setEnabled(!busy);
}

void MergeWindow::showProgress(std::int64_t done, std::int64_t total) {
  // A total of 0 makes the range 0 to 0, which Qt shows as a moving busy bar instead of a share
  // done.
  progress_->setRange(0, static_cast<int>(total));
  progress_->setValue(static_cast<int>(done));
  // The run holds the event loop, so painting has to be let through here. Clicks and keys are held
  // back until later, so they cannot start a second action in the middle of the run.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MergeWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();  // a run cannot be cancelled
    return;
  }
  // Reached only when no run is using the tables.
  ws_.dropAll();
  QWidget::closeEvent(event);
}

}  // namespace hx::merge
