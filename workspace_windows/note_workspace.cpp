/*
 * Runs the note reconciliation window on top of WorkspaceFrame, filling its three pages and
 * passing clicks on to the readers, the matching, the searches and the export. One working set
 * links the steps: portal rows are shown from kATemp1, books rows from kATemp2 and the result from
 * kRecon3. A books load also sets the layout code, which decides whether the matching and the
 * books search run at all. After a step changes the tables, the grids concerned are shown or
 * refreshed again.
 */
#include "workspace_windows/note_workspace.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workbooks/export_flow.h"
#include "workbooks/note_workbook.h"
#include "workspace/books_shapes.h"
#include "workspace/messages.h"
#include "workspace/note_change_data.h"
#include "workspace/note_grid_layouts.h"
#include "workspace/note_matching.h"
#include "workspace/note_search.h"
#include "workspace/note_tables.h"
#include "workspace_windows/change_data_dialog.h"

namespace hx::workspace {
namespace {

QLabel* importLabel(QWidget* page) {
  auto* label = new QLabel(msg::note::kImportExcel, page);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

NoteWorkspace::NoteWorkspace(import::Variant variant, QWidget* myid, ui::Prompter& prompter,
                             ui::Opener& opener, QWidget* parent, PageOneReaders readers)
    : WorkspaceFrame(variant, myid, prompter, opener, parent, kNoteResultStyles,
                     std::move(readers)) {
  // Called here and not in the base constructor, because it reaches this class's overrides of the
  // page builders and grid layouts.
  assemble({msg::note::texts(variant).windowCaption, msg::note::kPortalTab, msg::note::kBooksTab,
            msg::note::texts(variant).page3Tab});
}

// ---- Pages -----------------------------------------------------------------------------------

QWidget* NoteWorkspace::buildPortalPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(addGrid(page, "Grid1", 0), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(importLabel(page));
  addPortalButtons(page, buttons, [this] { gstr_2a_crdr(); });
  layout->addLayout(buttons);
  return page;
}

QWidget* NoteWorkspace::buildBooksPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(addGrid(page, "Grid2", 1), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(importLabel(page));
  buttons->addWidget(addButton(page, msg::kTallyFormat, "tallycrdr", [this] { tallycrdr(); }));
  buttons->addSpacing(20);
  addBooksSearch(page, buttons, msg::kSearch);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Creates the box that setLayoutCode writes to without a null check, so it must exist before the
  // first books load. It starts as a blank, meaning no books are loaded.
  addLayoutCode(page);
  return page;
}

QWidget* NoteWorkspace::buildResultPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = addResultControls(page, layout, msg::note::kSpecificParty);
  addRoundOff(page, row);
  row->addStretch();
  layout->addLayout(row);
  label5_ = addWaitLabel(page, layout, "Label5");
  return page;
}

// ---- Loaders, matching, grids ----------------------------------------------------------------

void NoteWorkspace::gstr_2a_crdr() {
  readers::ReaderPipeline loader(workingSet(), readers::gstr_2a_crdr(), variant(),
                                 progress(Work::Load));
  loader.run(prompter(), [this](const PageTotals&) { showPortalLoad(); });
  // showPortalLoad already hides the strip; this second call covers a run that returns without
  // reaching the callback.
  endProgress();
}

void NoteWorkspace::readPortalExport(const PageOneReader& reader) {
  reader.run(workingSet(), prompter(), variant(), progress(Work::Load),
             [this](const PageTotals&) { showPortalLoad(); });
  endProgress();
}

void NoteWorkspace::showPortalLoad() {
  endProgress();
  grdview();
  grdtally();
  portalGrid()->showTable(kATemp1);
}

void NoteWorkspace::tallycrdr() {
  readers::ReaderPipeline loader(workingSet(), readers::tallycrdr(), variant(),
                                 progress(Work::Load));
  // The layout code changes only inside this callback, so a run that never calls it leaves the
  // former code in force.
  loader.run(prompter(), [this](const PageTotals&) {
    endProgress();
    setLayoutCode(readers::tallycrdr().layoutCode);
    grdtally();
    grdview();
    booksGrid()->showTable(kATemp2);
  });
  endProgress();
}

void NoteWorkspace::recontally() {
  // The qualified name is needed: a plain recontally would find this method instead of the free
  // function. rnd() is 0 with Round Off on Yes and 2 on No.
  hx::workspace::recontally(workingSet(), {rnd(), diff_}, progress(Work::Matching));
  endProgress();
  // The blank rows the matching removed leave the page grids as well.
  portalGrid()->refreshRows();
  booksGrid()->refreshRows();
  grdrecotally();
  resultGrid()->showTable(kRecon3);
  resultGrid()->setFocus();
  // Paints the result at once, so it is visible behind the message that follows.
  repaint();
  prompter().show(msg::note::kReconciliationDone);
  // The focus is set again because the message box may have taken it.
  resultGrid()->setFocus();
}

void NoteWorkspace::grdview() { portalGrid()->applyLayout(noteGrdview()); }

void NoteWorkspace::grdtally() { booksGrid()->applyLayout(noteGrdtally()); }

void NoteWorkspace::grdrecotally() {
  resultGrid()->applyLayout(noteGrdrecotally());
  // A new layout starts from the initial cell looks, dropping what the arrow keys or cell changes
  // had restyled.
  resetCellStyles();
}

void NoteWorkspace::exportExcel() { genexcel_crdr(); }

void NoteWorkspace::genexcel_crdr() {
  workbooks::ExportSteps steps{
      .hasResult = [this] { return workbooks::note::hasResult(workingSet()); },
      .write =
          [this](const std::string& path, const ui::ProgressFn& progress) {
            return workbooks::note::genexcel_crdr(workingSet(), path, progress);
          },
  };
  // The steps carry only the check and the writer; runExport adds the wait label and progress
  // callbacks before it starts the export.
  runExport(std::move(steps), label5_);
}

void NoteWorkspace::startReconciliation() {
  if (!workingSet().tableExists(kATemp1) || !workingSet().tableExists(kATemp2)) {
    prompter().show(msg::kStartNoLoads);
    return;
  }
  // With any other code, such as the initial blank, the call ends without a message.
  if (layoutCode() == kTallyCode) recontally();
}

void NoteWorkspace::pageClicked(int index) {
  // Index 2 is the result page. The frame calls pageClicked unguarded, so the guard here turns an
  // exception from the matching into a message; the page's button gets its guard from addButton.
  if (index == 2) guarded([&] { startReconciliation(); });
}

// ---- Searches --------------------------------------------------------------------------------

void NoteWorkspace::booksSearchChanged(const std::string& text) {
  // Runs on each edit of the search box, so it returns silently when there is nothing to search.
  if (layoutCode() != kTallyCode || !workingSet().tableExists(kOurReco)) return;
  noteBooksSearch(workingSet(), text);
  booksGrid()->showTable(kATemp2);
}

void NoteWorkspace::booksSearchAll() {
  if (layoutCode() != kTallyCode || !workingSet().tableExists(kOurReco)) return;
  noteBooksAll(workingSet());
  booksGrid()->showTable(kATemp2);
}

void NoteWorkspace::resultScopeChanged(const std::string& text) {
  if (!workingSet().tableExists(kRecon)) return;
  noteResultScope(workingSet(), text);
  resultGrid()->showTable(kRecon3);
}

void NoteWorkspace::resultScopeAll() {
  const table::WorkingSet& ws = workingSet();
  if (!ws.tableExists(kATemp1) || !ws.tableExists(kATemp2) || !ws.tableExists(kRecon)) return;
  // Passing nullopt, not an empty text, tells "all" apart from a search for a typed text.
  noteResultScope(workingSet(), std::nullopt);
  resultGrid()->showTable(kRecon3);
}

// ---- Change Data -----------------------------------------------------------------------------

void NoteWorkspace::changeData(int row) {
  // Read once before the dialog opens, so the lookup and the later update use the same code.
  const char code = layoutCode();
  ui::WorkingTableModel& model = booksGrid()->gridModel();
  std::optional<ChangeDataValues> opened;
  if (row >= 0 && row < model.rowCount()) {
    // Grid rows count from 0 and the row number passed on from 1: a double-click on the third row
    // gives row 2, its row id and number 3.
    opened = noteChangeDataFor(workingSet(), code, model.rowId(row), row + 1);
  }
  ChangeDataDialog dialog(opened.value_or(ChangeDataValues{}), this);
  // Without a valid row the dialog still opens, with default values, but accepting it changes
  // nothing.
  if (dialog.exec() != QDialog::Accepted || !opened) return;
  applyNoteChangeData(workingSet(), code, dialog.values());
  grdtally();
  booksGrid()->showTable(kATemp2);
}

}  // namespace hx::workspace
