/*
 * Pins the grid layouts as data: the shape of each one first, then the captions, fields and
 * colours of chosen columns. The parameterized suite runs one body over a table of LayoutCase
 * rows, while the plain tests build the layouts they need themselves, so no test depends on
 * another's state or order. Columns are checked by position, so one inserted into a layout shifts
 * the checks on those after it.
 */
#include "workspace/grid_layouts.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

struct LayoutCase {
  const char* name;
  GridLayout layout;
  size_t columns;
  int frozen;
  const char* tint;
};

class GridLayoutsTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayoutsTest, ShapeOfEachLayout) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(c.layout.method, c.name);
  EXPECT_EQ(c.layout.columns.size(), c.columns);
  EXPECT_EQ(c.layout.frozenColumns, c.frozen);
  EXPECT_EQ(c.layout.tintField, c.tint);
  // The first column shows the grid table's first field, the record number.
  EXPECT_TRUE(c.layout.columns.front().fields.empty());
}

// grdview stands twice because both variants share its method name and shape. gtest numbers the
// cases from 0, so case 1 is the Gstr2b one.
INSTANTIATE_TEST_SUITE_P(
    All, GridLayoutsTest,
    ::testing::Values(LayoutCase{"grdview", grdview(Variant::Gstr2a), 21, 0, ""},
                      LayoutCase{"grdview", grdview(Variant::Gstr2b), 21, 0, ""},
                      LayoutCase{"grdour_reco", grdour_reco(), 11, 0, "to_chk"},
                      LayoutCase{"grdtally", grdtally(), 14, 0, "to_chk"},
                      LayoutCase{"grdrecotally", grdrecotally(), 25, 5, ""}));

TEST(GridLayouts, PortalCaptionsDifferByVariantInSixPlaces) {
  const GridLayout a = grdview(Variant::Gstr2a);
  const GridLayout b = grdview(Variant::Gstr2b);
  std::vector<int> differing;
  for (size_t i = 0; i < a.columns.size(); ++i) {
    EXPECT_EQ(a.columns[i].fields, b.columns[i].fields);
    // Positions are collected counting from 1, so the 15 in the expected list is columns[14]
    // below.
    if (a.columns[i].caption != b.columns[i].caption) differing.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(differing, (std::vector<int>{15, 17, 18, 19, 20, 21}));
  EXPECT_EQ(a.columns[14].caption, "GSTR-1/5 Filing Status");
  EXPECT_EQ(b.columns[14].caption, "GSTR-1/5 Filing Month");
  EXPECT_EQ(b.columns[20].caption, "IRN");
  // ClearTax rows carry oinvdt and oinvno where the others carry amend and timeAmnd.
  EXPECT_EQ(a.columns[18].fields, (std::vector<std::string>{"amend", "oinvdt"}));
  EXPECT_EQ(a.columns[19].fields, (std::vector<std::string>{"timeAmnd", "oinvno"}));
  // CGST shows before SGST, whatever order the table holds them in.
  EXPECT_EQ(a.columns[11].fields.front(), "cgst");
  EXPECT_EQ(a.columns[12].fields.front(), "sgst");
  for (const GridColumn& c : a.columns) EXPECT_EQ(c.captionColour, kPortalBlue);
}

TEST(GridLayouts, ResultGridColoursAndTwoLineCaptions) {
  const GridLayout l = grdrecotally();
  std::string colours;
  for (const GridColumn& c : l.columns) {
    // One letter a column: P for kPortalBlue, B for kBooksGreen, D for any other colour. The five
    // D's fall at indexes 17 to 21, the range whose cell colour is checked next.
    colours += c.captionColour == kPortalBlue ? 'P' : c.captionColour == kBooksGreen ? 'B' : 'D';
  }
  EXPECT_EQ(colours, "PBBBPBPBPBPBPBPBPDDDDDBBB");
  for (int i = 17; i < 22; ++i) EXPECT_EQ(l.columns[i].cellColour, kDiffLavender);
  EXPECT_EQ(l.columns[24].cellColour, kWhite);
  EXPECT_EQ(l.columns[3].caption, "INVOICE NO.\n(Books Record)");
  EXPECT_EQ(l.columns[24].caption, "RESULT");
  EXPECT_EQ(l.columns[24].fields.front(), "com");
  EXPECT_TRUE(l.cellSelection);
}

TEST(GridLayouts, BooksLayoutFollowsTheLayoutCode) {
  EXPECT_EQ(booksLayout('O')->method, "grdour_reco");
  EXPECT_EQ(booksLayout('T')->method, "grdtally");
  // A blank code gives an empty optional, not a default layout.
  EXPECT_FALSE(booksLayout(' ').has_value());
  for (const GridColumn& c : grdtally().columns) EXPECT_EQ(c.captionColour, kBooksGreen);
}

}  // namespace
}  // namespace hx
