/*
 * Stores one note table per month, joins them into the grid's table and exports that table on
 * request. A run first locates all workbooks and queues the ones found, then takes them from the
 * queue one by one, so queueing and taking must keep the same order. For the year, the search hits
 * stay in s2_, row for row with the popup list, and a year is chosen from there or by an exact
 * match on the typed text. Export works on the rows the grid table holds and starts no new run.
 */
#include "merge/ui/note_merge_window.h"

#include <QApplication>

#include "merge/crdr_workbook.h"
#include "merge/month_files.h"
#include "merge/month_grid.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "merge/note_merge.h"
#include "merge/note_month_reads.h"
#include "merge/ui/dialogs_over.h"
#include "merge/year_choice.h"

namespace hx::merge {
namespace {

constexpr WindowKind kNotes{.pathHint = msg::kHintChoosePath,
                            .lastView = msg::kNoteFileName,
                            .pickFillsFolder = false,
                            .folderOnlyIntoBlank = true,
                            .monthButtons = false,
                            .deleteMissing = msg::kNoteDeleteMissing,
                            .deletesCombine = false};

std::string trimmedText(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

void keepPainted() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Each month's workbook, those found queued to be made ready ahead of their turn.
std::vector<MonthFile> queueMonths(const MonthFiles& files, const std::vector<std::string>& keys,
                                   NoteMonthReads& months) {
  std::vector<MonthFile> located;
  // located gets an entry for each key, found or not, so its index matches the month; the queue
  // gets only the found ones. With one workbook missing of twelve, located has 12 entries and the
  // queue 11.
  for (const std::string& key : keys) {
    located.push_back(files.locate(key));
    if (located.back().read) months.add(key, *located.back().read);
  }
  return located;
}

}  // namespace

NoteMergeWindow::NoteMergeWindow(const MergeLayout& layout, QWidget* myid,
                                 shell::Services& services, QWidget* parent)
    : MergeWindow(layout, kNotes, myid, services, parent),
      search_(new QCompleter(this)),
      sessions_(new QStringListModel(this)),
      list_(new SearchList) {
  search_->setModel(sessions_);
  // setPopup hands list_ to the completer, which owns it from here; that is why it is created
  // without a parent.
  search_->setPopup(list_);
  search_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  search_->setWidget(txtyear_);
  connect(search_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& entry) {
            // Goes by row, not by text, as the list shows sessions cut to 30 characters; the check
            // keeps a row beyond the current hits from reading past s2_.
            if (entry.isValid() && static_cast<std::size_t>(entry.row()) < s2_.size())
              takeYear(s2_[static_cast<std::size_t>(entry.row())]);
          });
  grdview();
}

ui::GridLayout NoteMergeWindow::gridLayout() const { return noteMergeGrid(); }

// ---- Year box ---------------------------------------------------------------------------------

void NoteMergeWindow::serchyear(const QString& typed) {
  s2_ = searchYears(services_.tables().years(), typed.toStdString());
  searched_ = true;
  if (s2_.empty()) {
    list_->hide();
    return;
  }
  QStringList sessions;
  for (const shell::YearRow& y : s2_) sessions << QString::fromStdString(sessionOf(y)).left(30);
  sessions_->setStringList(sessions);
  showList();
}

// Shown without an entry chosen: Enter then takes nothing the person did not pick.
void NoteMergeWindow::showList() {
  // Sized before it is shown: three hits ask for 3 rows, and more hits than maxVisibleItems ask
  // for that many, the rest being scrolled to.
  list_->fitRows(std::min(static_cast<int>(s2_.size()), search_->maxVisibleItems()));
  search_->complete();
  // Cleared after complete(), so that nothing it may have made current counts as a pick in
  // pickedEntry.
  list_->setCurrentIndex({});
  list_->clearSelection();
}

std::optional<shell::YearRow> NoteMergeWindow::pickedEntry() const {
  const QModelIndex at = list_->currentIndex();
  // A hidden list can still hold a current index from before, so only an open one counts as a
  // choice.
  if (!list_->isVisible() || !at.isValid() || static_cast<std::size_t>(at.row()) >= s2_.size())
    return std::nullopt;
  return s2_[static_cast<std::size_t>(at.row())];
}

void NoteMergeWindow::yearlist() { lookUpYear(); }

bool NoteMergeWindow::lookUpYear() {
  // The picked entry goes before the typed text, so moving to a row and pressing Enter takes that
  // row even when the text names another year.
  auto year = pickedEntry();
  if (!year) year = exactYear(services_.tables().years(), trimmedText(txtyear_));
  if (year) {
    takeYear(*year);
    list_->hide();
    return true;
  }
  if (!searched_) return false;
  if (s2_.empty()) {
    message(msg::kYearNoMatch);
    gstno_->setFocus();
  } else {
    showList();  // the list waits for the person's choice
  }
  return false;
}

// Enter takes the picked or named year and leaves the box; while the list is open the arrows
// move in it (Down) or in the text (Left, Right).
bool NoteMergeWindow::yearKey(int key) {
  if (list_->isVisible() && !isEnter(key)) return false;
  const bool taken = lookUpYear();
  // A key other than Enter gets here only if the list was closed. It counts as handled when
  // lookUpYear has just opened the list; if a year was taken or nothing was found, the result is
  // false.
  if (!isEnter(key)) return list_->isVisible();
  // Without a year, Enter is still used up but does not move on to the next field.
  if (taken) focusNextChild();
  return true;
}

void NoteMergeWindow::takeTypedYear() {
  if (const auto exact = exactYear(services_.tables().years(), trimmedText(txtyear_)))
    takeYear(*exact);  // leaving quietly: the search list's message waits for Enter
}

// ---- Proceed ----------------------------------------------------------------------------------

void NoteMergeWindow::run(const std::string& gstin, const std::vector<std::string>& keys) {
  setBusy(true);
  label5_->show();
  progress_->setRange(0, kMonths);
  progress_->show();
  const MonthFiles files(layout_.naming, folder(), gstin, picked_);
  NoteMonthReads months(layout_, services_.workingFolder(), gstin);
  const std::vector<MonthFile> located = queueMonths(files, keys, months);
  for (int m = 0; m < kMonths; ++m) {
    readNoteMonth(files, gstin, keys.at(static_cast<std::size_t>(m)),
                  located[static_cast<std::size_t>(m)], months);
    progress_->setValue(m + 1);
    keepPainted();
  }
  message(msg::kSectionDone);
  joinNotes(gstin, keys);
  progress_->hide();
  label5_->hide();
  setBusy(false);  // the window stays open for "Export Excel"
}

void NoteMergeWindow::readNoteMonth(const MonthFiles& files, const std::string& gstin,
                                    const std::string& key, const MonthFile& located,
                                    NoteMonthReads& months) {
  const auto& workbook = located.read;
  if (workbook && !located.left.empty()) message(msg::kPresentTwice, readAndLeft(located));
  if (!workbook) {
    message(msg::kWorkbookNotFound, files.fileName(key) + msg::kNotFoundTail);
    sayOlderTable(gstin, key);
    return;
  }
  // take is called once for each month that queueMonths added, in the same order; the return above
  // skips just the months that were never queued. A call for a missing month would put the queue
  // and the keys out of step.
  const NoteMonth read = storeNoteMonth(ws_, layout_, months.take(keepPainted));
  switch (read.status) {
    case ReadStatus::Read:
      grdview();
      message(msg::kMonthStored, key);
      if (read.blankKey > 0 || read.unrecognised > 0)
        message(msg::kLinesLeftOut, msg::linesLeftOutTail(key, read.blankKey, read.unrecognised));
      return;
    case ReadStatus::Empty:
      message(msg::kNoRows);
      break;
    case ReadStatus::Failed:
      message(msg::kMonthReadFailed, {}, read.error);
      break;
  }
  sayOlderTable(gstin, key);
}

void NoteMergeWindow::sayOlderTable(const std::string& gstin, const std::string& key) {
  if (hasMonthTable(services_.workingFolder(), gstin, key))
    message(msg::kOlderTableKept, monthTableName(gstin, key) + msg::kOlderTableTail);
}

void NoteMergeWindow::joinNotes(const std::string& gstin, const std::vector<std::string>& keys) {
  JoinResult joined;
  try {
    // The join is given all the keys whatever this run stored, so months kept from an earlier run
    // can take part too.
    joined = combine(ws_, services_.workingFolder(), gstin, keys);
  } catch (const std::exception& e) {
    message(msg::kReadFailed, {}, e.what());
    return;
  }
  grdview();  // the joined rows, while the messages below say which months they came from
  for (int m = 0; m < kMonths; ++m) {
    const std::string name = monthTableName(gstin, keys.at(static_cast<std::size_t>(m)));
    if (!joined.found.at(static_cast<std::size_t>(m))) {
      message(msg::kJoinMissing, name + msg::kNotFoundTail);
      continue;
    }
    message(msg::kJoinFound, name);
    if (m == kMonths - 1) message(msg::kJoinComplete);
  }
}

// ---- Export Excel -----------------------------------------------------------------------------

void NoteMergeWindow::genexcel() {
  const std::string gstin = trimmedText(gstno_);
  const std::string year = trimmedText(txtyear_);
  if (gstin.empty() || year.empty()) return;
  if (!ws_.tableExists(kGridTable) || ws_.rowCount(kGridTable) == 0) {
    message(msg::kNothingToExport);
    return;
  }
  std::optional<std::string> file;
  {
    // over must be gone before backInFront is called, hence the inner block.
    const DialogsOver over(services_.prompter(), this);
    file = services_.prompter().saveFile(msg::kSaveAsPrompt, noteWorkbookName(gstin, year), "xlsx");
  }
  backInFront();
  if (!file) return;
  label5_->show();
  progress_->setRange(0, 0);
  progress_->show();
  keepPainted();
  try {
    const auto saved = writeNoteWorkbook(
        ws_, kGridTable, *file,
        [this](std::int64_t done, std::int64_t total) { showProgress(done, total); });
    progress_->hide();
    label5_->hide();
    if (saved) services_.opener().open(*saved);
  } catch (const std::exception& e) {
    // The try also covers opening the saved file, so this may run after the lines above have
    // hidden both; hiding them twice changes nothing.
    progress_->hide();
    label5_->hide();
    message(msg::kWriteFailed, {}, e.what());
  }
}

}  // namespace hx::merge
