/*
 * Compares the grid layouts with what is written out here: order of columns, captions, fields,
 * frozen columns, tint and colours. joined() flattens a layout into one line of captions or of
 * fields, so a moved or renamed column shows up as a plain text difference. The table-driven test
 * covers the shape of each layout; the tests after it look at the differences between the two
 * portal windows, at colours, and at the choice of books layout by its code.
 */
#include "workspace/grid_layouts.h"

#include <gtest/gtest.h>

namespace hx::workspace {
namespace {

struct LayoutCase {
  const char* name;
  ui::GridLayout layout;
  size_t columns;
  int frozen;
  // The field the tint depends on; "" when the layout has none.
  const char* tint;
  const char* captions;  // joined by '|', the line break of a caption as '^'
  const char* fields;    // the first field of each column, joined by '|'
};

std::string joined(const ui::GridLayout& l, bool captions) {
  std::string out;
  for (const ui::GridColumn& c : l.columns) {
    // Only the first of a column's fields is shown. A column without fields gives "#", so an empty
    // list is not asked for its front.
    std::string text = captions ? c.caption : (c.fields.empty() ? "#" : c.fields.front());
    // The caption "SR.\nNo." comes out as "SR.^No.".
    for (char& ch : text) ch = ch == '\n' ? '^' : ch;
    out += (out.empty() ? "" : "|") + text;
  }
  return out;
}

class GridLayoutsTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayoutsTest, ShapeOfEachLayout) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(c.layout.method, c.name);
  EXPECT_EQ(c.layout.columns.size(), c.columns);
  EXPECT_EQ(c.layout.frozenColumns, c.frozen);
  EXPECT_EQ(c.layout.tint ? c.layout.tint->field : std::string(), c.tint);
  // The first column shows the grid table's first field, the record number.
  EXPECT_TRUE(c.layout.columns.front().fields.empty());
  EXPECT_EQ(joined(c.layout, true), c.captions);
  EXPECT_EQ(joined(c.layout, false), c.fields);
}

// The two portal windows share the name "grdview", and test names must be unique, so the cases
// keep GoogleTest's numbers rather than taking a name from the struct. Both windows list the same
// fields in the same order; only captions differ.
INSTANTIATE_TEST_SUITE_P(
    All, GridLayoutsTest,
    ::testing::Values(
        LayoutCase{"grdview", grdview(import::Variant::Gstr2a), 21, 0, "",
                   "Sr.No.|GSTIN|SUPPLIER NAME|INVOICE NO|INVOICE TYPE|DATE|INV. VALUE|REV.|GST%|"
                   "TAXABLE|IGST|CGST|SGST|CESS|GSTR-1/5 Filing Status|GSTR-1/5 Filing Date|"
                   "FILE PERIOD|3B STATUS|AMMEND MENT|AMMEND PERIOD|CANCEL DATE",
                   "#|GSTIN|SUPP|invno|TYPE|date|value|rev|gst|tax|igst|cgst|sgst|cess|sta|filedt|"
                   "FPERIOD|sta3b|amend|timeAmnd|cncldt"},
        LayoutCase{"grdview", grdview(import::Variant::Gstr2b), 21, 0, "",
                   "Sr.No.|GSTIN|SUPPLIER NAME|INVOICE NO|INVOICE TYPE|DATE|INV. VALUE|REV.|GST%|"
                   "TAXABLE|IGST|CGST|SGST|CESS|GSTR-1/5 Filing Month|GSTR-1/5 Filing Date|"
                   "ITC Avail|REASON|%RATE|SOURCE|IRN",
                   "#|GSTIN|SUPP|invno|TYPE|date|value|rev|gst|tax|igst|cgst|sgst|cess|sta|filedt|"
                   "FPERIOD|sta3b|amend|timeAmnd|cncldt"},
        LayoutCase{
            "grdour_reco", grdour_reco(), 11, 0, "to_chk",
            "Sr.No.|DOC TYPE|GSTIN|SUPPLIER NAME|INVOICE NO|DATE|TAXABLE|IGST|CGST|SGST|CESS",
            "#|to_dtype|to_gstin|to_supp|to_invno|to_date|to_tax|to_igst|to_cgst|to_sgst|"
            "to_cess"},
        LayoutCase{"grdtally", grdtally(), 14, 0, "to_chk",
                   "Sr.No.|GSTIN|SUPPLIER NAME|INVOICE NO|INVOICE TYPE|DATE|INV. VALUE|REV.|GST%|"
                   "TAXABLE|IGST|CGST|SGST|CESS",
                   "#|to_GSTIN|to_SUPP|to_INVNO|to_type|to_DATE|to_VALUE|to_REV|to_gst|to_TAX|"
                   "to_IGST|to_CGST|to_SGST|to_CESS"},
        LayoutCase{"grdrecotally", grdrecotally(), 25, 5, "",
                   "SR.^No.|GSTIN OF SUPPLIER|SUPPLIER NAME|INVOICE NO.^(Books Record)|"
                   "INVOICE NO.^(Govt. Portal)|INVOICE DATE^(Books Record)|"
                   "INVOICE DATE^(Govt. Portal)|TAXABLE^(Books Record)|TAXABLE^(Govt. Portal)|"
                   "IGST^(Books Record)|IGST^(Govt. Portal)|CGST^(Books Record)|"
                   "CGST^(Govt. Portal)|SGST^(Books Record)|SGST^(Govt. Portal)|"
                   "CESS^(Books Record)|CESS^(Govt. Portal)|DIF TAXABLE|DIF IGST|DIF CGST|"
                   "DIF SGST|DIF CESS|GSTR-1/5^Filing Status|GSTR-1/5^Filing Date|RESULT",
                   "#|gstin|supp|to_invno|invno|to_date|date|to_tax|tax|to_igst|igst|to_cgst|cgst|"
                   "to_sgst|sgst|to_cess|cess|dif_tax|dif_igst|dif_cgst|dif_sgst|dif_cess|sta|"
                   "filedt|com"}));

