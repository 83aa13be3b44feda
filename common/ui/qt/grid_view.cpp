/*
 * Shows one model through two table views: the main one, which scrolls sideways, and a second laid
 * over its left edge that shows just the frozen columns. They share the selection, and signals
 * between their headers and scroll bars keep widths and rows in step. A layout goes to the model
 * first, then the columns are measured from it, then the frozen view copies the widths and is
 * placed. Later changes of size or width place it again.
 */
#include "common/ui/qt/grid_view.h"

#include <qdrawutil.h>

#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>

#include "common/ui/qt/caption_header.h"

namespace hx::ui {
namespace {

constexpr int kRowHeight = 22;  // pixels, unless the layout sets its own

}  // namespace

// A column outside the list counts as flat, which includes the -1 of an invalid index.
bool CellLookDelegate::raised(int column) const {
  return column >= 0 && static_cast<size_t>(column) < raised_.size() &&
         raised_[static_cast<size_t>(column)];
}

void CellLookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (raised(index.column())) {
    // Drawn after the base painting, so the cell's background cannot cover the edge.
    qDrawShadePanel(painter, option.rect.adjusted(0, 0, -1, -1), option.palette, false, 1);
  }
}

// The model, the frozen view and the delegate are children of this view, which deletes them. A
// view does not own its item delegate, so one can serve both.
GridView::GridView(table::WorkingSet& ws, QWidget* parent)
    : QTableView(parent),
      model_(new WorkingTableModel(ws, this)),
      frozen_(new QTableView(this)),
      delegate_(new CellLookDelegate(this)) {
  setHorizontalHeader(new CaptionHeader(this));
  setModel(model_);
  setItemDelegate(delegate_);
  setEditTriggers(NoEditTriggers);
  setWordWrap(false);
  setupHeader(horizontalHeader());
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  frozen_->setHorizontalHeader(new CaptionHeader(frozen_));
  frozen_->setModel(model_);
  frozen_->setItemDelegate(delegate_);
  // Must follow both setModel calls, since setModel gives a view a new selection model. Sharing it
  // makes a click in one view select in the other.
  frozen_->setSelectionModel(selectionModel());
  frozen_->setEditTriggers(NoEditTriggers);
  // The keyboard stays with the main view, whose moveCursor and scrollTo know about the frozen
  // columns.
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->setVisible(false);
  frozen_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setupHeader(frozen_->horizontalHeader());
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setStyleSheet("QTableView { border: none; }");
  frozen_->hide();
  // The frozen view has to lie above the viewport to cover the columns that scroll beneath it.
  viewport()->stackUnder(frozen_);

  // Any column can be resized, the frozen ones through their own header; the caption heights
  // follow the new widths.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            if (section < frozenCount_) {
              frozen_->setColumnWidth(section, size);
              placeFrozen();
            }
            // fitColumns sets many widths in a row and measures the captions once at its end, so
            // the flag holds this back meanwhile.
            if (!fitting_) fitHeaderHeight();
          });
  connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            // The comparison ends the echo between the headers: dragging a frozen column from 80
            // to 100 sets the main one to 100, whose signal finds the frozen one at 100 already.
            if (section < frozenCount_ && columnWidth(section) != size)
              setColumnWidth(section, size);
          });
  // Connecting both ways does not loop, because setValue with the current value emits nothing.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // Passed on as this view's own signals, so a listener needs to connect to the main view alone.
  connect(frozen_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
  connect(frozen_, &QTableView::clicked, this, &QTableView::clicked);
}

// Captions centred and wrapped on their line breaks, on the colour the model gives.
void GridView::setupHeader(QHeaderView* header) {
  header->setStyle(QStyleFactory::create("Fusion"));
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
}

void GridView::applyLayout(const GridLayout& layout) {
  model_->setGridLayout(layout);
  applyGridLook(layout);
  setSelectionBehavior(layout.cellSelection ? SelectItems : SelectRows);
  setSelectionMode(SingleSelection);
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(SingleSelection);
  // A layout that freezes 5 of its 3 columns freezes 3.
  frozenCount_ = std::min(layout.frozenColumns, static_cast<int>(layout.columns.size()));
  // Needs the layout in the model and the frozen count set; syncFrozenColumns then copies the
  // widths found here.
  fitColumns();
  syncFrozenColumns();
}

void GridView::applyGridLook(const GridLayout& layout) {
  const int height = layout.rowHeight > 0 ? layout.rowHeight : kRowHeight;
  verticalHeader()->setDefaultSectionSize(height);
  frozen_->verticalHeader()->setDefaultSectionSize(height);
  QString lines;
  if (const auto& c = layout.gridLines) {
    lines =
        QString("QTableView { gridline-color: rgb(%1, %2, %3); }").arg(c->r).arg(c->g).arg(c->b);
  }
  setStyleSheet(lines);
  // setStyleSheet replaces the whole sheet, so the border rule is given again with the lines.
  frozen_->setStyleSheet("QTableView { border: none; } " + lines);
}

// Room around a cell's text: the style's item text margin on each side and the grid line, or the
// header's section margins, whichever is more.
int GridView::fitWidth(const std::string& text) const {
  // No text asks for no width, which leaves the caption or the 40 pixel minimum to decide.
  if (text.empty()) return 0;
  const QString t = QString::fromStdString(text);
  const int cellMargin =
      2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  const int headerMargin =
      2 * horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  // Bold text runs wider, so it is measured in the weight the cells are painted in.
  QFont cells = font();
  cells.setBold(model_->gridLayout().boldText);
  // With 100 pixels of text, a cell margin of 6 and a header margin of 8, the width is 100 + 8 + 2
  // = 110.
  return QFontMetrics(cells).horizontalAdvance(t) + std::max(cellMargin, headerMargin) + 2;
}

