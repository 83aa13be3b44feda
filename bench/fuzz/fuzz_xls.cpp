// The xls reader: compound file, workbook stream and BIFF records.
#include "bench/fuzz/fuzz_input.h"
#include "bench/fuzz/fuzz_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hx::fuzz::readWholeWorkbook(hx::fuzz::inputFile(data, size, ".xls"));
  return 0;
}
