#pragma once
// One worksheet being built: values and range operations collected in memory, then written
// once by WorkbookWriter. Each range operation changes only its own attribute of each cell, so
// "bold A5:X5" after "fill A5:P5" keeps the fill. Text is always a string cell, never a formula.
// Rows the caller declares complete may be taken out and written while the rows below are built,
// so a long sheet never has all its cells in memory.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/xlsx/cell_range.h"
#include "common/xlsx/cell_style.h"
#include "common/xlsx/palette.h"

namespace hx::xlsx {

// A cell as built: its kind, its style and its number or text (the text's bytes are kept by the
// builder).
struct BuiltCell {
  enum class Kind : std::uint8_t { Blank, Text, Number };
  Kind kind = Kind::Blank;
  std::uint32_t style = 0;  // index into the builder's styles; 0 is the default style
  double number = 0;
  std::string_view text;
  bool present() const { return kind != Kind::Blank || style != 0; }
};

using TextBlock = std::shared_ptr<const char[]>;

// The bytes of a sheet's texts, in blocks that never move; rows taken out share them.
class TextStore {
 public:
  const char* add(std::string_view text);
  const std::vector<TextBlock>& blocks() const { return blocks_; }
  void clear();

 private:
  std::vector<TextBlock> blocks_;
  std::shared_ptr<char[]> current_;  // the block being filled
  std::size_t free_ = 0;             // bytes left at its end
};

// Complete rows taken out of a builder: `rows[i]` is row `firstRow + i` (0-based); the block
// covers the rows up to `endRow`, rows with only a height among them. The texts keep the bytes the
// cells point to alive.
struct RowBlock {
  int firstRow = 0;
  int endRow = 0;
  std::vector<std::vector<BuiltCell>> rows{};
  std::map<int, double> heights{};
  std::vector<TextBlock> texts{};
};

class SheetBuilder {
 public:
  explicit SheetBuilder(std::string name);

  // Values; rows and columns 0-based, or an A1 reference.
  void text(int row, int column, std::string_view value);
  void number(int row, int column, double value);
  void text(std::string_view cell, std::string_view value);
  void number(std::string_view cell, double value);

  // Range operations, ranges as "A3:Q3" (style operations need a bounded range).
  void bold(std::string_view range, bool on = true);
  void fontName(std::string_view range, std::string_view name);
  void fontSize(std::string_view range, double points);
  void fontColorIndex(std::string_view range, int paletteIndex);
  void fill(std::string_view range, ui::Rgb colour);
  void fillIndex(std::string_view range, int paletteIndex);
  void border(std::string_view range, int lineStyleCode);  // every edge of every cell
  void horizontalAlign(std::string_view range, int code);  // 2 left, 3 centre, 4 right
  void verticalAlign(std::string_view range, int code);    // 1 top, 2 centre, 3 bottom
  void wrap(std::string_view range, bool on = true);
  void numberFormat(std::string_view range, std::string_view code);
  void merge(std::string_view range);  // overlapping merges are refused (Excel cannot open them)
  void columnWidth(std::string_view range, double width);  // whole columns of the range
  void rowHeight(std::string_view range, double points);   // whole rows of the range
  void freezePanes(std::string_view cell);  // rows above and columns left of it stay in view
  void select(std::string_view cell);

  // The rows above `row` (0-based) are complete: a change to them throws SheetError from now on,
  // and the workbook may write them out and let them go.
  void completeRowsBefore(int row);
  // From now on the sheet is being written out: every change throws SheetError.
  void finish();
  bool finished() const { return finished_; }

  // What WorkbookWriter writes.
  const std::string& name() const { return name_; }
  // The rows still held, from row firstHeldRow() on.
  const std::vector<std::vector<BuiltCell>>& rows() const { return rows_; }
  int firstHeldRow() const { return firstHeld_; }
  // One past the last row with a cell or a height, taken out or not.
  int rowCount() const;
  const std::vector<CellStyle>& styles() const { return styles_; }
  const std::vector<CellRange>& merges() const { return merges_; }
  const std::map<int, double>& columnWidths() const { return widths_; }
  const std::map<int, double>& rowHeights() const { return heights_; }
  const CellRange* frozenAt() const { return frozen_ ? &frozenAt_ : nullptr; }
  const CellRange* selected() const { return hasSelection_ ? &selection_ : nullptr; }

  // For the workbook: called whenever more rows are complete; and takes the complete rows out.
  void onRowsComplete(std::function<void()> listener) { rowsComplete_ = std::move(listener); }
  RowBlock takeCompleteRows();

 private:
  BuiltCell& cell(int row, int column);
  void checkOpen() const;
  void checkRows(int firstRow) const;  // the rows from `firstRow` down may still change
  template <typename Change>
  void restyle(std::string_view range, Change change);
  std::uint32_t intern(const CellStyle& style);

  std::string name_;
  std::vector<std::vector<BuiltCell>> rows_;  // from row firstHeld_ on
  int firstHeld_ = 0;
  int complete_ = 0;  // the rows above are complete
  std::function<void()> rowsComplete_;
  TextStore texts_;
  std::vector<CellStyle> styles_{CellStyle{}};
  std::unordered_map<CellStyle, std::uint32_t, CellStyleHash> styleIds_{{CellStyle{}, 0}};
  std::vector<CellRange> merges_;
  std::map<int, double> widths_;
  std::map<int, double> heights_;
  CellRange frozenAt_, selection_;
  bool frozen_ = false, hasSelection_ = false;
  bool finished_ = false;
};

}  // namespace hx::xlsx
