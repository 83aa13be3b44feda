/*
 * Runs the invoice window: it builds the three pages, loads the portal and books sides, matches
 * them and shows or exports the result. The loaders, the matching and the searches work on tables
 * in the window's own working set, and the grids are then pointed at `aTemp1`, `aTemp2` or
 * `RECON3`. The layout code set by a books load steers what follows: the books grid's layout, the
 * matching method, the searches and the books export. Both sides must be loaded before a matching
 * can start.
 */
#include "workspace_windows/invoice_workspace.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "docno/normaliser.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workbooks/export_flow.h"
#include "workbooks/invoice_workbook.h"
#include "workspace/books_search.h"
#include "workspace/books_shapes.h"
#include "workspace/change_data.h"
#include "workspace/grid_layouts.h"
#include "workspace/messages.h"
#include "workspace/result_scope.h"
#include "workspace/result_set.h"
#include "workspace/working_tables.h"
#include "workspace_windows/change_data_dialog.h"
#include "workspace_windows/hot_key.h"

namespace hx::workspace {
InvoiceWorkspace::InvoiceWorkspace(import::Variant variant, QWidget* myid, ui::Prompter& prompter,
                                   ui::Opener& opener, QWidget* parent, PageOneReaders readers,
                                   PageTwoActions books)
    : WorkspaceFrame(variant, myid, prompter, opener, parent, kInvoiceResultStyles,
                     std::move(readers)),
      books_(std::move(books)) {
  // Called from this constructor body because a virtual call made while the base class is being
  // constructed would not reach this class's page builders, and `buildBooksPage` also needs
  // `books_` to be filled.
  assemble({msg::invoiceTexts(variant).windowCaption, msg::kPortalTab, msg::kBooksTab,
            msg::invoiceTexts(variant).page3Tab});
  setting();
}

void InvoiceWorkspace::setting() { pages()->move(0, 0); }

// ---- Pages -----------------------------------------------------------------------------------

PageTotalBoxes InvoiceWorkspace::addTotals(QWidget* page) {
  // `boxes` and `names` run in parallel. Both pages use the same object names, so a lookup by name
  // has to start from the page, not from the window.
  PageTotalBoxes t;
  QLineEdit** boxes[] = {&t.cnt, &t.tax, &t.igst, &t.cgst, &t.sgst, &t.cess};
  const char* names[] = {"cnt", "tax", "igst", "cgst", "sgst", "cess"};
  for (int i = 0; i < 6; ++i) {
    auto* box = new QLineEdit(page);
    box->setObjectName(names[i]);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(160);
    *boxes[i] = box;
  }
  return t;
}

namespace {
QHBoxLayout* totalsRow(const PageTotalBoxes& t) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QLineEdit* box : {t.cnt, t.tax, t.igst, t.cgst, t.sgst, t.cess}) row->addWidget(box);
  return row;
}
}  // namespace

QWidget* InvoiceWorkspace::buildPortalPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(addGrid(page, "Grid1", 0), 1);

  auto* buttons = new QHBoxLayout;
  addPortalButtons(page, buttons, [this] { gstr_2a(); });
  layout->addLayout(buttons);
  totals_[0] = addTotals(page);
  layout->addLayout(totalsRow(totals_[0]));
  return page;
}

QWidget* InvoiceWorkspace::buildBooksPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(addGrid(page, "Grid2", 1), 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addButton(page, msg::kOwnBooks, "ownBooks", [this] { our_reco(); }));
  for (const PageTwoReader& reader : books_.readers) {
    buttons->addWidget(addButton(page, reader.button.caption, reader.button.name,
                                 [this, &reader] { readBooksExport(reader); }));
  }
  auto* exportButton = addButton(page, msg::kExport, "export", [this] { exportBooks(); });
  exportButton->setEnabled(static_cast<bool>(books_.exportBooks));  // none handed: it waits
  buttons->addWidget(exportButton);
  buttons->addSpacing(20);
  addBooksSearch(page, buttons, msg::kSearch);
  buttons->addStretch();
  layout->addLayout(buttons);

  addLayoutCode(page);
  label1_ = addWaitLabel(page, layout, "Label1");
  totals_[1] = addTotals(page);
  layout->addLayout(totalsRow(totals_[1]));
  return page;
}

QWidget* InvoiceWorkspace::buildResultPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = addResultControls(page, layout, msg::kSpecificParty);
  row->addWidget(new QLabel(msg::kDiffIgnore, page));
  diff_ = new QLineEdit("0.00", page);
  diff_->setObjectName("diff");
  // Takes up to 5 digits and 2 decimals, so at most 99999.99, and no minus sign, which keeps the
  // tolerance from going negative. An empty box is valid too; `matchOptions` reads it through
  // `parseOrZero`.
  diff_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(R"(\d{0,5}(\.\d{0,2})?)"), diff_));
  diff_->setMaximumWidth(90);
  diff_->setAlignment(Qt::AlignRight);
  diff_->setStyleSheet(kFocusMarks);
  selectOnEntry(diff_);
  row->addWidget(diff_);
  row->addSpacing(12);

  addRoundOff(page, row);
  row->addSpacing(12);

  invno_ = new QCheckBox(msg::kExactInvNo, page);
  invno_->setObjectName("invno");
  invdt_ = new QCheckBox(msg::kExactDate, page);
  invdt_->setObjectName("invdt");
  row->addWidget(invno_);
  row->addWidget(invdt_);
  row->addStretch();
  layout->addLayout(row);
  label5_ = addWaitLabel(page, layout, "Label5");
  return page;
}

