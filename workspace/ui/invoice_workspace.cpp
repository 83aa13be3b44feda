#include "workspace/ui/invoice_workspace.h"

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
#include "workspace/books_search.h"
#include "workspace/change_data.h"
#include "workspace/grid_layouts.h"
#include "workspace/messages.h"
#include "workspace/own_record_loader.h"
#include "workspace/portal_invoice_loader.h"
#include "workspace/result_scope.h"
#include "workspace/result_set.h"
#include "workspace/ui/change_data_dialog.h"
#include "workspace/ui/hot_key.h"
#include "workspace/working_tables.h"

namespace hx {
namespace {

// Key codes the window reacts to besides Esc: 19 (Left arrow, Ctrl+S) and 4 (Right arrow,
// Ctrl+D).
constexpr int kKeyLeft = 19;
constexpr int kKeyRight = 4;

int keyCode(const QKeyEvent* key) {
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  if (key->key() == Qt::Key_Left || (ctrl && key->key() == Qt::Key_S)) return kKeyLeft;
  if (key->key() == Qt::Key_Right || (ctrl && key->key() == Qt::Key_D)) return kKeyRight;
  return 0;
}

int message(Prompter& prompter, const msg::Box& box) {
  return prompter.message(box.text, box.code, box.title, box.timeoutMs);
}

// Letters typed into a search box come out as capitals.
class CapitalsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

constexpr const char* kFocusMarks =
    "QLineEdit:focus { color: white; background: black; }"
    "QLineEdit { color: black; background: white; }";

}  // namespace

InvoiceWorkspace::InvoiceWorkspace(Variant variant, QWidget* myid, Prompter& prompter,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      variant_(variant),
      myid_(myid),
      prompter_(prompter),
      ws_(std::make_unique<WorkingSet>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(":/bmps/qor.png"));
  setWindowTitle(msg::invoiceTexts(variant).windowCaption);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("Pageframe1");
  pages_->addTab(buildPortalPage(), msg::kPortalTab);
  pages_->addTab(buildBooksPage(), msg::kBooksTab);
  pages_->addTab(buildResultPage(), msg::invoiceTexts(variant).page3Tab);
  pages_->setCurrentIndex(0);
  connect(pages_, &QTabWidget::tabBarClicked, this, &InvoiceWorkspace::pageClicked);

  progress_ = new QProgressBar(this);
  progress_->hide();

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  setGeometry(screen);
  pages_->resize(screen.width() - 10, screen.height() - 50);
  progress_->setGeometry(10, screen.height() - 40, screen.width() - 30, 24);
  setting();

  grdview();
  grdtally();
  grdrecotally();
  qApp->installEventFilter(this);
}

InvoiceWorkspace::~InvoiceWorkspace() { qApp->removeEventFilter(this); }

void InvoiceWorkspace::setting() { pages_->move(0, 0); }

// ---- Pages -----------------------------------------------------------------------------------

QPushButton* InvoiceWorkspace::addButton(QWidget* page, const char* caption, const char* name,
                                         void (InvoiceWorkspace::*run)()) {
  auto* b = new QPushButton(hotKeyCaption(caption), page);
  b->setObjectName(name);
  connect(b, &QPushButton::clicked, this, [this, run] { guarded([&] { (this->*run)(); }); });
  return b;
}

// A reader whose layout a later release brings: in its place, but not yet usable.
QPushButton* InvoiceWorkspace::addPendingButton(QWidget* page, const char* caption,
                                                const char* name) {
  auto* b = new QPushButton(hotKeyCaption(caption), page);
  b->setObjectName(name);
  b->setEnabled(false);
  b->setToolTip(msg::kNotYetSupported);
  return b;
}

PageTotalBoxes InvoiceWorkspace::addTotals(QWidget* page) {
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

SearchControls InvoiceWorkspace::addSearch(QWidget* page, const char* searchCaption) {
  SearchControls s;
  s.all = new QRadioButton(msg::kAll, page);
  s.search = new QRadioButton(searchCaption, page);
  auto* group = new QButtonGroup(page);
  group->setObjectName("Optiongroup1");
  group->addButton(s.all);
  group->addButton(s.search);
  s.all->setChecked(true);
  s.gstno = new QLineEdit(page);
  s.gstno->setObjectName("gstno");
  s.gstno->setValidator(new CapitalsValidator(s.gstno));
  s.gstno->setStyleSheet(kFocusMarks);
  s.gstno->setMinimumWidth(220);
  s.gstno->hide();
  return s;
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
  portalGrid_ = new GridView(*ws_, page);
  portalGrid_->setObjectName("Grid1");
  layout->addWidget(portalGrid_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addButton(page, msg::kGovtPortal, "govtPortal", &InvoiceWorkspace::gstr_2a));
  const std::pair<const char*, const char*> pending[] = {
      {msg::kComputax, "computax"},     {msg::kGeniusSoft, "file1"},
      {msg::kClearTax, "cleartax"},     {msg::kCompuOffice, "compuoffice"},
      {msg::kCompuGst, "compugst"},     {msg::kGstZen, "gstzen"},
      {msg::kComputax2b, "computax2b"}, {msg::kSmartGst2b, "smartgst2b"}};
  for (const auto& [caption, name] : pending)
    buttons->addWidget(addPendingButton(page, caption, name));
  buttons->addStretch();
  for (QPushButton* b : page->findChildren<QPushButton*>()) {
    b->setStyleSheet("QPushButton:focus { color: red; } QPushButton { color: black; }");
  }
  layout->addLayout(buttons);
  totals_[0] = addTotals(page);
  layout->addLayout(totalsRow(totals_[0]));
  return page;
}

QWidget* InvoiceWorkspace::buildBooksPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  booksGrid_ = new GridView(*ws_, page);
  booksGrid_->setObjectName("Grid2");
  layout->addWidget(booksGrid_, 1);
  connect(booksGrid_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { guarded([&] { changeData(index.row()); }); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addButton(page, msg::kOwnBooks, "ownBooks", &InvoiceWorkspace::our_reco));
  const std::pair<const char*, const char*> pending[] = {
      {msg::kTallyFormat, "tally"}, {msg::kAceFormat, "ace"},       {msg::kBusy, "busy"},
      {msg::kMarg, "marg"},         {msg::kTallyPrime9, "tallyp9"}, {msg::kExport, "export"}};
  for (const auto& [caption, name] : pending)
    buttons->addWidget(addPendingButton(page, caption, name));
  buttons->addSpacing(20);
  booksSearch_ = addSearch(page, msg::kSearch);
  buttons->addWidget(booksSearch_.all);
  buttons->addWidget(booksSearch_.search);
  buttons->addWidget(booksSearch_.gstno);
  buttons->addStretch();
  connect(booksSearch_.search, &QRadioButton::clicked, this, [this] {
    booksSearch_.gstno->show();
    booksSearch_.gstno->setText(" ");
    booksSearch_.gstno->setFocus();
  });
  connect(booksSearch_.all, &QRadioButton::clicked, this, [this] {
    booksSearch_.gstno->hide();
    guarded([&] {
      if (showAllBooks(*ws_, layoutCode())) booksGrid_->showTable(kATemp2);
    });
  });
  connect(booksSearch_.gstno, &QLineEdit::textEdited, this,
          [this] { guarded([&] { booksSearchChanged(); }); });
  layout->addLayout(buttons);

  choose_ = new QLineEdit(" ", page);
  choose_->setObjectName("CHOOSE");
  choose_->hide();
  label1_ = new QLabel(msg::kWaitLabel, page);
  label1_->setObjectName("Label1");
  label1_->hide();
  layout->addWidget(label1_);
  totals_[1] = addTotals(page);
  layout->addLayout(totalsRow(totals_[1]));
  return page;
}

QWidget* InvoiceWorkspace::buildResultPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  resultGrid_ = new GridView(*ws_, page);
  resultGrid_->setObjectName("Grid1");
  layout->addWidget(resultGrid_, 1);
  connect(resultGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { resultCellChanged(); });

  auto* row = new QHBoxLayout;
  row->addWidget(addButton(page, msg::kStartReconciliation, "startReconciliation",
                           &InvoiceWorkspace::startReconciliation));
  row->addWidget(addPendingButton(page, msg::kExportExcel, "exportExcel"));
  row->addSpacing(20);
  resultScope_ = addSearch(page, msg::kSpecificParty);
  row->addWidget(resultScope_.all);
  row->addWidget(resultScope_.search);
  row->addWidget(resultScope_.gstno);
  connect(resultScope_.search, &QRadioButton::clicked, this, [this] {
    resultScope_.gstno->show();
    resultScope_.gstno->setText(" ");
    resultScope_.gstno->setFocus();
  });
  connect(resultScope_.all, &QRadioButton::clicked, this, [this] {
    resultScope_.gstno->hide();
    guarded([&] {
      if (showAllResults(*ws_)) resultGrid_->showTable(kRecon3);
    });
  });
  connect(resultScope_.gstno, &QLineEdit::textEdited, this,
          [this] { guarded([&] { resultScopeChanged(); }); });
  row->addSpacing(20);

  row->addWidget(new QLabel(msg::kDiffIgnore, page));
  diff_ = new QLineEdit("0.00", page);
  diff_->setObjectName("diff");
  diff_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(R"(\d{0,5}(\.\d{0,2})?)"), diff_));
  diff_->setMaximumWidth(90);
  diff_->setAlignment(Qt::AlignRight);
  diff_->setStyleSheet(kFocusMarks);
  row->addWidget(diff_);
  row->addSpacing(12);

  row->addWidget(new QLabel(msg::kRoundOff, page));
  roundYes_ = new QRadioButton(msg::kYes, page);
  roundNo_ = new QRadioButton(msg::kNo, page);
  auto* group2 = new QButtonGroup(page);
  group2->setObjectName("Optiongroup2");
  group2->addButton(roundYes_);
  group2->addButton(roundNo_);
  roundYes_->setChecked(true);
  rnd_ = 0;
  connect(roundYes_, &QRadioButton::toggled, this, [this](bool yes) { rnd_ = yes ? 0 : 2; });
  row->addWidget(roundYes_);
  row->addWidget(roundNo_);
  row->addSpacing(12);

  invno_ = new QCheckBox(msg::kExactInvNo, page);
  invno_->setObjectName("invno");
  invdt_ = new QCheckBox(msg::kExactDate, page);
  invdt_->setObjectName("invdt");
  row->addWidget(invno_);
  row->addWidget(invdt_);
  row->addStretch();
  layout->addLayout(row);

  label5_ = new QLabel(msg::kWaitLabel, page);
  label5_->setObjectName("Label5");
  label5_->hide();
  layout->addWidget(label5_);
  return page;
}

