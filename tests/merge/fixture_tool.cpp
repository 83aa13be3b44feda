// Writes twelve monthly portal workbooks of one taxpayer and year into a folder, named as the
// merge windows look for them, to try a merge window by hand:
//   merge_month_fixtures FOLDER [2a|2b|later|notes] [B2B-LINES] [MISSING-MONTH] [SHORT-MONTH]
//   [YEAR]
// MISSING-MONTH (1..12 of the year from April of YEAR, 2024 unless given) is left out;
// SHORT-MONTH has five sheets. "notes" writes GSTR-2A workbooks whose note sheet holds notes
// on several rate lines, for the credit/debit-note merge.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/merge/month_workbooks.h"

int main(int argc, char** argv) {
  using namespace hx::merge::test;
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s FOLDER [2a|2b|later|notes] [B2B-LINES] [MISSING] [SHORT] [YEAR]\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string kind = argc > 2 ? argv[2] : "2a";
  const Layout layout = kind == "2b"      ? Layout::Gstr2b
                        : kind == "later" ? Layout::LaterGstr2a
                                          : Layout::Gstr2a;
  const int lines = argc > 3 ? std::atoi(argv[3]) : 20;
  const int missing = argc > 4 ? std::atoi(argv[4]) : 0;
  const int shortMonth = argc > 5 ? std::atoi(argv[5]) : 0;
  const int firstYear = argc > 6 ? std::atoi(argv[6]) : 2024;
  const std::string gstin = "27ABCDE1234F1Z5";
  std::filesystem::create_directories(folder);
  for (int i = 1; i <= 12; ++i) {
    if (i == missing) continue;
    const int month = (i + 2) % 12 + 1;  // April first
    const int year = month >= 4 ? firstYear : firstYear + 1;
    char key[8];
    std::snprintf(key, sizeof key, "%02d%04d", month, year);
    MonthRows rows = sampleMonth(layout, month, lines);
    if (kind == "notes") rows[4] = noteLines(month);
    writeMonth(layout, folder / monthFileName(layout, gstin, key), gstin, key, rows,
               i == shortMonth ? 5 : 0);
  }
  std::printf("twelve months of %s written to %s\n", gstin.c_str(), folder.c_str());
  return 0;
}
