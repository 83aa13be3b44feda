#include "workspace_windows/workspace_frame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "common/ui/qt/capitals_validator.h"
#include "workspace/messages.h"
#include "workspace_windows/hot_key.h"

namespace hx::workspace {
namespace {

// Key codes the window reacts to besides Esc: 19 (Left arrow, Ctrl+S) and 4 (Right arrow,
// Ctrl+D).
constexpr int kKeyLeft = 19;
constexpr int kKeyRight = 4;
constexpr int kResultPage = 2;
// Height of the busy strip under the pages, its margins included.
constexpr int kStripHeight = 28;
// Steps of the progress bar over a whole sheet.
constexpr std::int64_t kLoadScale = 1000;

// With Ctrl or Alt held an arrow key has a code of its own.
int keyCode(const QKeyEvent* key) {
  const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const bool plain = held == Qt::NoModifier;
  const bool ctrl = held == Qt::ControlModifier;
  if ((plain && key->key() == Qt::Key_Left) || (ctrl && key->key() == Qt::Key_S)) return kKeyLeft;
  if ((plain && key->key() == Qt::Key_Right) || (ctrl && key->key() == Qt::Key_D)) return kKeyRight;
  return 0;
}

}  // namespace

QWidget* workspaceParent(QWidget* caller) {
  QWidget* top = caller ? caller->window() : nullptr;
  while (top && top->parentWidget()) top = top->parentWidget()->window();
  return top;
}

// A dialog-type window, so the window manager keeps it above the main window it belongs to.
WorkspaceFrame::WorkspaceFrame(import::Variant variant, QWidget* myid, ui::Prompter& prompter,
                               ui::Opener& opener, QWidget* parent, ResultStyleRanges styles,
                               PageOneReaders readers)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      variant_(variant),
      myid_(myid),
      prompter_(prompter,
                [this](const std::string& cause) {
                  notice_->setText(QString::fromStdString(cause));
                  notice_->setToolTip(notice_->text());
                  notice_->show();
                }),
      opener_(opener),
      ws_(std::make_unique<table::WorkingSet>()),
      readers_(std::move(readers)),
      styles_(styles) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(":/bmps/qor.png"));
  pages_ = new QTabWidget(this);
  pages_->setObjectName("Pageframe1");
  // A click on a tab shows its page first, so what the click runs (the matching and its
  // message on page 3) appears over the page it belongs to.
  connect(pages_, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    pages_->setCurrentIndex(index);
    pages_->repaint();
    pageClicked(index);
  });
  busyLabel_ = new QLabel(this);
  busyLabel_->setObjectName("busyLabel");
  busyLabel_->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
  busyLabel_->hide();
  notice_ = new QLabel(this);
  notice_->setObjectName("notice");
  notice_->setStyleSheet("QLabel { color: #c00000; }");
  notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notice_->hide();
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progress");
  progress_->hide();
}

WorkspaceFrame::~WorkspaceFrame() { qApp->removeEventFilter(this); }

void WorkspaceFrame::assemble(const Captions& captions) {
  setWindowTitle(captions.window);
  pages_->addTab(buildPortalPage(), captions.portalTab);
  pages_->addTab(buildBooksPage(), captions.booksTab);
  pages_->addTab(buildResultPage(), captions.resultTab);
  finishFrame();
  grdview();
  grdtally();
  grdrecotally();
}

void WorkspaceFrame::finishFrame() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  resize(screen.size());
  fitFrame();
  pages_->setCurrentIndex(0);
  qApp->installEventFilter(this);
}

// As a window of its own, the frame, title bar and close box included, fills the screen's
// available area; the window manager's frame is known once it has framed the window, so this runs
// again as it does. As a child window its area sizes it.
void WorkspaceFrame::fitFrame() {
  if (!isWindow()) return;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QRect client = area.marginsRemoved(frame);
  // A fixed size: the window manager then offers neither resizing nor the maximise button.
  setFixedSize(client.size());
  if (geometry() != client) setGeometry(client);
}