QPushButton* InvoiceWorkspace::button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// ---- Layout code, totals, options ------------------------------------------------------------

char InvoiceWorkspace::layoutCode() const {
  const QString code = choose_->text();
  return code.isEmpty() ? ' ' : code.at(0).toLatin1();
}

void InvoiceWorkspace::setLayoutCode(char code) { choose_->setText(QString(QChar(code))); }

void InvoiceWorkspace::showPageTotals(int page, const PageTotals& totals) {
  const PageTotalBoxes& t = totals_.at(static_cast<size_t>(page - 1));
  t.cnt->setText(QString::number(totals.cnt));
  const std::pair<QLineEdit*, Money> amounts[] = {{t.tax, totals.tax},
                                                  {t.igst, totals.igst},
                                                  {t.cgst, totals.cgst},
                                                  {t.sgst, totals.sgst},
                                                  {t.cess, totals.cess}};
  for (const auto& [box, amount] : amounts) box->setText(QString::fromStdString(amount.format(2)));
}

MatchOptions InvoiceWorkspace::matchOptions() const {
  MatchOptions o;
  o.exactInvno = invno_->isChecked();
  o.exactDate = invdt_->isChecked();
  o.tolerance = Money::parseOrZero(diff_->text().toStdString());
  o.roundDecimals = rnd_;
  return o;
}