TEST(GridLayouts, PortalCaptionsDifferByVariantInSixPlaces) {
  const ui::GridLayout a = grdview(import::Variant::Gstr2a);
  const ui::GridLayout b = grdview(import::Variant::Gstr2b);
  std::vector<int> differing;
  // Positions are collected counting from 1, so index 14 is reported as 15. The loop runs over a's
  // columns and indexes b with the same number, so b must have at least as many; both are expected
  // to have 21.
  for (size_t i = 0; i < a.columns.size(); ++i) {
    EXPECT_EQ(a.columns[i].fields, b.columns[i].fields);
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
  for (const ui::GridColumn& c : a.columns) EXPECT_EQ(c.captionColour, kPortalBlue);
}

TEST(GridLayouts, ResultGridColoursAndTwoLineCaptions) {
  const ui::GridLayout l = grdrecotally();
  std::string colours;
  for (const ui::GridColumn& c : l.columns) {
    // One letter per column: P for portal blue, B for books green, D for any other colour. In the
    // string below, books and portal alternate from the fourth to the seventeenth, the five
    // differences follow as D, and the status, date and result columns are B.
    colours += c.captionColour == kPortalBlue ? 'P' : c.captionColour == kBooksGreen ? 'B' : 'D';
  }
  EXPECT_EQ(colours, "PBBBPBPBPBPBPBPBPDDDDDBBB");
  // Indexes 17 to 21 are the columns from DIF TAXABLE to DIF CESS.
  for (int i = 17; i < 22; ++i) EXPECT_EQ(l.columns[i].cellColour, kDiffLavender);
  EXPECT_EQ(l.columns[24].cellColour, ui::kWhite);
  EXPECT_EQ(l.columns[3].caption, "INVOICE NO.\n(Books Record)");
  EXPECT_EQ(l.columns[24].caption, "RESULT");
  EXPECT_EQ(l.columns[24].fields.front(), "com");
  EXPECT_TRUE(l.cellSelection);
}

TEST(GridLayouts, BooksLayoutFollowsTheLayoutCode) {
  // The layout comes as an optional: 'O' and 'T' must give one for the -> to be valid, and a blank
  // code gives none.
  EXPECT_EQ(booksLayout('O')->method, "grdour_reco");
  EXPECT_EQ(booksLayout('T')->method, "grdtally");
  EXPECT_FALSE(booksLayout(' ').has_value());
  // Binding the loop to a member of the returned layout keeps the whole temporary alive until the
  // loop ends.
  for (const ui::GridColumn& c : grdtally().columns) EXPECT_EQ(c.captionColour, kBooksGreen);
}

}  // namespace
}  // namespace hx::workspace
