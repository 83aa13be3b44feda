#include <gtest/gtest.h>

#include <string>

#include "workspace/result_cell_styles.h"

namespace hx::workspace {
namespace {

// The look of the note result grid's 23 columns: 'R' raised, '.' plain.
std::string look(const ResultCellStyles& s) {
  std::string out;
  for (int c = 1; c <= s.columns(); ++c) out += s.raised(c) ? 'R' : '.';
  return out;
}

TEST(NoteCellStyles, RangesEndAtColumn23AndTheRightKeyKeepsTheNumbersPlain) {
  ResultCellStyles s(kNoteResultStyles);
  EXPECT_EQ(look(s), ".R...RRRRRRRRRRRRRRRRRR");
  s.currentCellChanged(true, 23);  // the result column
  EXPECT_EQ(look(s), "......................R");
  s.rightKey(23);
  EXPECT_EQ(look(s), "......................R");
  s.rightKey(7);  // column 11 keeps its look, 3 to 5 stay plain
  EXPECT_EQ(look(s), ".R...RRRRR.RRRRRRRRRRRR");
  s.currentCellChanged(true, 2);
  EXPECT_EQ(look(s), ".R.....................");
  s.leftKey(9);
  EXPECT_EQ(look(s), ".R...RRRRRRRRRRRRRRRRRR");
}

}  // namespace
}  // namespace hx::workspace
