#include "workspace/result_cell_styles.h"

#include <gtest/gtest.h>

#include <string>

namespace hx::workspace {
namespace {

// The look of columns 1..25 as a string: 'R' raised, '.' plain.
std::string look(const ResultCellStyles& s) {
  std::string out;
  for (int c = 1; c <= ResultCellStyles::kColumns; ++c) out += s.raised(c) ? 'R' : '.';
  return out;
}

TEST(ResultCellStyles, StartsWithColumnsOneAndThreeToFivePlain) {
  EXPECT_EQ(look(ResultCellStyles{}), ".R...RRRRRRRRRRRRRRRRRRRR");
}

TEST(ResultCellStyles, TriggersAsATable) {
  ResultCellStyles s;
  s.currentCellChanged(true, 25);
  EXPECT_EQ(look(s), "........................R");
  s.rightKey(25);  // nothing on the result column
  EXPECT_EQ(look(s), "........................R");
  s.rightKey(7);  // column 11 keeps its look
  EXPECT_EQ(look(s), ".RRRRRRRRR.RRRRRRRRRRRRRR");
  s.currentCellChanged(true, 2);
  EXPECT_EQ(look(s), ".R.......................");
  s.leftKey(2);  // nothing on the GSTIN column
  EXPECT_EQ(look(s), ".R.......................");
  s.leftKey(9);
  EXPECT_EQ(look(s), ".R...RRRRRRRRRRRRRRRRRRRR");
  s.currentCellChanged(false, 25);  // an empty grid keeps its look
  EXPECT_EQ(look(s), ".R...RRRRRRRRRRRRRRRRRRRR");
  s.currentCellChanged(true, 7);  // other columns change nothing
  EXPECT_EQ(look(s), ".R...RRRRRRRRRRRRRRRRRRRR");
}

}  // namespace
}  // namespace hx::workspace
