#pragma once
// Turns the XML of one worksheet part into rows: the <sheetData> grammar of rows and cells,
// with shared and inline strings, cached formula values, and rows or cells without references.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/sheet/read_budget.h"
#include "common/sheet/rich_text.h"
#include "common/sheet/shared_string_table.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xml_scanner.h"

namespace hx::sheet {

struct SheetXmlContext {
  const SharedStringTable* sharedStrings = nullptr;
  const std::vector<FormatKind>* cellFormats = nullptr;
  bool date1904 = false;
  std::string what;              // names the sheet in errors
  ReadBudget* budget = nullptr;  // counts the rows held back and the cell being read
  std::string part;              // the sheet's part, for the budget's message
};

// What a row holds in memory, as the budget counts it.
std::int64_t heldBytes(const SheetRow& row);
// Looks up the shared-string cells of a row read while the table was not ready and cuts the
// empties this leaves at its end; false when a cell names no string.
bool resolveSharedCells(SheetRow& row, const std::vector<std::string>& strings);

class SheetXmlReader {
 public:
  // May move the row's cells out.
  using RowFn = std::function<bool(SheetRow&)>;
  // `holdRows` false: rows whose shared strings are not read yet go to the callback as they
  // stand instead of waiting, their cells unresolved (Text kind, empty text, index in number).
  SheetXmlReader(const SheetXmlContext& context, const RowFn& onRow, bool holdRows = true);
  ~SheetXmlReader();
  SheetXmlReader(const SheetXmlReader&) = delete;
  SheetXmlReader& operator=(const SheetXmlReader&) = delete;
  // Reads the whole part, or the rest of it; returns early when the callback asks to stop.
  void read(XmlStream& xml);
  // Reads up to the rows: true when the stream stands just past the <sheetData> start tag;
  // otherwise the whole part has been read.
  bool readUpToRows(XmlStream& xml);
  // Goes on from a point inside <sheetData> between two rows, after row `lastRow` and `cells`
  // cells with values.
  void resumeBetweenRows(int lastRow, std::int64_t cells);
  bool betweenRows() const {
    return inSheetData_ && !inRow_ && !inCell_ && !inValue_ && !inInline_;
  }
  bool stopped() const { return done_; }
  int lastRow() const { return row_.number; }
  std::int64_t cells() const { return cells_; }
  // The number of the first row started here, 0 before any.
  int firstRow() const { return firstRow_; }

 private:
  bool take(const XmlToken& t);  // false: stop
  void startRow(const XmlToken& t);
  bool endRow();
  bool deliver(SheetRow& row);
  bool flushWaiting();
  // A shared-string cell whose text is not looked up yet: Text kind, empty text, index in number.
  static bool isUnresolved(const Cell& c) { return c.kind == CellKind::Text && c.text.empty(); }
  void resolveShared(Cell& cell, const std::vector<std::string>& strings) const;
  void startCell(const XmlToken& t);
  void endCell();
  Cell cellValue();  // takes the inline text over
  FormatKind formatOf(std::string_view style) const;
  [[noreturn]] void fail(const char* message) const;

  const SheetXmlContext& context_;
  const RowFn& onRow_;
  bool holdRows_;
  bool inSheetData_ = false;
  bool sheetDataRead_ = false;
  bool done_ = false;
  SheetRow row_;
  bool inRow_ = false;
  int column_ = -1;  // 0-based column of the current cell
  bool inCell_ = false;
  // The cell's "t" attribute.
  enum class ValueType { Number, Shared, Inline, FormulaText, Error, Boolean, IsoDate };
  static ValueType valueType(std::string_view t);
  ValueType type_ = ValueType::Number;
  FormatKind format_ = FormatKind::General;
  std::string value_;
  bool inValue_ = false;
  bool inInline_ = false;
  bool hasInline_ = false;
  RichText inline_;
  std::int64_t cells_ = 0;
  int firstRow_ = 0;
  bool rowWaits_ = false;          // the current row holds an unresolved cell
  std::deque<SheetRow> waiting_;   // rows held back until the shared strings are read
  std::int64_t waitingBytes_ = 0;  // what waiting_ holds, counted in the budget
};

}  // namespace hx::sheet
