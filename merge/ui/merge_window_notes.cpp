// The credit/debit-note merge's side of the merge window: the year search list, the run that
// stores one Month table per month and joins them into CRDR, "Export Excel" and "Delete Data".
#include <QAbstractItemView>
#include <QApplication>
#include <QStringListModel>

#include "merge/crdr_workbook.h"
#include "merge/month_files.h"
#include "merge/month_grid.h"
#include "merge/month_keys.h"
#include "merge/month_view.h"
#include "merge/note_merge.h"
#include "merge/ui/dialogs_over.h"
#include "merge/ui/merge_window.h"
#include "merge/year_choice.h"

namespace hx::merge {
namespace {

std::string trimmedText(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

// Lets paint and timer events through while clicks and keys wait, so a button pressed during a
// long loop cannot start a second action in the middle of it.
void keepPainted() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

void MergeWindow::setupNotes() {
  filename_ = msg::kNoteFileName;
  // The buttons are both disabled and dropped from controls_; left in that list, they would be
  // enabled again when a run ends.
  for (int i = 0; i < kMonths + 1; ++i) buttons_.at(static_cast<std::size_t>(i))->setEnabled(false);
  // Only "Delete Data" and the boxes and buttons below stay for a run to disable and enable.
  std::erase_if(controls_, [this](QWidget* w) {
    for (int i = 0; i < kMonths + 1; ++i)
      if (w == buttons_.at(static_cast<std::size_t>(i))) return true;
    return false;
  });
  search_ = new QCompleter(new QStringListModel(this), this);
  // searchYears does the narrowing, so the completer must list every entry it is given; filtering
  // again by its own prefix could hide rows that the search found.
  search_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // Attached with setWidget, not the box's setCompleter, so the completer neither opens by itself
  // nor writes into the text; serchyear calls complete() and takeYear sets the text.
  search_->setWidget(txtyear_);
  search_->popup()->setObjectName("BILL");
  search_->popup()->setWindowTitle(" Search ITEM ");
  search_->popup()->setFont(QFont("Courier", 14, QFont::Bold));
  search_->popup()->setMinimumWidth(260);  // the sessions whole
  connect(search_, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& session) {
            for (const shell::YearRow& y : s2_)
              if (QString::fromStdString(sessionOf(y)) == session) takeYear(y);
          });
}

// ---- Year box ---------------------------------------------------------------------------------

void MergeWindow::serchyear(const QString& typed) {
  // The popup's rows are built from s2_ in the same order, so a row number can index s2_ later.
  // searched_ tells a search that found nothing from no search at all, as s2_ is empty in both
  // cases.
  s2_ = searchYears(services_.tables().years(), typed.toStdString());
  searched_ = true;
  if (s2_.empty()) {
    search_->popup()->hide();
    return;
  }
  QStringList sessions;
  for (const shell::YearRow& y : s2_) sessions << QString::fromStdString(sessionOf(y)).left(30);
  static_cast<QStringListModel*>(search_->model())->setStringList(sessions);
  search_->complete();
}

void MergeWindow::takeYear(const shell::YearRow& year) {
  year_ = year;
  txtyear_->setText(QString::fromStdString(sessionOf(year)));
  setWindowTitle(QString(msg::kCaptionYear) + QString::fromStdString(year.session));
}

// An exact session in the box wins over the list. Failing that, a search with no hits gives the
// message, and one with hits takes the highlighted row: with the second of three entries current,
// row 1 gives s2_.at(1), and with none current index 0 is used. Before the first search, text that
// names no year changes nothing.
void MergeWindow::noteYearlist() {
  if (const auto exact = exactYear(services_.tables().years(), trimmedText(txtyear_))) {
    takeYear(*exact);
  } else if (searched_ && s2_.empty()) {
    message(msg::kYearNoMatch);
    gstno_->setFocus();
  } else if (searched_) {
    // The entry the list stands on, else its first.
    const QModelIndex at = search_->popup()->currentIndex();
    takeYear(s2_.at(at.isValid() ? static_cast<std::size_t>(at.row()) : 0));
  }
  search_->popup()->hide();
}

// ---- Proceed ----------------------------------------------------------------------------------

void MergeWindow::proceedNotes(const std::string& gstin, const std::vector<std::string>& keys) {
  // Works in two passes: each month is read into its own table first, then the tables are joined.
  // A month that cannot be read does not stop the run, since an older table may stand in for it.
  // keys needs kMonths entries, as at() throws on a shorter list.
  setBusy(true);
  label5_->show();
  progress_->setRange(0, kMonths);
  progress_->show();
  for (int m = 0; m < kMonths; ++m) {
    readNoteMonth(gstin, keys.at(static_cast<std::size_t>(m)));
    progress_->setValue(m + 1);
    keepPainted();
  }
  message(msg::kSectionDone);
  joinNotes(gstin, keys);
  progress_->hide();
  label5_->hide();
  setBusy(false);
}

void MergeWindow::readNoteMonth(const std::string& gstin, const std::string& key) {
  const MonthFiles files(layout_.naming, trimmedText(path_), gstin, picked_);
  const MonthFile located = files.locate(key);
  const auto& workbook = located.read;
  if (workbook && !located.left.empty()) message(msg::kPresentTwice, readAndLeft(located));
  if (!workbook) {
    message(msg::kWorkbookNotFound, files.fileName(key) + msg::kNotFoundTail);
    sayOlderTable(gstin, key);
    return;
  }
  const NoteMonth read =
      gstr2a_crdr(ws_, layout_, *workbook, services_.workingFolder(), gstin, key);
  // Only a stored month returns from the switch; an empty or failed one breaks out to
  // sayOlderTable, as a missing workbook does above.
  switch (read.status) {
    case ReadStatus::Read:
      grid_->applyLayout(noteMergeGrid());
      grid_->showTable(kGridTable);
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

void MergeWindow::sayOlderTable(const std::string& gstin, const std::string& key) {
  if (hasMonthTable(services_.workingFolder(), gstin, key))
    message(msg::kOlderTableKept, monthTableName(gstin, key) + msg::kOlderTableTail);
}

void MergeWindow::joinNotes(const std::string& gstin, const std::vector<std::string>& keys) {
  JoinResult joined;
  try {
    // When combine throws, the grid is left as it was and no message per month is given.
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

// ---- Export Excel and Delete Data -------------------------------------------------------------

void MergeWindow::genexcel() {
  const std::string gstin = trimmedText(gstno_);
  const std::string year = trimmedText(txtyear_);
  if (gstin.empty() || year.empty()) return;
  if (!ws_.tableExists(kGridTable) || ws_.rowCount(kGridTable) == 0) {
    message(msg::kNothingToExport);
    return;
  }
  std::optional<std::string> file;
  {
    // The braces end the DialogsOver before backInFront runs; keep the window calls below outside
    // them.
    const DialogsOver over(services_.prompter(), this);
    file = services_.prompter().saveFile(msg::kSaveAsPrompt, noteWorkbookName(gstin, year), "xlsx");
  }
  backInFront();
  if (!file) return;
  label5_->show();
  // An empty range makes the bar show a busy state until the first callback brings the total.
  progress_->setRange(0, 0);
  progress_->show();
  keepPainted();
  try {
    const auto saved =
        writeNoteWorkbook(ws_, kGridTable, *file, [this](std::int64_t done, std::int64_t total) {
          progress_->setRange(0, static_cast<int>(total));
          progress_->setValue(static_cast<int>(done));
          keepPainted();
        });
    progress_->hide();
    label5_->hide();
    // An empty result is no error: the window just goes back to rest with nothing opened.
    if (saved) services_.opener().open(*saved);
  } catch (const std::exception& e) {
    progress_->hide();
    label5_->hide();
    message(msg::kWriteFailed, {}, e.what());
  }
}

// A month without a table is reported and the loop goes on, but the first failed deletion ends it;
// months deleted before that stay deleted.
void MergeWindow::noteDeldbf(const std::string& gstin) {
  for (const std::string& key : captions()) {
    const std::string name = monthTableName(gstin, key);
    try {
      if (deleteMonthTable(services_.workingFolder(), gstin, key)) {
        message(msg::kFileDeleted, name);
      } else {
        message(msg::kNoteDeleteMissing, name + msg::kNotFoundTail);
      }
    } catch (const std::exception& e) {
      message(msg::kDeleteFailed, {}, e.what());
      return;
    }
  }
}

}  // namespace hx::merge
