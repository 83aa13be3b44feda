/*
 * Feeds a Qt view from a working table while holding just the rowids of all rows and the texts of
 * recently used pages. setGridLayout(), setTable() and refresh() each run resolveFields() inside a
 * model reset, which builds the select list, reads the rowids and empties the cache. data() then
 * turns a row number into a page and an offset, and page() serves it from the cache or has fetch()
 * and readPage() read it. rowIds_ must stay in ascending order, since paging, matching and
 * showAddedRows() rest on it.
 */
#include "common/ui/qt/working_table_model.h"

#include <QBrush>
#include <QFont>
#include <algorithm>
#include <cctype>

#include "common/table/money.h"
#include "common/text/ascii_case.h"

namespace hx::ui {
namespace {

// Table and column names go into the SQL text itself, as SQL cannot bind them as parameters;
// rowids are bound.
std::string quoted(const std::string& name) { return table::WorkingSet::quote(name); }

Qt::Alignment alignmentOf(const GridColumn& column) {
  switch (column.align) {
    case GridAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlign::Centre:
      return Qt::AlignCenter;
    case GridAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlign::Auto:
      break;
  }
  // Reached for Auto: the kind of cell decides, with amounts to the right and the rest to the
  // left.
  return column.kind == GridCellKind::Amount ? Qt::AlignRight | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QColor toQColor(ui::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// The model keeps a reference, so the working set must outlive it.
WorkingTableModel::WorkingTableModel(table::WorkingSet& ws, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws) {}

void WorkingTableModel::setGridLayout(const GridLayout& layout) {
  beginResetModel();
  layout_ = layout;
  // The select list follows the order of the layout's columns, so a new layout makes both it and
  // the cached pages stale.
  resolveFields();
  endResetModel();
}

void WorkingTableModel::setTable(const std::string& table) {
  beginResetModel();
  table_ = table;
  resolveFields();
  endResetModel();
}

void WorkingTableModel::refresh() {
  beginResetModel();
  resolveFields();
  endResetModel();
}

void WorkingTableModel::showAddedRows() {
  if (table_.empty() || !ws_.tableExists(table_)) return;
  std::vector<std::int64_t> added;
  // Picks up from the last rowid shown, or from 0 in an empty grid. With rowids up to 300 shown
  // and 301 and 302 added, this finds those two.
  ws_.query("SELECT rowid FROM " + quoted(table_) + " WHERE rowid > ? ORDER BY rowid",
            {rowIds_.empty() ? std::int64_t{0} : rowIds_.back()}, [&](const table::Row& r) {
              added.push_back(r.integer(0));
              return true;
            });
  // beginInsertRows() must not be given an empty range.
  if (added.empty()) return;
  const int first = static_cast<int>(rowIds_.size());
  // Announced before rowIds_ grows, because rowCount() reads its size and Qt expects the old count
  // until then. 300 rows plus 2 new ones announce rows 300 to 301.
  beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
  rowIds_.insert(rowIds_.end(), added.begin(), added.end());
  // The last page read may have ended where the new rows begin: it is read again when shown.
  const int lastPage = first / kPageRows;
  // With 300 rows shown before, lastPage is 1: the cached page holding rows 256 to 299 goes, and
  // page 0 stays. Each page leaves pages_ and recent_ together, as eviction in page() relies on
  // both listing the same pages.
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (it->first >= lastPage) {
      recent_.remove(it->first);
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
  endInsertRows();
}

// Maps each column to the first of its fields the table has (a missing one shows blank), reads
// the rowids of every row and forgets the cached pages.
void WorkingTableModel::resolveFields() {
  // Everything derived from the table is cleared first, so an absent table leaves a grid with no
  // rows and no old texts.
  pages_.clear();
  recent_.clear();
  rowIds_.clear();
  selectList_.clear();
  hasTint_ = false;
  if (table_.empty() || !ws_.tableExists(table_)) return;
  const std::vector<std::string> names = ws_.columns(table_);
  // Gives the table's own spelling of the name, ignoring ASCII case, or an empty string when the
  // table has no such field.
  const auto find = [&](const std::string& field) -> std::string {
    for (const std::string& n : names)
      if (text::equalsNoCase(n, field)) return n;
    return {};
  };
  std::vector<std::string> exprs;
  for (const GridColumn& c : layout_.columns) {
    // A column without a match still takes its place in the list, so that expression i belongs to
    // layout column i.
    std::string expr = "NULL";
    // A column that names no field at all shows the table's first one.
    if (c.fields.empty() && !names.empty()) expr = quoted(names.front());
    for (const std::string& f : c.fields) {
      if (std::string n = find(f); !n.empty()) {
        expr = quoted(n);
        break;
      }
    }
    exprs.push_back(expr);
  }
  // The tint field goes after the columns, where readPage() looks for it. Fields Name and a
  // missing one, with tint field Status, give Name, NULL, Status, each name quoted.
  if (layout_.tint) {
    if (std::string n = find(layout_.tint->field); !n.empty()) {
      exprs.push_back(quoted(n));
      hasTint_ = true;
    }
  }
  for (size_t i = 0; i < exprs.size(); ++i) selectList_ += (i ? "," : "") + exprs[i];
  ws_.query("SELECT rowid FROM " + quoted(table_) + " ORDER BY rowid", {},
            [&](const table::Row& r) {
              rowIds_.push_back(r.integer(0));
              return true;
            });
}

QString WorkingTableModel::cellText(const table::Row& row, int i, GridCellKind kind) const {
  if (row.isNull(i)) return {};
  if (kind == GridCellKind::Amount) {
    const table::SqlValue v = row.value(i);
    // An amount not stored as an integer falls through and is shown as its plain text.
    if (const auto* n = std::get_if<std::int64_t>(&v))
      return QString::fromStdString(table::Money::fromPaise(*n).format(2));
  }
  return QString::fromStdString(row.text(i));
}

// Reads the rows of one page by rowid; a row deleted since the rowids were read stays blank in
// its place, so no row ever shows another row's values. A table dropped or reshaped under the
// grid leaves the page blank until the grid is given its table again: painting never throws.
WorkingTableModel::Page WorkingTableModel::fetch(int pageNo) const {
  const size_t first = static_cast<size_t>(pageNo) * kPageRows;
  // The last page may be short: with 300 rows, page 1 runs from 256 to 300 and holds 44.
  const size_t end = std::min(rowIds_.size(), first + kPageRows);
  ++pagesFetched_;
  Page p;
  p.cells.resize(end - first);
  p.tinted.resize(end - first, false);
  try {
    readPage(p, first, end);
  } catch (const std::exception&) {
    // The read may have failed halfway, so rows already filled in are blanked too. The blank page
    // is cached like any other.
    p.cells.assign(end - first, QStringList());
    p.tinted.assign(end - first, false);
  }
  return p;
}

void WorkingTableModel::readPage(Page& p, size_t first, size_t end) const {
  const int columns = static_cast<int>(layout_.columns.size());
  // The rowid follows the columns and the tint field: with 3 columns it is at index 4 with a tint,
  // at 3 without.
  const int rowidAt = columns + (hasTint_ ? 1 : 0);
  const std::string sql = "SELECT " + selectList_ + ", rowid FROM " + quoted(table_) +
                          " WHERE rowid BETWEEN ? AND ? ORDER BY rowid";
  // Walks the page's rowids and the query's rows side by side, both ascending. If the page expects
  // 5, 6, 8 and the table now gives 5, 7, 8, then 5 matches, 7 moves k past 6 and is skipped, and
  // 8 matches; 6 stays blank.
  size_t k = first;
  ws_.query(sql, {rowIds_[first], rowIds_[end - 1]}, [&](const table::Row& r) {
    const std::int64_t rowid = r.integer(rowidAt);
    while (k < end && rowIds_[k] < rowid) ++k;
    if (k == end) return false;
    if (rowIds_[k] != rowid) return true;  // a row added since: not shown until refreshed
    QStringList& cells = p.cells[k - first];
    cells.reserve(columns);
    for (int i = 0; i < columns; ++i) cells.push_back(cellText(r, i, layout_.columns[i].kind));
    // hasTint_ is set only when the layout has a tint, so it guards both the extra field and the
    // dereference.
    p.tinted[k - first] = hasTint_ && r.text(columns) == layout_.tint->value;
    return true;
  });
}

const WorkingTableModel::Page& WorkingTableModel::page(int pageNo) const {
  auto it = pages_.find(pageNo);
  if (it != pages_.end()) {
    // A page used again moves to the front, so the back of the list is the one unused longest. The
    // list holds at most kCachedPages entries, which keeps this linear search short.
    recent_.remove(pageNo);
    recent_.push_front(pageNo);
    return it->second;
  }
  // Makes room before reading: 64 pages of 256 rows keep at most 16,384 rows of text. A reference
  // returned earlier may dangle after this, so callers must finish with one page before asking for
  // another.
  if (recent_.size() >= kCachedPages) {
    pages_.erase(recent_.back());
    recent_.pop_back();
  }
  recent_.push_front(pageNo);
  return pages_.emplace(pageNo, fetch(pageNo)).first->second;
}

int WorkingTableModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children; Qt asks for this with a valid parent, and a table model must answer 0.
  return parent.isValid() ? 0 : static_cast<int>(rowIds_.size());
}

int WorkingTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(layout_.columns.size());
}

QVariant WorkingTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const GridColumn& column = layout_.columns[static_cast<size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // Row 300 is row 44 of page 1.
      const Page& p = page(index.row() / kPageRows);
      const size_t r = static_cast<size_t>(index.row() % kPageRows);
      if (p.cells[r].isEmpty()) return {};  // a row deleted since the rowids were read
      return p.cells[r][index.column()];
    }
    case Qt::BackgroundRole: {
      const Page& p = page(index.row() / kPageRows);
      const size_t r = static_cast<size_t>(index.row() % kPageRows);
      const bool tinted = p.tinted[r];
      // The tint colours the whole row, replacing each column's own colour.
      return QBrush(toQColor(tinted ? layout_.tint->colour : column.cellColour));
    }
    case Qt::TextAlignmentRole:
      return QVariant(alignmentOf(column));
    case Qt::FontRole: {
      // With no font given, the view draws in its own.
      if (!layout_.boldText) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant WorkingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    // Row headers get Qt's default, the row number counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const GridColumn& column = layout_.columns[static_cast<size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(column.caption);
    case Qt::BackgroundRole:
      return QBrush(toQColor(column.captionColour));
    case Qt::ForegroundRole:  // bold captions, white or black as reads best on the colour
      return QBrush(toQColor(captionTextColour(column.captionColour)));
    case Qt::FontRole: {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::TextAlignmentRole:  // a caption too long for its column goes on to a second line
      return QVariant(Qt::AlignCenter | Qt::TextWordWrap);
    default:
      return {};
  }
}

Qt::ItemFlags WorkingTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without the editable flag the view opens no editor on a cell.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace hx::ui
