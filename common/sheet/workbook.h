#pragma once
// Reading workbooks the way the loaders need them: xlsx/xlsm, xls (BIFF5/BIFF8) and CSV text,
// chosen by the file's first bytes. Sheets are addressed 1-based in workbook order, hidden ones
// counted. Rows stream in order so a 100,000-row sheet never sits in memory whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui/progress.h"

namespace hx::sheet {

class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CellKind { Empty, Number, Text, Boolean, Error };
// What the cell's number format makes of it.
enum class FormatKind : std::uint8_t { General, Text, Date };

struct Cell {
  CellKind kind = CellKind::Empty;
  FormatKind format = FormatKind::General;
  double number = 0;  // Number (a date cell holds its serial day here); Boolean as 0/1
  std::string text;   // Text and Error ("#N/A"); UTF-8, non-breaking spaces kept
};

// The format a loader gives a column before reading it.
enum class ColumnFormat { Keep, Text /* "@" */, Dmy /* "dd-mm-yyyy" */ };

struct SheetRow {
  int number = 0;           // 1-based sheet row number
  std::vector<Cell> cells;  // index 0 is column A; missing cells are Empty; trailing empties cut
};

// "A".."XFD" <-> 0-based column index.
std::string columnLetters(int index);
int columnIndex(std::string_view letters);  // -1 when not a column

class Workbook {
 public:
  virtual ~Workbook() = default;
  // Opens by content; throws SheetError for an unknown, encrypted, broken or hostile file.
  static std::unique_ptr<Workbook> open(const std::string& path);

  virtual int sheetCount() const = 0;
  virtual std::vector<std::string> sheetNames() const = 0;
  virtual int activeSheet() const = 0;  // 1-based: the sheet the workbook opens on
  virtual bool date1904() const = 0;
  // Streams the rows of sheet `sheet` (1-based) that hold at least one cell, in order, up to the
  // last row that holds a value. The callback returns false to stop. Throws SheetError.
  virtual void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                        const ui::ProgressFn& progress = {}) = 0;
  // The path the workbook was opened from (empty for one made otherwise), for messages.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The text Excel would have written for the cell to a CSV file, under the loader's column format:
// numbers without exponent or thousands separators (integers of up to 15 digits whole), dates and
// numbers in a Dmy column as dd-mm-yyyy, Text-format columns showing a number as its plain digits,
// booleans TRUE/FALSE, text as it stands.
std::string displayText(const Cell& cell, ColumnFormat format = ColumnFormat::Keep,
                        bool date1904 = false);

}  // namespace hx::sheet
