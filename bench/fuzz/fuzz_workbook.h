#pragma once
// Opens a workbook and reads every row of every sheet; a SheetError is a good answer.

#include "common/sheet/workbook.h"

namespace hx::fuzz {

inline void readWholeWorkbook(const std::string& path) {
  try {
    auto book = Workbook::open(path);
    book->sheetNames();
    book->activeSheet();
    for (int s = 1; s <= book->sheetCount() && s <= 64; ++s) {
      try {
        book->readRows(s, [&](const SheetRow& row) {
          for (const auto& c : row.cells) displayText(c, ColumnFormat::Keep, book->date1904());
          return true;
        });
      } catch (const SheetError&) {
      }
    }
  } catch (const SheetError&) {
  }
}

}  // namespace hx::fuzz
