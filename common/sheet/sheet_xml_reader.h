#pragma once
// Turns the XML of one worksheet part into rows: the <sheetData> grammar of rows and cells,
// with shared and inline strings, cached formula values, and rows or cells without references.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/sheet/rich_text.h"
#include "common/sheet/shared_string_table.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xml_scanner.h"

namespace hx::sheet {

struct SheetXmlContext {
  const SharedStringTable* sharedStrings = nullptr;
  const std::vector<FormatKind>* cellFormats = nullptr;
  bool date1904 = false;
  std::string what;  // names the sheet in errors
};

class SheetXmlReader {
 public:
  using RowFn = std::function<bool(const SheetRow&)>;
  SheetXmlReader(const SheetXmlContext& context, const RowFn& onRow);
  // Reads the whole part; returns early when the callback asks to stop.
  void read(XmlStream& xml);

 private:
  bool take(const XmlToken& t);  // false: stop
  void startRow(const XmlToken& t);
  bool endRow();
  bool deliver(const SheetRow& row);
  bool flushWaiting();
  // A shared-string cell whose text is not looked up yet: Text kind, empty text, index in number.
  static bool isUnresolved(const Cell& c) { return c.kind == CellKind::Text && c.text.empty(); }
  void resolveShared(Cell& cell, const std::vector<std::string>& strings) const;
  void startCell(const XmlToken& t);
  void endCell();
  Cell cellValue() const;
  FormatKind formatOf(std::string_view style) const;
  [[noreturn]] void fail(const char* message) const;

  const SheetXmlContext& context_;
  const RowFn& onRow_;
  bool inSheetData_ = false;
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
  bool rowWaits_ = false;         // the current row holds an unresolved cell
  std::deque<SheetRow> waiting_;  // rows held back until the shared strings are read
};

}  // namespace hx::sheet