// ---- Totals, options --------------------------------------------------------------------------

void InvoiceWorkspace::showPageTotals(int page, const PageTotals& totals) {
  // `page` counts from 1: page 2 uses `totals_[1]`. A number other than 1 or 2 makes `at` throw.
  const PageTotalBoxes& t = totals_.at(static_cast<size_t>(page - 1));
  t.cnt->setText(QString::number(totals.cnt));
  const std::pair<QLineEdit*, table::Money> amounts[] = {{t.tax, totals.tax},
                                                         {t.igst, totals.igst},
                                                         {t.cgst, totals.cgst},
                                                         {t.sgst, totals.sgst},
                                                         {t.cess, totals.cess}};
  for (const auto& [box, amount] : amounts) box->setText(QString::fromStdString(amount.format(2)));
}

MatchOptions InvoiceWorkspace::matchOptions() const {
  // Read from the controls at each call, so a change to a box takes effect at the next matching
  // and leaves the present result as it is.
  MatchOptions o;
  o.exactInvno = invno_->isChecked();
  o.exactDate = invdt_->isChecked();
  o.tolerance = table::Money::parseOrZero(diff_->text().toStdString());
  o.roundDecimals = rnd();
  return o;
}

// ---- Loaders, matching, grids ----------------------------------------------------------------

void InvoiceWorkspace::gstr_2a() {
  readers::ReaderPipeline loader(workingSet(), readers::gstr_2a(), variant(), progress(Work::Load));
  loader.run(prompter(), [this](const PageTotals& totals) { showPortalLoad(totals); });
  // `showPortalLoad` has already ended the progress when it ran. This second call covers a run
  // that finishes without calling it.
  endProgress();
}

void InvoiceWorkspace::readPortalExport(const PageOneReader& reader) {
  reader.run(workingSet(), prompter(), variant(), progress(Work::Load),
             [this](const PageTotals& totals) { showPortalLoad(totals); });
  endProgress();
}

void InvoiceWorkspace::showPortalLoad(const PageTotals& totals) {
  // The progress ends first because this runs before the loader's Success message, which would
  // otherwise appear over a bar still showing.
  endProgress();
  grdview();
  grdtally();
  portalGrid()->showTable(kATemp1);
  showPageTotals(1, totals);
}

void InvoiceWorkspace::our_reco() {
  readers::ReaderPipeline loader(workingSet(), readers::our_reco(), variant(),
                                 progress(Work::Load));
  loader.run(prompter(), [this](const PageTotals& totals) {
    showBooksLoad(readers::our_reco().layoutCode, totals);
  });
  endProgress();
}

void InvoiceWorkspace::readBooksExport(const PageTwoReader& reader) {
  reader.button.run(
      workingSet(), prompter(), variant(), progress(Work::Load),
      [this, &reader](const PageTotals& totals) { showBooksLoad(reader.layoutCode, totals); });
  endProgress();
}

void InvoiceWorkspace::showBooksLoad(char layoutCode, const PageTotals& totals) {
  endProgress();
  // The code must be set before `layBooksGrid`, which picks the layout from `layoutCode()` and
  // would otherwise use that of the previous load.
  setLayoutCode(layoutCode);
  layBooksGrid();
  // The result is used unchecked here, so a reader's layout code must be one that `booksShape`
  // knows.
  if (booksShape(layoutCode)->relaysPortalGrid) grdview();
  booksGrid()->showTable(kATemp2);
  showPageTotals(2, totals);
}

void InvoiceWorkspace::exportBooks() {
  if (!isBooksLayout(layoutCode()) || !books_.exportBooks) return;
  const auto wait = [this](bool on) {
    label1_->setVisible(on);
    // `repaint` draws at once. A queued update would wait for the event loop, which does not run
    // while the export is writing on this thread.
    if (on) repaint();
  };
  books_.exportBooks(workingSet(), prompter(), layoutCode(), wait, progress(Work::Write));
  // Hides the label even when the export never called `wait(false)`.
  label1_->hide();
  endProgress();
}

void InvoiceWorkspace::changebill(const std::string& mour) {
  docno::invoice::changebill(workingSet(), mour);
}

// Matches with the options as they stand, then brings the three grids up to date before the
// message, so the user sees the new result behind it. The focus moves to the result grid after the
// message call returns.
void InvoiceWorkspace::runMatching(MatchMethod method) {
  matchInvoices(workingSet(), method, matchOptions(), variant(), progress(Work::Matching));
  endProgress();
  // The matching took the blank rows out of both grid tables: the grids show them gone.
  portalGrid()->refreshRows();
  booksGrid()->refreshRows();
  grdrecotally();
  resultGrid()->showTable(kRecon3);
  repaint();
  prompter().message(std::string(msg::kReconciliationDone), msg::kReconciliationDoneCode,
                     std::string(msg::kReconciliationTitle), msg::kReconciliationDoneTimeoutMs);
  resultGrid()->setFocus();
}