// ---- Loaders, matching, grids ----------------------------------------------------------------

ProgressFn InvoiceWorkspace::progress() {
  return [this](std::int64_t done, std::int64_t total) {
    progress_->setRange(0,
                        total > 0 ? static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)) : 0);
    if (total > 0) progress_->setValue(static_cast<int>(std::min(done, total)));
    progress_->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

void InvoiceWorkspace::endProgress() { progress_->hide(); }

// Runs a control's work; a failure nobody reported becomes a message, never a crash.
template <typename Fn>
void InvoiceWorkspace::guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    endProgress();
    prompter_.message(e.what(), mb::kOk + mb::kStop, msg::kErrorTitle, 0);
  }
}

void InvoiceWorkspace::gstr_2a() {
  PortalInvoiceLoader loader(*ws_, variant_, progress());
  loader.gstr_2a(prompter_, [this](const PageTotals& totals) {
    endProgress();
    grdview();
    grdtally();
    portalGrid_->showTable(kATemp1);
    showPageTotals(1, totals);
  });
  endProgress();
}

void InvoiceWorkspace::our_reco() {
  OwnRecordLoader loader(*ws_, variant_, progress());
  loader.our_reco(prompter_, [this](const PageTotals& totals) {
    endProgress();
    setLayoutCode(OwnRecordLoader::layoutCode());
    grdour_reco();
    booksGrid_->showTable(kATemp2);
    showPageTotals(2, totals);
  });
  endProgress();
}

