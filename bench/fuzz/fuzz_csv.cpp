// The CSV reader over text of any encoding.
#include <string>

#include "common/sheet/csv_workbook.h"

// A SheetError is an accepted answer to bad text; any other exception escapes and ends the run.
// Returning true asks for the next row.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    hx::sheet::CsvWorkbook book("fuzz.csv", std::string(reinterpret_cast<const char*>(data), size));
    book.readRows(1, [](const hx::sheet::SheetRow& row) {
      for (const auto& c : row.cells) hx::sheet::displayText(c);
      return true;
    });
  } catch (const hx::sheet::SheetError&) {
  }
  return 0;
}
