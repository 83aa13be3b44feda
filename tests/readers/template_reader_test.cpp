// Each template, with a few rows typed below its headings, loads through the reader of its
// layout and gives those rows back: the template and its reader agree on every column.
#include <gtest/gtest.h>

#include <variant>

#include "common/xlsx/workbook_writer.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "readers/reader_pipeline.h"
#include "readers/templates.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_folder.h"

namespace hx::readers {
namespace {

using import::LoadResult;
using import::LoadStatus;
using import::Variant;
using test::p;

// A typed value: text, a number, or a date as Excel stores a typed date (a serial day shown
// dd-mm-yyyy).
struct Day {
  int serial;
};
using Typed = std::variant<std::string, double, Day>;

constexpr Day k05Apr2023{45021};
constexpr Day k11May2023{45057};

// The template as its program writes it, with `rows` typed from sheet row `firstRow` on.
std::string typedTemplate(const TemplateLayout& layout, int firstRow,
                          const std::vector<std::vector<Typed>>& rows, const std::string& path) {
  xlsx::WorkbookWriter book;
  xlsx::SheetBuilder& sheet = book.addSheet(kTemplateSheet);
  buildTemplate(layout, sheet);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = firstRow - 1 + static_cast<int>(r);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const int column = static_cast<int>(c);
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
              if (!v.empty()) sheet.text(row, column, v);
            } else if constexpr (std::is_same_v<V, double>) {
              sheet.number(row, column, v);
            } else {
              sheet.number(row, column, v.serial);
              const std::string ref = sheet::columnLetters(column) + std::to_string(row + 1);
              sheet.numberFormat(ref + ":" + ref, "dd-mm-yyyy");
            }
          },
          rows[r][c]);
    }
  }
  return book.save(path);
}

TEST(TemplateReaders, OwnRecordRowsComeBackThroughTheOwnBooksLoader) {
  test::TempFolder folder;
  const std::string path =
      typedTemplate(ownRecordTemplate(), 2,
                    {{"Invoice", "27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.",
                      "INV/2023-24/00123", k05Apr2023, 10000.0, 0.0, 900.0, 900.0, 0.0},
                     {"Invoice", "29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234",
                      "10-04-2023", 2000.0, 360.0, 0.0, 0.0, 12.5}},
                    (folder / "OwnRecord.xlsx").string());

  table::WorkingSet ws;
  const LoadResult loaded =
      readers::ReaderPipeline(ws, readers::our_reco(), Variant::Gstr2a).load(path, "1");
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(
      test::rowsOf(ws,
                   "SELECT to_dtype, to_gstin, to_supp, to_invno, to_date, to_tax, to_igst, "
                   "to_cgst, to_sgst, to_cess, to_chk FROM our_reco ORDER BY to_gstin"),
      (test::TextRows{{"Invoice", "27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.",
                       "INV/2023-24/00123", "05-04-2023", p(10000), p(0), p(900), p(900), p(0), ""},
                      {"Invoice", "29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234",
                       "10-04-2023", p(2000), p(360), p(0), p(0), p(12.5), ""}}));
}

// Two rate lines typed from row 7, columns A to U as the portal lays them out.
// clang-format off
const std::vector<std::vector<Typed>> kPortalTyped{
    {"27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123", "Regular", k05Apr2023,
     11800.0, "27-Maharashtra", "N", 18.0, 10000.0, 0.0, 900.0, 700.0, 0.0,
     "Y", k11May2023, "042023", "Y", "", "", ""},
    {"29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "Regular", "10-04-2023",
     2360.0, "29-Karnataka", "Y", 18.0, 2000.0, 360.0, 0.0, 0.0, 25.0,
     "N", "12-05-2023", "042023", "N", "Y", "052023", "01-06-2023"}};
const test::TextRows kPortalLoaded{
    {"27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123", "R", "05-04-2023",
     p(11800), "N", p(18), p(10000), p(0), p(900), p(700), p(0),
     "Y", "11-05-2023", "042023", "Y", "", "", ""},
    {"29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "R", "10-04-2023",
     p(2360), "Y", p(18), p(2000), p(360), p(0), p(0), p(25),
     "N", "12-05-2023", "042023", "N", "Y", "052023", "01-06-2023"}};
// clang-format on

