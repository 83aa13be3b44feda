#pragma once
// A read-only view of one working table laid out by a GridLayout. Rows are fetched lazily in
// pages by rowid, so a grid over 100,000 rows opens and scrolls without reading the whole table.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/table/working_set.h"
#include "common/ui/grid_layout.h"

namespace hx::ui {

class WorkingTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kPageRows = 256;
  static constexpr int kCachedPages = 64;

  explicit WorkingTableModel(table::WorkingSet& ws, QObject* parent = nullptr);

  // Sets the columns, captions and colours; keeps the table.
  void setGridLayout(const GridLayout& layout);
  const GridLayout& gridLayout() const { return layout_; }
  // Shows `table` from its first row (the grid's source); an absent table shows no rows.
  void setTable(const std::string& table);
  const std::string& table() const { return table_; }
  // Reads the table again (after its rows changed in place).
  void refresh();
  // Shows the rows added to the end of the table since it was read (rowids above the last one
  // shown); the rows shown stay as they are, so the view repaints only where rows appear.
  void showAddedRows();

  // The rowid of a row shown, for callers that act on it (the Change Data dialog).
  std::int64_t rowId(int row) const { return rowIds_.at(static_cast<size_t>(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Pages read from the table so far: what opening and scrolling cost, counted instead of timed.
  int pagesFetched() const { return pagesFetched_; }

 private:
  struct Page {
    std::vector<QStringList> cells;  // one list per row, one text per column
    std::vector<bool> tinted;
  };
  void resolveFields();
  const Page& page(int pageNo) const;
  Page fetch(int pageNo) const;
  void readPage(Page& p, size_t first, size_t end) const;
  QString cellText(const table::Row& row, int i, GridCellKind kind) const;

  table::WorkingSet& ws_;
  GridLayout layout_;
  std::string table_;
  std::vector<std::int64_t> rowIds_;
  std::string selectList_;  // the expressions that give each column, then the tint field
  bool hasTint_ = false;
  mutable std::unordered_map<int, Page> pages_;
  mutable std::list<int> recent_;  // page numbers, most recent first
  mutable int pagesFetched_ = 0;
};

QColor toQColor(ui::Rgb rgb);

}  // namespace hx::ui
