// Writes the purchase registers of the books reader tests into a folder, for checks by hand
// (opening them in a spreadsheet program, loading them in the program).
//   books_fixture_tool FOLDER

#include <filesystem>
#include <iostream>

#include "tests/readers/books_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: books_fixture_tool FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  try {
    std::filesystem::create_directories(folder);
    hx::test::writeTallyErp9((folder / "tally_erp9_purchase_register.xlsx").string());
    hx::test::writeTallyPrime((folder / "tallyprime_purchase_register.xlsx").string());
    hx::test::writeAce((folder / "ace_purchase_items.xlsx").string());
    hx::test::writeMarg((folder / "marg_purchase.xlsx").string());
    hx::test::writeBusy((folder / "busy_purchase.xlsx").string());
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::cout << "written to " << folder.string() << "\n";
  return 0;
}
