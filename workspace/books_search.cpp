#include "workspace/books_search.h"

#include <optional>
#include <vector>

#include "common/import/table_fields.h"
#include "workspace/books_shapes.h"
#include "workspace/search_text.h"

namespace hx::workspace {
namespace {

constexpr const char* kBooks = "our_reco";
constexpr const char* kFound = "our_reco1";
constexpr const char* kBooksGrid = "aTemp2";

// Replaces `table` by `select`, a query giving `recno` and then the layout's columns, and gives
// it the field list of those columns in `our_reco`.
void rebuild(table::WorkingSet& ws, const std::string& table, const BooksShape& layout,
             const std::string& select, const std::vector<table::SqlValue>& params = {}) {
  ws.dropTable(table);
  ws.exec("CREATE TABLE " + table + " AS " + select, params);
  std::vector<table::Field> fields = import::pickFields(ws, kBooks, layout.gridColumns);
  if (fields.empty()) return;
  fields.insert(fields.begin(), import::recnoField());
  ws.describe(table, std::move(fields));
}

// `recno` (the row's position in `source`) and the layout's columns of `source`, named as the
// layout spells them whatever the letter case in `source`.
std::string numbered(const BooksShape& layout, const std::string& source) {
  std::string cols;
  for (const std::string& c : layout.gridColumns) cols += ", " + c + " AS " + c;
  return "SELECT row_number() OVER (ORDER BY rowid) AS recno" + cols + " FROM " + source;
}

}  // namespace

bool searchBooks(table::WorkingSet& ws, char layoutCode, const std::string& text) {
  const BooksShape* layout = booksShape(layoutCode);
  if (!layout || !ws.tableExists(kBooks)) return false;
  const std::string cols = import::columnList(layout->gridColumns);
  table::Transaction t(ws);
  rebuild(ws, kFound, *layout,
          "SELECT recno, " + cols + " FROM (" + numbered(*layout, kBooks) + ") WHERE " +
              searchStringSql({"to_gstin", "to_invno", "to_supp"}) + " LIKE " + kSearchPatternSql +
              (layout->foundInGstinOrder ? " ORDER BY to_gstin, recno" : ""),
          {text});
  rebuild(ws, kBooksGrid, *layout,
          "SELECT recno, " + cols + " FROM (" + numbered(*layout, kFound) +
              ") ORDER BY to_gstin, recno");
  t.commit();
  return true;
}

bool showAllBooks(table::WorkingSet& ws, char layoutCode) {
  const BooksShape* layout = booksShape(layoutCode);
  if (!layout || !ws.tableExists(kBooks)) return false;
  table::Transaction t(ws);
  rebuild(ws, kBooksGrid, *layout, numbered(*layout, kBooks) + " ORDER BY rowid");
  t.commit();
  return true;
}

}  // namespace hx::workspace