// The qualified name is needed: inside the class, plain `grdview` finds this method and hides the
// free function that supplies the layout.
void InvoiceWorkspace::grdview() { portalGrid()->applyLayout(hx::workspace::grdview(variant())); }

void InvoiceWorkspace::grdtally() { booksGrid()->applyLayout(hx::workspace::grdtally()); }

void InvoiceWorkspace::layBooksGrid() {
  // A code without a shape, such as before the first books load, leaves the grid's layout
  // untouched.
  if (const BooksShape* shape = booksShape(layoutCode())) booksGrid()->applyLayout(shape->grid());
}

void InvoiceWorkspace::grdrecotally() {
  resultGrid()->applyLayout(hx::workspace::grdrecotally());
  resetCellStyles();
}

void InvoiceWorkspace::startReconciliation() {
  // The test is for the tables, not for rows in them, so a side that loaded empty still counts as
  // loaded.
  if (!workingSet().tableExists(kATemp1) || !workingSet().tableExists(kATemp2)) {
    prompter().show(msg::kStartNoLoads);
    return;
  }
  // A layout code without a shape has no matching method, and the call then ends without a
  // message.
  if (const BooksShape* shape = booksShape(layoutCode())) runMatching(shape->method);
}

void InvoiceWorkspace::exportExcel() { genexcel2(); }

void InvoiceWorkspace::genexcel2() {
  // The scope is read once, here, and copied into the write step, so the choice at the moment of
  // the click decides what is exported.
  const workbooks::InvoiceExport options{.variant = variant(),
                                         .scopeAll = resultScope().all->isChecked()};
  workbooks::ExportSteps steps{
      .hasResult = [this] { return workbooks::hasInvoiceResult(workingSet()); },
      .write =
          [this, options](const std::string& path, const ui::ProgressFn& progress) {
            return workbooks::genexcel2(workingSet(), options, path, progress);
          },
  };
  runExport(std::move(steps), label5_);
}

void InvoiceWorkspace::pageClicked(int index) {
  // `index` counts from 0: 1 is the books page and 2 the result page, while 0 needs no action.
  // Each click on the result page runs the matching again, not just the first.
  if (index == 1) guarded([&] { booksPageClicked(); });
  if (index == 2) guarded([&] { startReconciliation(); });
}

void InvoiceWorkspace::booksPageClicked() { layBooksGrid(); }

// ---- Searches --------------------------------------------------------------------------------

void InvoiceWorkspace::booksSearchChanged(const std::string& text) {
  // The grid is reloaded just when the search reports true; otherwise it keeps the rows it shows.
  if (searchBooks(workingSet(), layoutCode(), text)) booksGrid()->showTable(kATemp2);
}

void InvoiceWorkspace::booksSearchAll() {
  if (showAllBooks(workingSet(), layoutCode())) booksGrid()->showTable(kATemp2);
}

void InvoiceWorkspace::resultScopeChanged(const std::string& text) {
  if (searchResults(workingSet(), text)) resultGrid()->showTable(kRecon3);
}

void InvoiceWorkspace::resultScopeAll() {
  if (showAllResults(workingSet())) resultGrid()->showTable(kRecon3);
}

// ---- Change Data -----------------------------------------------------------------------------

void InvoiceWorkspace::changeData(int row) {
  // Opens the dialog for a grid row and writes an accepted edit back to the books tables. The
  // result on page 3 is not recomputed here; it stays as it was until the next matching.
  const char code = layoutCode();
  ui::WorkingTableModel& model = booksGrid()->gridModel();
  std::optional<ChangeDataValues> opened;
  if (row >= 0 && row < model.rowCount()) {
    // The model's row counts from 0 and the number passed on from 1, so the top row goes in as 1
    // together with its own row id.
    opened = changeDataFor(workingSet(), code, model.rowId(row), row + 1);
  }
  // A row outside the grid still opens the dialog, with default values. `opened` is then empty,
  // and the test below drops whatever was typed, even after Update.
  ChangeDataDialog dialog(opened.value_or(ChangeDataValues{}), this);
  if (dialog.exec() != QDialog::Accepted || !opened) return;
  {
    // The rewritten row, its match key and the refreshed books list are committed as one change.
    // The block ends the transaction before the grid reads the tables again.
    table::Transaction tx(workingSet());
    rewriteBooksRow(workingSet(), code, dialog.values());
    // Has to follow the rewrite: the invoice number may have been edited, and a key made earlier
    // would still belong to the old one.
    changebill(kOurReco);
    showAllBooks(workingSet(), code);
    tx.commit();
  }
  layBooksGrid();
  booksGrid()->showTable(kATemp2);
}

}  // namespace hx::workspace
