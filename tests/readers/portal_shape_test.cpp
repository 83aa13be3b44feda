// Portal workbooks of another shape are refused, not loaded with shifted columns: the
// financial-year GSTR-2A, the annual GSTR-2B summary, and for every portal reader a sheet whose
// GSTIN column holds periods. The refusal leaves the previous load as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/text/ascii_case.h"
#include "readers/portal_readers.h"
#include "tests/support/portal_fixtures.h"
#include "tests/support/table_rows.h"

namespace hx::readers {
namespace {

using test::rowsOf;

// Feeds portal readers workbooks of the wrong shape and checks how they are refused.
// ForeignDownloadTest runs one ReaderPipeline twice on one WorkingSet: first a proper monthly
// workbook, whose aTemp1 rows are kept as a snapshot, then the foreign one, after which status,
// message and rows are compared. EveryPortalReader builds its sheets with periodsForGstins from
// each reader's own descriptor, so the columns stand where that reader looks and the GSTIN values
// are what is out of place.
struct ForeignDownload {
  const char* name;
  import::Variant variant;
  void (*write)(const std::string&);
  const char* sheet;
  // Holds one '@' where the workbook's path goes, since the temporary path is not known until the
  // test runs.
  std::string message;  // after the file's path
};

class ForeignDownloadTest : public ::testing::TestWithParam<ForeignDownload> {};

TEST_P(ForeignDownloadTest, IsRefusedAndTheEarlierLoadStays) {
  const ForeignDownload& c = GetParam();
  table::WorkingSet ws;
  ReaderPipeline loader(ws, gstr_2a(), c.variant);
  const std::string monthly = test::tempPath(std::string("monthly_") + c.name + ".xlsx");
  if (c.variant == import::Variant::Gstr2a) {
    test::writeGstr2a(monthly, test::gstr2aLines());
  } else {
    test::writeGstr2b(monthly, test::gstr2bLines());
  }
  // Uses the same sheet number as the foreign workbook, so the number alone cannot explain the
  // later refusal. This load must succeed, or the final comparison would say nothing about keeping
  // loaded rows.
  ASSERT_EQ(loader.load(monthly, c.sheet).status, import::LoadStatus::Loaded);
  const auto before = rowsOf(ws, "SELECT * FROM aTemp1");

  const std::string path = test::tempPath(std::string(c.name) + ".xlsx");
  c.write(path);
  const auto result = loader.load(path, c.sheet);
  EXPECT_EQ(result.status, import::LoadStatus::Refused);
  // The path is put in place of the first '@'. A message without one would appear twice, before
  // and after the path, because npos + 1 wraps to 0.
  EXPECT_EQ(result.error, c.message.substr(0, c.message.find('@')) + path +
                              c.message.substr(c.message.find('@') + 1));
  EXPECT_EQ(rowsOf(ws, "SELECT * FROM aTemp1"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Portal, ForeignDownloadTest,
    ::testing::Values(
        ForeignDownload{"FinancialYearGstr2a", import::Variant::Gstr2a,
                        test::writeFinancialYearGstr2a, "2",
                        "This is not the B2B sheet of a monthly GSTR-2A download: in sheet 2 "
                        "\"B2B\" of @, column A should hold the suppliers' GSTINs, but holds "
                        "values such as \"042022\". Please choose the B2B sheet of a monthly "
                        "GSTR-2A download."},
        ForeignDownload{"AnnualGstr2bSummary", import::Variant::Gstr2b,
                        test::writeAnnualGstr2bSummary, "4",
                        "This is not the B2B sheet of a monthly GSTR-2B statement: in sheet 4 "
                        "\"B2B\" of @, column A should hold the suppliers' GSTINs, but holds "
                        "values such as \"1\". Please choose the B2B sheet of a monthly GSTR-2B "
                        "statement."}),
    [](const auto& info) { return std::string(info.param.name); });

// A sheet in a reader's own columns whose GSTIN column holds tax periods: heading row, then
// three lines with a date, amounts and texts where the reader reads them.
std::vector<test::FixtureRow> periodsForGstins(const ReaderDescriptor& reader) {
  struct Column {
    std::size_t at;
    std::string name;
    bool number;
  };
  std::vector<Column> columns;
  // A picked name that matches no raw field counts as text.
  const auto isNumber = [&](std::string_view name) {
    return std::any_of(reader.rawFields.begin(), reader.rawFields.end(), [&](const auto& f) {
      return text::equalsNoCase(f.name, name) && f.type == table::FieldType::Number;
    });
  };
  // On the Csv route the field order is the column order; otherwise the letter in the pick gives
  // the column, as a zero-based index into the row.
  if (reader.route.route == import::SheetRoute::Csv) {
    for (std::size_t f = 0; f < reader.rawFields.size(); ++f)
      columns.push_back({f, reader.rawFields[f].name, isNumber(reader.rawFields[f].name)});
  } else {
    for (const auto& pick : reader.picks)
      columns.push_back({static_cast<std::size_t>(sheet::columnIndex(pick.letter)),
                         std::string(pick.name), isNumber(pick.name)});
  }
  std::vector<test::FixtureRow> rows(4);
  for (const Column& c : columns) {
    // Picks need not come in column order, so a row may grow but must not shrink; columns that no
    // pick names stay default cells.
    for (auto& row : rows) row.resize(std::max(row.size(), c.at + 1));
    rows[0][c.at] = test::T(c.name);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      // The name is tested before the type, so a GSTIN or date column gets its text even if its
      // field is a number. With r from 1 to 3 the periods are 042022, 052022 and 062022; r + 3
      // must stay below 10 to keep six digits.
      rows[r][c.at] = text::equalsNoCase(c.name, "GSTIN")
                          ? test::T("0" + std::to_string(r + 3) + "2022")
                      : text::equalsNoCase(c.name, "date") ? test::T("05-04-2022")
                      : c.number                           ? test::N(100)
                                                           : test::T("x");
    }
  }
  return rows;
}

TEST(EveryPortalReader, RefusesASheetWhoseGstinColumnHoldsPeriods) {
  // Addresses are stored, so the descriptors must outlive the lists they are reached through.
  std::vector<const ReaderDescriptor*> readers{&gstr_2a(), &gstr_2a_crdr()};
  for (const auto list : {invoicePortalReaders(), notePortalReaders()})
    for (const ReaderDescriptor& r : list) readers.push_back(&r);
  for (const ReaderDescriptor* reader : readers) {
    const std::string method(reader->route.method);
    const std::string path = test::tempPath("periods_" + method + ".xlsx");
    test::writeWorkbook(path, {{"Sheet1", periodsForGstins(*reader), {}}});
    table::WorkingSet ws;
    const auto result = ReaderPipeline(ws, *reader, import::Variant::Gstr2a).load(path, "1");
    EXPECT_EQ(result.status, import::LoadStatus::Refused) << method << ": " << result.error;
    // 042022 is the period in the first data line (r = 1), so the message has to quote the sheet's
    // own content.
    EXPECT_NE(result.error.find("but holds values such as \"042022\""), std::string::npos)
        << method << ": " << result.error;
    EXPECT_NE(result.error.find(reader->shape.expected), std::string::npos) << method;
  }
}

}  // namespace
}  // namespace hx::readers