void InvoiceWorkspace::changebill(const std::string& mour) {
  docno::invoice::changebill(*ws_, mour);
}

void InvoiceWorkspace::reconci() { runMatching(MatchMethod::Reconci); }

void InvoiceWorkspace::recontally() { runMatching(MatchMethod::Recontally); }

void InvoiceWorkspace::runMatching(MatchMethod method) {
  matchInvoices(*ws_, method, matchOptions(), variant_);
  // The matching took the blank rows out of both grid tables: the grids show them gone.
  portalGrid_->refreshRows();
  booksGrid_->refreshRows();
  grdrecotally();
  resultGrid_->showTable(kRecon3);
  repaint();
  prompter_.message(std::string(msg::kReconciliationDone), msg::kReconciliationDoneCode,
                    std::string(msg::kReconciliationTitle), msg::kReconciliationDoneTimeoutMs);
  resultGrid_->setFocus();
}

void InvoiceWorkspace::grdview() { portalGrid_->applyLayout(hx::grdview(variant_)); }

void InvoiceWorkspace::grdtally() { booksGrid_->applyLayout(hx::grdtally()); }

void InvoiceWorkspace::grdour_reco() { booksGrid_->applyLayout(hx::grdour_reco()); }

void InvoiceWorkspace::grdrecotally() {
  resultGrid_->applyLayout(hx::grdrecotally());
  styles_.reset();
  applyCellStyles();
}

void InvoiceWorkspace::startReconciliation() {
  if (!ws_->tableExists(kATemp1) || !ws_->tableExists(kATemp2)) {
    message(prompter_, msg::kStartNoLoads);
    return;
  }
  if (layoutCode() == 'O') reconci();
  if (layoutCode() == 'T') recontally();
}

void InvoiceWorkspace::pageClicked(int index) {
  if (index == 1) guarded([&] { booksPageClicked(); });
  if (index == 2) guarded([&] { startReconciliation(); });
}

void InvoiceWorkspace::booksPageClicked() {
  if (layoutCode() == 'O') grdour_reco();
  if (layoutCode() == 'T') grdtally();
}