// Captions can wrap between words, so the longest word is what a column must hold. With no fit,
// words of 30 and 45 pixels and a header margin of 10, the width is 55. The model's column count
// indexes the layout's columns and must not exceed them.
void GridView::fitColumns() {
  const GridLayout& layout = model_->gridLayout();
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics captions(bold);
  const int headerMargin =
      2 * horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
  fitting_ = true;
  fillColumn_ = -1;
  for (int c = 0; c < model_->columnCount(); ++c) {
    const GridColumn& column = layout.columns[static_cast<size_t>(c)];
    int width = fitWidth(column.fit);
    for (const QString& word : QString::fromStdString(column.caption)
                                   .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      width = std::max(width, captions.horizontalAdvance(word) + headerMargin);
    setColumnWidth(c, std::max(width, 40));
    // The first fill column wins; a later one keeps the width just set.
    if (column.fill && fillColumn_ < 0) fillColumn_ = c;
  }
  // Waits until the other columns have their widths, since it takes what they leave.
  fitFillColumn();
  fitting_ = false;
  fitHeaderHeight();
}

// With a viewport of 1000 and bounds of 150 and 400, others of 700 give 300. Others of 900 leave
// 100, which is raised to 150, so the grid scrolls sideways; others of 500 leave 500, which is cut
// to 400.
void GridView::fitFillColumn() {
  if (fillColumn_ < 0 || fillColumn_ >= model_->columnCount()) return;
  const GridColumn& column = model_->gridLayout().columns[static_cast<size_t>(fillColumn_)];
  int others = 0;
  for (int c = 0; c < model_->columnCount(); ++c)
    if (c != fillColumn_) others += columnWidth(c);
  const int least = std::max(fitWidth(column.fit), 40);
  // std::clamp needs its bounds in order. Without a fitAtMost both are equal, and the column stays
  // at its least width.
  const int most = std::max(least, fitWidth(column.fitAtMost));
  // Restored rather than cleared, because fitColumns calls this with the flag already set and
  // still needs it afterwards.
  const bool was = fitting_;
  fitting_ = true;
  setColumnWidth(fillColumn_, std::clamp(viewport()->width() - others, least, most));
  fitting_ = was;
}

void GridView::fitHeaderHeight() {
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics captions(bold);
  const int margin =
      horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  int height = captions.height();
  const GridLayout& layout = model_->gridLayout();
  for (int c = 0; c < model_->columnCount(); ++c) {
    const QString caption = QString::fromStdString(layout.columns[static_cast<size_t>(c)].caption);
    // The width is kept at 1 or more for columns narrower than their margins; the 10000 is just
    // ample height for wrapped lines.
    const QRect room(0, 0, std::max(1, columnWidth(c) - 2 * margin), 10000);
    height = std::max(
        height, captions.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption).height());
  }
  // A tallest caption of 32 with a margin of 4 gives 32 + 8 + 6 = 46.
  horizontalHeader()->setFixedHeight(height + 2 * margin + 6);
  placeFrozen();
}

void GridView::showTable(const std::string& table) {
  model_->setTable(table);
  syncFrozenColumns();
  if (model_->rowCount() > 0) scrollToTop();
}

void GridView::showAddedRows() { model_->showAddedRows(); }

void GridView::refreshRows() {
  model_->refresh();
  syncFrozenColumns();
}

void GridView::syncFrozenColumns() {
  const int columns = model_->columnCount();
  for (int c = 0; c < columns; ++c) {
    frozen_->setColumnHidden(c, c >= frozenCount_);
    if (c < frozenCount_) frozen_->setColumnWidth(c, columnWidth(c));
  }
  frozen_->setVisible(frozenCount_ > 0);
  placeFrozen();
}

void GridView::placeFrozen() {
  if (frozenCount_ == 0) return;
  int width = 0;
  for (int c = 0; c < frozenCount_; ++c) width += columnWidth(c);
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  // Starts inside the frame and spans header and rows, ending where the viewport does, so a
  // horizontal scroll bar stays uncovered.
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                       viewport()->height() + horizontalHeader()->height());
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // Runs after the base call has sized the viewport and before placeFrozen, since the fill column
  // may itself be frozen.
  fitFillColumn();
  placeFrozen();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  // The viewport's height can change without a resize of the window, as when a scroll bar appears.
  placeFrozen();
}

// Moving left into the frozen columns scrolls the others back so the current cell stays seen.
QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  if (frozenCount_ > 0 && cursorAction == MoveLeft && current.column() >= frozenCount_) {
    int frozenWidth = 0;
    for (int c = 0; c < frozenCount_; ++c) frozenWidth += columnWidth(c);
    const int x = visualRect(current).topLeft().x();
    if (x < frozenWidth) {
      const int newValue = horizontalScrollBar()->value() + x - frozenWidth;
      horizontalScrollBar()->setValue(newValue);
    }
  }
  return current;
}

// A frozen cell is always in view sideways: only the rows scroll to it.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The base call may scroll both ways; putting this value back undoes the sideways part and keeps
  // the move to the row.
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (index.column() < frozenCount_) horizontalScrollBar()->setValue(sideways);
}

}  // namespace hx::ui