TEST(TemplateReaders, PortalRowsComeBackThroughThePortalLoader) {
  test::TempFolder folder;
  const std::string path =
      typedTemplate(portalTemplate(), 7, kPortalTyped, (folder / "GovtPortal.xlsx").string());
  table::WorkingSet ws;
  const LoadResult loaded =
      readers::ReaderPipeline(ws, readers::gstr_2a(), Variant::Gstr2a).load(path, "1");
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(test::rowsOf(ws,
                         "SELECT GSTIN, SUPP, invno, TYPE, date, value, rev, gst, tax, igst, cgst, "
                         "sgst, cess, sta, filedt, FPERIOD, sta3b, amend, timeAmnd, cncldt "
                         "FROM PORTAL ORDER BY GSTIN"),
            kPortalLoaded);
}

// One Tally ERP 9 row per invoice from row 2 (A to P), one TallyPrime row from row 3 (A to T).
// clang-format off
const std::vector<std::vector<Typed>> kTallyTyped{
    {"Reliance Retail Pvt. Ltd.", "27AAACR5055K1Z7", "INV/2023-24/00123", k05Apr2023, 11800.0,
     "Maharashtra", "Regular", 10000.0, 0.0, 0.0, 900.0, 900.0, 700.0, 700.0, 0.0, 0.0},
    {"Tata & Sons Pvt. Ltd.", "29AABCT1332L1ZU", "GST-1234", "10-04-2023", 2385.0,
     "Karnataka", "Regular", 2000.0, 360.0, 360.0, 0.0, 0.0, 0.0, 0.0, 25.0, 25.0}};
const std::vector<std::vector<Typed>> kTallyPrimeTyped{
    {k05Apr2023, "Reliance Retail Pvt. Ltd.", "B2B", "27AAACR5055K1Z7", "Purchase", "17",
     "INV/2023-24/00123", k05Apr2023, "Regular", "Maharashtra", "N", 10000.0, 0.0, 900.0, 700.0,
     0.0, 11600.0, 11600.0, "Yes", ""},
    {"10-04-2023", "Tata & Sons Pvt. Ltd.", "B2B", "29AABCT1332L1ZU", "Purchase", "18",
     "GST-1234", "10-04-2023", "Regular", "Karnataka", "N", 2000.0, 360.0, 0.0, 0.0, 25.0,
     2385.0, 2385.0, "Yes", ""}};
const test::TextRows kTallyLoaded{
    {"27AAACR5055K1Z7", "Reliance Retail Pvt. Ltd.", "INV/2023-24/00123", "05-04-2023",
     p(10000), p(0), p(900), p(700), p(0)},
    {"29AABCT1332L1ZU", "Tata & Sons Pvt. Ltd.", "GST-1234", "10-04-2023",
     p(2000), p(360), p(0), p(0), p(25)}};
// clang-format on

// The Tally ERP 9 and TallyPrime templates through their books readers: the heading rows fall
// to the readers' GSTIN test, the typed rows come back in the Tally shape.
TEST(TemplateReaders, TallyRowsComeBackThroughTheTallyReaders) {
  const std::vector<std::tuple<const char*, const TemplateLayout*, int, const ReaderDescriptor*,
                               const std::vector<std::vector<Typed>>*>>
      cases{{"Tally ERP 9", &tallyErp9Template(), 2, &booksReader("tally"), &kTallyTyped},
            {"TallyPrime", &tallyPrimeTemplate(), 3, &booksReader("tallyp9"), &kTallyPrimeTyped}};
  for (const auto& [name, layout, firstRow, reader, typed] : cases) {
    SCOPED_TRACE(name);
    test::TempFolder folder;
    const std::string path =
        typedTemplate(*layout, firstRow, *typed, (folder / "Template.xlsx").string());
    table::WorkingSet ws;
    const LoadResult loaded = ReaderPipeline(ws, *reader, Variant::Gstr2a).load(path, "1");
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
    EXPECT_EQ(test::rowsOf(ws,
                           "SELECT to_GSTIN, to_SUPP, to_INVNO, to_DATE, to_TAX, to_igst, to_cgst, "
                           "to_sgst, to_Cess FROM our_reco ORDER BY to_GSTIN"),
              kTallyLoaded);
  }
}

}  // namespace
}  // namespace hx::readers