// ---- Searches --------------------------------------------------------------------------------

void InvoiceWorkspace::booksSearchChanged() {
  if (searchBooks(*ws_, layoutCode(), booksSearch_.gstno->text().toStdString())) {
    booksGrid_->showTable(kATemp2);
  }
}

void InvoiceWorkspace::resultScopeChanged() {
  if (searchResults(*ws_, resultScope_.gstno->text().toStdString())) {
    resultGrid_->showTable(kRecon3);
  }
}

// ---- Change Data -----------------------------------------------------------------------------

void InvoiceWorkspace::changeData(int row) {
  const char code = layoutCode();
  WorkingTableModel& model = booksGrid_->gridModel();
  std::optional<ChangeDataValues> opened;
  if (row >= 0 && row < model.rowCount()) {
    opened = changeDataFor(*ws_, code, model.rowId(row), row + 1);
  }
  ChangeDataDialog dialog(opened.value_or(ChangeDataValues{}), this);
  if (dialog.exec() != QDialog::Accepted || !opened) return;
  {
    Transaction tx(*ws_);
    rewriteBooksRow(*ws_, code, dialog.values());
    changebill(kOurReco);
    showAllBooks(*ws_, code);
    tx.commit();
  }
  if (code == 'O') grdour_reco();
  if (code == 'T') grdtally();
  booksGrid_->showTable(kATemp2);
}

// ---- Keys and cell looks ---------------------------------------------------------------------

bool InvoiceWorkspace::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Key preview: the key reaches the window first, then goes on to the control that has it.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w == QApplication::focusWidget() && (w == this || isAncestorOf(w))) {
      return keyPreview(static_cast<QKeyEvent*>(event));
    }
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == diff_ || box == booksSearch_.gstno || box == resultScope_.gstno)) {
      QTimer::singleShot(0, box, &QLineEdit::selectAll);  // entering a box selects its text
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == pages_->currentWidget()) {
    // A click on an empty part of the page, not one a control (even a disabled one) let pass.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!pages_->currentWidget()->childAt(at)) pageClicked(pages_->currentIndex());
  }
  return false;
}

bool InvoiceWorkspace::keyPreview(QKeyEvent* key) {
  if (key->key() == Qt::Key_Escape) {
    escape();
    return true;
  }
  if (const int code = keyCode(key); code != 0) arrowKey(code);
  return false;
}

void InvoiceWorkspace::escape() {
  if (message(prompter_, msg::kSureToExit) != mb::kAnswerYes) return;
  ws_->dropAll();
  close();
}

void InvoiceWorkspace::arrowKey(int code) {
  if (pages_->currentIndex() != 2) return;
  const QModelIndex current = resultGrid_->currentIndex();
  const int column = current.isValid() ? current.column() + 1 : 1;
  try {
    if (code == kKeyLeft) styles_.leftKey(column);
    if (code == kKeyRight) styles_.rightKey(column);
    applyCellStyles();
  } catch (const std::exception&) {
    message(prompter_, msg::kRestyleFailed);
  }
}

void InvoiceWorkspace::resultCellChanged() {
  const QModelIndex current = resultGrid_->currentIndex();
  if (!current.isValid()) return;
  styles_.currentCellChanged(resultGrid_->gridModel().rowCount() > 0, current.column() + 1);
  applyCellStyles();
}

void InvoiceWorkspace::applyCellStyles() {
  std::vector<bool> raised;
  for (int c = 1; c <= ResultCellStyles::kColumns; ++c) raised.push_back(styles_.raised(c));
  resultGrid_->cellLook()->setRaised(std::move(raised));
  resultGrid_->viewport()->update();
  resultGrid_->frozenView()->viewport()->update();
}

// The window stays where it opened: it cannot be moved.
void InvoiceWorkspace::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
  if (snapping_ || pos() == origin) return;
  snapping_ = true;
  move(origin);
  snapping_ = false;
}

}  // namespace hx
