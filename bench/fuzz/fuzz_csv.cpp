// The CSV reader over text of any encoding.
#include <string>

#include "common/sheet/csv_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    hx::CsvWorkbook book("fuzz.csv", std::string(reinterpret_cast<const char*>(data), size));
    book.readRows(1, [](const hx::SheetRow& row) {
      for (const auto& c : row.cells) hx::displayText(c);
      return true;
    });
  } catch (const hx::SheetError&) {
  }
  return 0;
}
