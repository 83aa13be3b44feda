// Writes one real-looking export per reader layout into a folder, to try the page-1 buttons as a
// user would:  export_fixtures <folder>
#include <cstdio>
#include <filesystem>

#include "tests/readers/export_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_fixtures <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  for (const auto& layout : hx::test::exportLayouts()) {
    const bool notes = layout.method == "cleartax_crdr";
    const auto path = folder / (layout.method + ".xlsx");
    hx::test::writeExport(path.string(), layout,
                          notes ? hx::test::noteLines() : hx::test::invoiceLines());
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