// ---- Building the pages ----------------------------------------------------------------------

ui::GridView* WorkspaceFrame::addGrid(QWidget* page, const char* name, int pageIndex) {
  auto* grid = new ui::GridView(*ws_, page);
  grid->setObjectName(name);
  if (pageIndex == 0) portalGrid_ = grid;
  if (pageIndex == 1) {
    booksGrid_ = grid;
    connect(grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { guarded([&] { changeData(index.row()); }); });
  }
  if (pageIndex == kResultPage) {
    resultGrid_ = grid;
    connect(resultGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { resultCellChanged(); });
  }
  return grid;
}

QPushButton* WorkspaceFrame::addButton(QWidget* page, const char* caption, const char* name,
                                       std::function<void()> run) {
  auto* b = new QPushButton(hotKeyCaption(caption), page);
  b->setObjectName(name);
  connect(b, &QPushButton::clicked, this, [this, run = std::move(run)] { guarded(run); });
  return b;
}

void WorkspaceFrame::addPortalButtons(QWidget* page, QHBoxLayout* row, std::function<void()> gstr) {
  row->addWidget(addButton(page, msg::kGovtPortal, "govtPortal", std::move(gstr)));
  for (const PageOneReader& reader : readers_) {
    row->addWidget(addButton(page, reader.caption, reader.name,
                             [this, &reader] { readPortalExport(reader); }));
  }
  row->addStretch();
  markFocusedButtons(page);
}

SearchControls WorkspaceFrame::addSearch(QWidget* page, QHBoxLayout* row,
                                         const char* searchCaption) {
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
  s.gstno->setValidator(new ui::CapitalsValidator(s.gstno));
  s.gstno->setStyleSheet(kFocusMarks);
  s.gstno->setMinimumWidth(220);
  s.gstno->hide();
  selectOnEntry(s.gstno);
  row->addWidget(s.all);
  row->addWidget(s.search);
  row->addWidget(s.gstno);
  // Choosing the search shows its box with a single blank and puts the focus into it.
  connect(s.search, &QRadioButton::clicked, this, [box = s.gstno] {
    box->show();
    box->setText(" ");
    box->setFocus();
  });
  return s;
}

void WorkspaceFrame::addBooksSearch(QWidget* page, QHBoxLayout* row, const char* searchCaption) {
  booksSearch_ = addSearch(page, row, searchCaption);
  connect(booksSearch_.all, &QRadioButton::clicked, this, [this] {
    booksSearch_.gstno->hide();
    guarded([this] { booksSearchAll(); });
  });
  connect(booksSearch_.gstno, &QLineEdit::textEdited, this, [this](const QString& text) {
    guarded([this, text] { booksSearchChanged(text.toStdString()); });
  });
}

void WorkspaceFrame::addResultScope(QWidget* page, QHBoxLayout* row, const char* searchCaption) {
  resultScope_ = addSearch(page, row, searchCaption);
  connect(resultScope_.all, &QRadioButton::clicked, this, [this] {
    resultScope_.gstno->hide();
    guarded([this] { resultScopeAll(); });
  });
  connect(resultScope_.gstno, &QLineEdit::textEdited, this, [this](const QString& text) {
    guarded([this, text] { resultScopeChanged(text.toStdString()); });
  });
}

QHBoxLayout* WorkspaceFrame::addResultControls(QWidget* page, QVBoxLayout* layout,
                                               const char* searchCaption) {
  layout->addWidget(addGrid(page, "Grid1", 2), 1);
  auto* row = new QHBoxLayout;
  row->addWidget(addButton(page, msg::kStartReconciliation, "startReconciliation",
                           [this] { startReconciliation(); }));
  row->addWidget(addButton(page, msg::kExportExcel, "exportExcel", [this] { exportExcel(); }));
  row->addSpacing(20);
  addResultScope(page, row, searchCaption);
  row->addSpacing(20);
  return row;
}

