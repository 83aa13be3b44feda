#pragma once
// A CSV text file (RFC 4180, comma separated, UTF-8 or Windows-1252) as a one-sheet workbook.
// Every field is a text cell: what the file says, nothing guessed.

#include "common/sheet/workbook.h"

namespace hx::sheet {

class CsvWorkbook : public Workbook {
 public:
  // `text` is the file's content; throws SheetError when it is not text.
  CsvWorkbook(const std::string& path, std::string text);

  int sheetCount() const override { return 1; }
  std::vector<std::string> sheetNames() const override { return {name_}; }
  int activeSheet() const override { return 1; }
  bool date1904() const override { return false; }
  void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                const ui::ProgressFn& progress = {}) override;

 private:
  std::string path_;
  std::string name_;
  std::string text_;  // UTF-8
};

}  // namespace hx::sheet
