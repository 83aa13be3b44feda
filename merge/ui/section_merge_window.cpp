#include "merge/ui/section_merge_window.h"

#include <QApplication>

#include "merge/combined_workbook.h"
#include "merge/month_files.h"
#include "merge/month_grid.h"
#include "merge/month_view.h"
#include "merge/ui/dialogs_over.h"
#include "merge/year_choice.h"

namespace hx::merge {
namespace {

constexpr WindowKind kSections{.pathHint = msg::kHintPath,
                               .lastView = msg::kCombine,
                               .pickFillsFolder = true,
                               .folderOnlyIntoBlank = false,
                               .monthButtons = true,
                               .deleteMissing = msg::kFileNotFound,
                               .deletesCombine = true};

// A run repaints at most this often: a repaint of the window costs more than most of its steps.
constexpr qint64 kPaintEveryMs = 100;

}  // namespace

SectionMergeWindow::SectionMergeWindow(const MergeLayout& layout, QWidget* myid,
                                       shell::Services& services, QWidget* parent)
    : MergeWindow(layout, kSections, myid, services, parent) {
  if (layout.naming == MonthNaming::LaterGstr2a) picked_ = msg::kCombine;
  grdview();
}

ui::GridLayout SectionMergeWindow::gridLayout() const {
  return merge::grdview(layout_.naming == MonthNaming::Gstr2b);
}

// ---- Year box --------------------------------------------------------------------------------

// Completes the typed start to the first year it begins, the rest selected for further typing.
void SectionMergeWindow::yearEdited(const QString& typed) {
  if (!txtyear_->lkProcess()) return;
  const auto year = completeYear(services_.tables().years(), typed.toStdString());
  if (!year) return;
  const QString session = QString::fromStdString(sessionOf(*year));
  const int cursor = static_cast<int>(typed.trimmed().size());
  txtyear_->setText(session);
  txtyear_->setSelection(static_cast<int>(session.size()),
                         cursor - static_cast<int>(session.size()));
}

bool SectionMergeWindow::yearKey(int key) {
  yearlist();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  focusNextChild();  // Enter leaves the box, which derives the month keys
  return true;
}

void SectionMergeWindow::yearlist() {
  if (const auto year = resolveYear(services_.tables().years(), txtyear_->text().toStdString()))
    takeYear(*year);
}

// The typed text names the year when it resolves; otherwise the last year chosen stays.
void SectionMergeWindow::takeTypedYear() { yearlist(); }

// ---- The run ---------------------------------------------------------------------------------

void SectionMergeWindow::run(const std::string& gstin, const std::vector<std::string>& keys) {
  setBusy(true);
  label5_->show();
  MergeRun run(ws_, layout_, MonthFiles(layout_.naming, folder(), gstin, picked_), keys);
  progress_->setRange(0, run.stepCount());
  progress_->show();
  painted_.invalidate();
  const auto keepPainted = [&] { paintProgress(run.stepsDone(), run.stepCount()); };
  while (!run.done()) {
    const Visit visit = run.current();
    const Section& section = run.currentSection();
    showStep(visit, section);
    keepPainted();
    const MonthRead read = run.step(keepPainted);
    afterStep(visit, section, read);
  }
  progress_->setValue(run.stepsDone());
  const std::string written = writeCombined(gstin);
  progress_->hide();
  label5_->hide();
  setBusy(false);
  {
    const DialogsOver over(services_.prompter(), this);
    services_.prompter().message(summaryText(run.summary(), keys) + written, ui::mb::kInformation,
                                 msg::kSummaryTitle);
  }
  close();  // the run ends the window, once it has returned
}

void SectionMergeWindow::showStep(const Visit& visit, const Section& section) {
  markMonth(visit.month);
  QPalette p = label5_->palette();
  p.setColor(QPalette::Window, visit.file ? QColor(128, 255, 128) : QColor(255, 128, 128));
  label5_->setPalette(p);
  label5_->setText(QString::fromStdString(visitLabel(section, visit)));
}

void SectionMergeWindow::paintProgress(std::int64_t done, std::int64_t total) {
  if (painted_.isValid() && painted_.elapsed() < kPaintEveryMs) return;
  progress_->setRange(0, static_cast<int>(total));
  progress_->setValue(static_cast<int>(done));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  painted_.start();
}

void SectionMergeWindow::afterStep(const Visit& visit, const Section& section,
                                   const MonthRead& read) {
  if (visit.file) {
    if (read.status == ReadStatus::Failed) message(msg::kReadFailed, {}, read.error);
    if (read.status == ReadStatus::Empty) message(msg::kNoRows);
    if (read.rows > 0) showMonthRows(visit, section);
  }
  if (visit.lastMonth()) {
    message(msg::kSectionDone);
    markMonth(-1);
  }
}

// The grid holds the section being read: a new section starts it afresh, each month adds its rows.
void SectionMergeWindow::showMonthRows(const Visit& visit, const Section& section) {
  if (gridSection_ != visit.section) {
    startSectionGrid(ws_, section);
    gridLast_ = addMonthToGrid(ws_, section, 0);
    // A section of the layout shown keeps the grid's widths; only its rows are new.
    const ui::GridLayout layout = sectionGrid(section);
    if (!(grid_->gridModel().gridLayout() == layout)) grid_->applyLayout(layout);
    grid_->showTable(kGridTable);
    gridSection_ = visit.section;
    return;
  }
  gridLast_ = addMonthToGrid(ws_, section, gridLast_);
  grid_->showAddedRows();
}

std::string SectionMergeWindow::writeCombined(const std::string& gstin) {
  try {
    painted_.invalidate();
    paintProgress(0, 0);  // busy until the first sheet is written
    const auto saved = merge::genexcel(
        ws_, layout_, gstin, sessionOf(*year_), folder(), services_.workingFolder(),
        [this](std::int64_t done, std::int64_t total) { paintProgress(done, total); });
    if (!saved) return msg::kSummaryNotWritten;
    services_.opener().open(*saved);
    return msg::kSummaryWritten + *saved;
  } catch (const std::exception& e) {
    label5_->hide();
    message(msg::kWriteFailed, {}, e.what());
    return msg::kSummarySaveFailed;
  }
}

}  // namespace hx::merge
