#include "common/ui/qt/grid_view.h"

#include <qdrawutil.h>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>

namespace hx::ui {

bool CellLookDelegate::raised(int column) const {
  return column >= 0 && static_cast<size_t>(column) < raised_.size() &&
         raised_[static_cast<size_t>(column)];
}

void CellLookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (raised(index.column())) {
    qDrawShadePanel(painter, option.rect.adjusted(0, 0, -1, -1), option.palette, false, 1);
  }
}

GridView::GridView(table::WorkingSet& ws, QWidget* parent)
    : QTableView(parent),
      model_(new WorkingTableModel(ws, this)),
      frozen_(new QTableView(this)),
      delegate_(new CellLookDelegate(this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  setEditTriggers(NoEditTriggers);
  setWordWrap(false);
  setupHeader(horizontalHeader());
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(22);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  frozen_->setModel(model_);
  frozen_->setItemDelegate(delegate_);
  frozen_->setSelectionModel(selectionModel());
  frozen_->setEditTriggers(NoEditTriggers);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->setVisible(false);
  frozen_->verticalHeader()->setDefaultSectionSize(22);
  frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setupHeader(frozen_->horizontalHeader());
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setStyleSheet("QTableView { border: none; }");
  frozen_->hide();
  viewport()->stackUnder(frozen_);

  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            if (section < frozenCount_) {
              frozen_->setColumnWidth(section, size);
              placeFrozen();
            }
          });
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(frozen_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
  connect(frozen_, &QTableView::clicked, this, &QTableView::clicked);
}

// Captions centred and wrapped on their line breaks, on the colour the model gives; the Fusion
// style is the one that paints a header section's background from the model.
void GridView::setupHeader(QHeaderView* header) {
  header->setStyle(QStyleFactory::create("Fusion"));
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setHighlightSections(false);
  header->setMinimumHeight(40);
}

void GridView::applyLayout(const GridLayout& layout) {
  model_->setGridLayout(layout);
  setSelectionBehavior(layout.cellSelection ? SelectItems : SelectRows);
  setSelectionMode(SingleSelection);
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(SingleSelection);
  frozenCount_ = std::min(layout.frozenColumns, static_cast<int>(layout.columns.size()));
  for (int c = 0; c < model_->columnCount(); ++c) {
    const GridColumn& column = layout.columns[static_cast<size_t>(c)];
    const int byKind = column.kind == GridCellKind::Amount ? 100 : 130;
    setColumnWidth(c, column.width > 0 ? column.width : (c == 0 ? 60 : byKind));
  }
  syncFrozenColumns();
}

void GridView::showTable(const std::string& table) {
  model_->setTable(table);
  syncFrozenColumns();
  if (model_->rowCount() > 0) scrollToTop();
}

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
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                       viewport()->height() + horizontalHeader()->height());
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placeFrozen();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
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
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (index.column() < frozenCount_) horizontalScrollBar()->setValue(sideways);
}

}  // namespace hx::ui