QLabel* WorkspaceFrame::addWaitLabel(QWidget* page, QVBoxLayout* layout, const char* name) {
  auto* label = new QLabel(msg::kWaitLabel, page);
  label->setObjectName(name);
  label->hide();
  layout->addWidget(label);
  return label;
}

void WorkspaceFrame::runExport(workbooks::ExportSteps steps, QLabel* waitLabel) {
  steps.waitLabel = [waitLabel](bool shown) {
    waitLabel->setVisible(shown);
    waitLabel->repaint();  // seen before the long work starts
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  steps.progress = progress(Work::Write);
  const auto outcome = workbooks::exportWorkbook(prompter_, opener_, steps);
  endProgress();
  if (outcome == workbooks::ExportOutcome::NoResult ||
      outcome == workbooks::ExportOutcome::Cancelled) {
    return;
  }
  resultGrid_->refreshRows();  // the export took the blank result rows out, even if it failed
  if (outcome == workbooks::ExportOutcome::Saved) resultGrid_->setFocus();
}

void WorkspaceFrame::addLayoutCode(QWidget* page) {
  choose_ = new QLineEdit(" ", page);
  choose_->setObjectName("CHOOSE");
  choose_->hide();
}

void WorkspaceFrame::markFocusedButtons(QWidget* page) {
  for (QPushButton* b : page->findChildren<QPushButton*>()) {
    b->setStyleSheet(
        "QPushButton:focus { color: red; } QPushButton { color: black; } "
        "QPushButton:disabled { color: gray; }");
  }
}

void WorkspaceFrame::addRoundOff(QWidget* page, QHBoxLayout* row) {
  row->addWidget(new QLabel(msg::kRoundOff, page));
  roundYes_ = new QRadioButton(msg::kYes, page);
  roundNo_ = new QRadioButton(msg::kNo, page);
  auto* group = new QButtonGroup(page);
  group->setObjectName("Optiongroup2");
  group->addButton(roundYes_);
  group->addButton(roundNo_);
  roundYes_->setChecked(true);
  rnd_ = 0;
  connect(roundYes_, &QRadioButton::toggled, this, [this](bool yes) { rnd_ = yes ? 0 : 2; });
  row->addWidget(roundYes_);
  row->addWidget(roundNo_);
}

QPushButton* WorkspaceFrame::button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// ---- Layout code, progress, guard ------------------------------------------------------------

char WorkspaceFrame::layoutCode() const {
  const QString code = choose_ ? choose_->text() : QString();
  return code.isEmpty() ? ' ' : code.at(0).toLatin1();
}

void WorkspaceFrame::setLayoutCode(char code) { choose_->setText(QString(QChar(code))); }

ui::ProgressFn WorkspaceFrame::progress(Work work) {
  // A load and a write show their share done; a matching its steps.
  const bool share = work != Work::Matching;
  const char* label = work == Work::Load    ? msg::kBusyLoading
                      : work == Work::Write ? msg::kBusyWriting
                                            : msg::kBusyMatching;
  const char* bar = work == Work::Load    ? msg::kBusyLoadingBar
                    : work == Work::Write ? msg::kBusyWritingBar
                                          : msg::kBusyMatchingBar;
  return [this, share, label, bar](std::int64_t done, std::int64_t total) {
    if (!busy_) {
      busy_ = true;
      notice_->hide();
      busyLabel_->setText(label);
      progress_->setFormat(bar);
      busyLabel_->show();
      progress_->show();
    }
    // A load counts in the reader's own units (the sheet's bytes), a write in rows, both shown as
    // a share; a matching counts its steps. 0 to 0 keeps the bar busy while the total is unknown.
    const std::int64_t scale = share ? kLoadScale : std::max<std::int64_t>(total, 0);
    progress_->setRange(0,
                        total > 0 ? static_cast<int>(std::min<std::int64_t>(scale, INT32_MAX)) : 0);
    if (total > 0) {
      const std::int64_t part = std::clamp<std::int64_t>(done, 0, total);
      progress_->setValue(static_cast<int>(share ? part * kLoadScale / total : part));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

void WorkspaceFrame::endProgress() {
  busy_ = false;
  busyLabel_->hide();
  progress_->hide();
}

void WorkspaceFrame::guarded(const std::function<void()>& fn) {
  notice_->hide();  // a new action: the last cause has been read
  try {
    fn();
  } catch (const std::exception& e) {
    endProgress();
    prompter_.message(e.what(), ui::mb::kOk + ui::mb::kStop, msg::kErrorTitle, 0);
  }
}

// ---- Keys and cell looks ---------------------------------------------------------------------

bool WorkspaceFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Key preview: the key reaches the window first, then goes on to the control that has it
    // (or stays with the window when no control has the focus).
    auto* w = qobject_cast<QWidget*>(watched);
    const QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (w && w == receiver && (w == this || isAncestorOf(w))) {
      return keyPreview(static_cast<QKeyEvent*>(event));
    }
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box &&
        std::find(selectOnEntry_.begin(), selectOnEntry_.end(), box) != selectOnEntry_.end()) {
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

bool WorkspaceFrame::keyPreview(QKeyEvent* key) {
  // Keys typed during long work arrive once it ends, perhaps after the close box closed the
  // window: a closed window asks nothing.
  if (!isVisible()) return false;
  if (key->key() == Qt::Key_Escape) {
    escape();
    return true;
  }
  if (const int code = keyCode(key); code != 0) arrowKey(code);
  return false;
}

// Yes closes the window and this window's tables only.
void WorkspaceFrame::escape() {
  if (prompter_.show(msg::kSureToExit) != ui::mb::kAnswerYes) return;
  ws_->dropAll();
  close();
}

void WorkspaceFrame::arrowKey(int code) {
  if (pages_->currentIndex() != kResultPage) return;
  const QModelIndex current = resultGrid_->currentIndex();
  const int column = current.isValid() ? current.column() + 1 : 1;
  try {
    if (code == kKeyLeft) styles_.leftKey(column);
    if (code == kKeyRight) styles_.rightKey(column);
    applyCellStyles();
  } catch (const std::exception&) {
    prompter_.show(msg::kRestyleFailed);
  }
}

void WorkspaceFrame::resultCellChanged() {
  const QModelIndex current = resultGrid_->currentIndex();
  if (!current.isValid()) return;
  styles_.currentCellChanged(resultGrid_->gridModel().rowCount() > 0, current.column() + 1);
  applyCellStyles();
}

void WorkspaceFrame::resetCellStyles() {
  styles_.reset();
  applyCellStyles();
}

void WorkspaceFrame::applyCellStyles() {
  std::vector<bool> raised;
  for (int c = 1; c <= styles_.columns(); ++c) raised.push_back(styles_.raised(c));
  resultGrid_->cellLook()->setRaised(std::move(raised));
  resultGrid_->viewport()->update();
  resultGrid_->frozenView()->viewport()->update();
}

// The window stays where it opened, framed on the screen: it cannot be moved.
void WorkspaceFrame::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  refit();
}

void WorkspaceFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pages fill the window but for the busy strip under them: the label, then the bar.
  pages_->resize(width() - 10, std::max(0, height() - kStripHeight));
  const int top = pages_->geometry().bottom() + 3;
  const int strip = std::clamp(height() - top - 1, 8, 22);
  const int labelWidth = std::min(380, width() / 3);
  busyLabel_->setGeometry(10, top, labelWidth, strip);
  notice_->setGeometry(10, top, width() - 20, strip);
  progress_->setGeometry(20 + labelWidth, top, width() - 40 - labelWidth, strip);
  refit();
}

void WorkspaceFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) refit();
}

// The work in progress holds this window's tables: the close box waits for it to end.
void WorkspaceFrame::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void WorkspaceFrame::refit() {
  if (snapping_ || !isVisible()) return;
  snapping_ = true;
  fitFrame();
  snapping_ = false;
}

}  // namespace hx::workspace
