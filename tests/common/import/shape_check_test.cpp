/*
 * Checks the guards that refuse a wrong download before it is imported. Column values are counted
 * by GSTIN shape and headings are compared with accepted names; either check yields no value when
 * the sheet passes, or the full message for the user.
 */
#include "common/import/shape_check.h"

#include <gtest/gtest.h>

namespace hx::import {
namespace {

TEST(ShapeCheck, GstinShape) {
  for (const char* gstin : {"27AAACR5055K1Z7", " 24AAACC1206D1ZM\xc2\xa0", "07AAGFF2194N1Z1"})
    EXPECT_TRUE(isGstinShaped(gstin)) << gstin;
  // A period, a PAN, a name, a shifted entity part and a GSTIN one character short or long.
  for (const char* other : {"042022", "AAACR5055K", "Royal Traders", "27AAACR50551KZ7",
                            "27AAACR5055K1Z", "27AAACR5055K1Z77", "2AAAACR5055K1Z7", ""})
    EXPECT_FALSE(isGstinShaped(other)) << other;
}

// Shared by the refusal tests; its file, sheet and expected download are quoted in the messages,
// so a change here changes the expected texts too.
const SheetPlace kPlace{.file = "/data/fy.xlsx",
                        .sheet = 2,
                        .sheetName = "B2B",
                        .expected = "the monthly GSTR-2A download"};

TEST(ShapeCheck, RefusesAColumnOfMostlyNoGstins) {
  GstinShapeCount periods;
  // The empty value is not counted, which leaves four, three of them misfits. The message quotes
  // the first misfit. Below, one misfit in three is tolerated.
  for (const char* v : {"042022", "27AAACR5055K1Z7", "052022", "", "062022"}) periods.add(v);
  EXPECT_EQ(periods.values(), 4);
  EXPECT_EQ(gstinColumnRefusal(periods, kPlace, "A"),
            "This is not the monthly GSTR-2A download: in sheet 2 \"B2B\" of /data/fy.xlsx, column "
            "A should hold the suppliers' GSTINs, but holds values such as \"042022\". Please "
            "choose the monthly GSTR-2A download.");

  // A few rows without a GSTIN (a user's own total line) do not refuse a real download.
  GstinShapeCount real;
  for (const char* v : {"27AAACR5055K1Z7", "24AAACC1206D1ZM", "Total"}) real.add(v);
  EXPECT_FALSE(gstinColumnRefusal(real, kPlace, "A"));
  EXPECT_FALSE(gstinColumnRefusal(GstinShapeCount{}, kPlace, "A"));
}

TEST(ShapeCheck, HeadingsCompareWithoutCaseBlanksAndDots) {
  const std::vector<KeyHeading> keys{
      {.column = "B", .name = "GSTIN", .accepted = {"GSTIN/UIN", "GSTIN"}},
      {.column = "D", .name = "invoice number", .accepted = {"Invoice No.", "Bill No"}}};
  EXPECT_FALSE(headingRefusal({"Date", "gstin / uin", "Party", " INVOICE  NO "}, keys, kPlace));
  // The heading in B passes on its second accepted spelling. For D the message quotes the first
  // accepted one, so the order of that list matters.
  EXPECT_EQ(headingRefusal({"Date", "GSTIN", "Party", "Voucher Type"}, keys, kPlace),
            "This is not the monthly GSTR-2A download: in sheet 2 \"B2B\" of /data/fy.xlsx, column "
            "D should be headed \"Invoice No.\" (the invoice number), but is headed \"Voucher "
            "Type\". Please choose the monthly GSTR-2A download.");
  // A row too short to reach column B counts as having an empty heading there.
  EXPECT_NE(headingRefusal({"Date"}, keys, kPlace)->find("but is headed nothing"),
            std::string::npos);
}

}  // namespace
}  // namespace hx::import
