#pragma once
// Opens a workbook and reads every row of every sheet; a SheetError is a good answer.

#include "common/sheet/workbook.h"

namespace hx::fuzz {

inline void readWholeWorkbook(const std::string& path) {
  try {
    auto book = sheet::Workbook::open(path);
    book->sheetNames();
    book->activeSheet();
    for (int s = 1; s <= book->sheetCount() && s <= 64; ++s) {
      try {
        book->readRows(s, [&](const sheet::SheetRow& row) {
          for (const auto& c : row.cells)
            sheet::displayText(c, sheet::ColumnFormat::Keep, book->date1904());
          return true;
        });
      } catch (const sheet::SheetError&) {
      }
    }
  } catch (const sheet::SheetError&) {
  }
}

}  // namespace hx::fuzz
