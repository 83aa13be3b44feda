#pragma once
// A read-only grid over a WorkingTableModel: captions wrapped and coloured, leading columns
// frozen by a second view laid over the first, cells drawn raised or plain per column.

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "common/ui/qt/working_table_model.h"

namespace hx::ui {

// Draws each cell on its background, raised (3D) or plain by its column.
class CellLookDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // One flag per column; columns beyond the list are plain.
  void setRaised(std::vector<bool> raised) { raised_ = std::move(raised); }
  bool raised(int column) const;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  std::vector<bool> raised_;
};

class GridView : public QTableView {
  Q_OBJECT

 public:
  explicit GridView(table::WorkingSet& ws, QWidget* parent = nullptr);

  WorkingTableModel& gridModel() { return *model_; }
  // Lays the grid out: columns, captions, colours, frozen columns, selection mode.
  void applyLayout(const GridLayout& layout);
  // The grid's source: shows `table` from its first row.
  void showTable(const std::string& table);
  void refreshRows();
  // The rows added to the end of the table shown, shown below the others.
  void showAddedRows();
  // The view that holds the frozen columns (hidden when none are frozen).
  QTableView* frozenView() const { return frozen_; }
  CellLookDelegate* cellLook() const { return delegate_; }
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

 private:
  void syncFrozenColumns();
  void placeFrozen();
  void setupHeader(QHeaderView* header);
  // Row height and grid-line colour from the layout, in both views.
  void applyGridLook(const GridLayout& layout);
  // Column widths from the layout: each column shows its widest value and its caption's
  // longest word whole; the fill column takes what the others leave.
  void fitColumns();
  int fitWidth(const std::string& text) const;
  void fitFillColumn();
  // The header is as high as its tallest caption, wrapped at its column's width.
  void fitHeaderHeight();

  WorkingTableModel* model_;
  QTableView* frozen_;
  CellLookDelegate* delegate_;
  int frozenCount_ = 0;
  int fillColumn_ = -1;
  bool fitting_ = false;  // widths set by the layout, not by the user
};

}  // namespace hx::ui
