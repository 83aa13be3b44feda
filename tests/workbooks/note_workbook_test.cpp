#include "workbooks/note_workbook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "sheet_reading.h"
#include "workspace/note_search.h"
#include "workspace/note_tables.h"

namespace hx {
namespace {

using Cells = std::vector<std::string>;
using Text = std::optional<std::string>;

const std::string kA = "27AAACR5055K1Z7";
const std::string kB = "29AABCT1332L1ZU";

// One joined note row: portal side, books side (nullopt: that side is missing), comment, marker.
struct NoteLine {
  std::string gstin, supplier;
  Text invno, date, toInvno, toDate;
  std::array<std::int64_t, 5> portal{}, books{};  // taxable, IGST, CGST, SGST, cess in paise
  std::string comments;
  std::optional<bool> toChk;
};

// `recon` of the note matching holding `lines`, and RECON2/RECON3 built from it as the window
// builds them.
void noteResult(table::WorkingSet& ws, const std::vector<NoteLine>& lines) {
  const auto fields = workspace::noteReconFields();
  ws.createTable(workspace::kRecon, fields);
  std::vector<std::vector<table::CellValue>> rows;
  for (const NoteLine& l : lines) {
    std::map<std::string, table::CellValue> v;
    auto text = [&](const char* name, const Text& t) {
      if (t) v[name] = *t;
    };
    const bool portal = l.invno.has_value(), books = l.toInvno.has_value();
    v["GSTIN"] = l.gstin;
    v["SUPPLIER"] = l.supplier;
    text("INVNO", l.invno);
    text("DATE", l.date);
    text("to_invno", l.toInvno);
    text("to_date", l.toDate);
    const char* sides[] = {"TAXABLE", "IGST", "CGST", "SGST", "CESS"};
    const char* bookSides[] = {"to_taxable", "to_igst", "to_cgst", "to_sgst", "to_cess"};
    const char* difs[] = {"dif_taxable", "dif_igst", "dif_cgst", "dif_sgst", "dif_cess"};
    for (std::size_t i = 0; i < 5; ++i) {
      v[sides[i]] = table::Money::fromPaise(portal ? l.portal[i] : 0);
      v[bookSides[i]] = table::Money::fromPaise(books ? l.books[i] : 0);
      const std::int64_t d = l.books[i] - l.portal[i];
      v[difs[i]] = table::Money::fromPaise(d < 0 ? -d : d);
    }
    v["comments"] = l.comments;
    if (l.toChk) v["to_chk"] = *l.toChk;
    std::vector<table::CellValue> row;
    for (const table::Field& f : fields) {
      const auto it = v.find(f.name);
      row.push_back(it == v.end() ? table::CellValue() : it->second);
    }
    rows.push_back(std::move(row));
  }
  ws.insert(workspace::kRecon, rows);
  workspace::noteResultScope(ws, std::nullopt);
}

std::vector<NoteLine> notes() {
  return {
      {kB,
       "Tata Steel",
       "CN-1",
       "05-04-2023",
       "CN-1",
       "05-04-2023",
       {100000, 18000, 0, 0, 0},
       {100000, 18000, 0, 0, 0},
       "Matched",
       false},
      {kA,
       "Royal Traders",
       "0012",
       "06-04-2023",
       "0012",
       "06-04-2023",
       {50000, 0, 4500, 4500, 0},
       {50000, 0, 4000, 4500, 0},
       "Difference in CGST/SGST Amount",
       true},
      {kA,
       "Royal Traders",
       "DN-4",
       "07-04-2023",
       std::nullopt,
       std::nullopt,
       {20000, 3600, 0, 0, 0},
       {},
       "Documents not available in Books Record",
       std::nullopt},
      {kA,
       "ROYAL TRADERS (BOOKS)",
       std::nullopt,
       std::nullopt,
       "CN-9",
       "08-04-2023",
       {},
       {30000, 5400, 0, 0, 0},
       "Documents not available in GST Portal",
       false},
      {"", "", "", "", "", "", {}, {}, "", false},
  };
}

class NoteWorkbookTest : public ::testing::Test {
 protected:
  NoteWorkbookTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("hx_note_workbook_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    noteResult(ws_, notes());
  }
  ~NoteWorkbookTest() override { std::filesystem::remove_all(dir_); }

  test::ReadBack write() {
    const std::string saved = workbooks::note::genexcel_crdr(ws_, (dir_ / "notes").string());
    EXPECT_EQ(saved, (dir_ / "notes.xlsx").string());
    return test::ReadBack(saved);
  }

  table::WorkingSet ws_;
  std::filesystem::path dir_;
};

TEST_F(NoteWorkbookTest, ResultCellByCell) {
  auto book = write();
  EXPECT_EQ(book.sheetNames(), (Cells{"Result", "Party Wise Summary", "Correction"}));
  EXPECT_EQ(book.activeSheet(), 1);
  EXPECT_EQ(ws_.rowCount(workspace::kRecon3), 4) << "the all-blank row is gone";
  EXPECT_EQ(book.text(1, "A3"), "Report Reconciliation - GSTR2A (Credit/Debit Note)");
  EXPECT_EQ(book.row(1, 5, "F"), (Cells{"", "", "Cr/Dr Note No.", "", "Cr/Dr Date", ""}));
  EXPECT_EQ(book.row(1, 6, "V"), (Cells{"GSTIN of Supplier",   "Supplier Name",
                                        "As per Books Record", "As per Govt. Portal",
                                        "As per Books Record", "As per Govt. Record",
                                        "AS per Books Record", "AS per Govt.Record",
                                        "AS per Books Record", "AS per Govt.Record",
                                        "AS per Books Record", "AS per Govt.Record",
                                        "AS per Books Record", "AS per Govt.Record",
                                        "AS per Books Record", "AS per Govt.Record",
                                        "Taxable Amount",      "IGST Amount",
                                        "CGST Amount",         "SGST Amount",
                                        "CESS Amount",         "Result"}));
  // GSTIN order; plain trimmed text cells, leading zeros kept; a missing side leaves its
  // number and date empty.
  EXPECT_EQ(book.row(1, 7, "V"), (Cells{kA,           "ROYAL TRADERS",
                                        "0012",       "0012",
                                        "06-04-2023", "06-04-2023",
                                        "500",        "500",
                                        "0",          "0",
                                        "40",         "45",
                                        "45",         "45",
                                        "0",          "0",
                                        "0",          "0",
                                        "5",          "0",
                                        "0",          "Difference in CGST/SGST Amount"}));
  EXPECT_EQ(book.row(1, 8, "F"), (Cells{kA, "ROYAL TRADERS", "", "DN-4", "", "07-04-2023"}));
  EXPECT_EQ(book.row(1, 9, "F"),
            (Cells{kA, "ROYAL TRADERS (BOOKS)", "CN-9", "", "08-04-2023", ""}));
  EXPECT_EQ(book.text(1, "V9"), "Documents not available in GST Portal");
  EXPECT_EQ(book.cell(1, "C7").kind, sheet::CellKind::Text);
  EXPECT_EQ(book.cell(1, "G7").kind, sheet::CellKind::Number);
  EXPECT_EQ(book.lastRow(1), 10) << "no totals row";
  EXPECT_EQ(book.merges(1).count("A3:V4"), 1u);
  EXPECT_EQ(book.frozenAt(1), "E7");
  EXPECT_EQ(book.selected(1), "A6");
  EXPECT_EQ(book.look(1, "R3").fill, "FF0000A0");
  EXPECT_EQ(book.look(1, "V3").fill, "FF333399");
  EXPECT_EQ(book.look(1, "A6").border, "medium");
  EXPECT_EQ(book.look(1, "V6").fill, "FF00CD00");
  EXPECT_NEAR(book.width(1, "Q"), 10.71, 0.01);
}

TEST_F(NoteWorkbookTest, SummaryAndCorrection) {
  auto book = write();
  EXPECT_EQ(book.text(2, "A1"),
            "Summary of Reconciliation between Our Records and Government Portal - GSTR2A");
  EXPECT_EQ(book.text(2, "A3"), "Particular");
  EXPECT_EQ(book.text(2, "R3"),
            "Differece in No of Records between Govt Portal Data and Client (Our) Data");
  EXPECT_EQ(book.row(2, 4, "Y").back(), "Matched");
  EXPECT_EQ(book.text(2, "W4"), "Documents not available in GST Portal");
  // Amounts, differences (absolute, summed over rows), then the eight counts.
  const Cells royal{kA,    "ROYAL TRADERS",
                    "800", "700",
                    "54",  "36",
                    "40",  "45",
                    "45",  "45",
                    "0",   "0",
                    "500", "90",
                    "5",   "0",
                    "0",   "0",
                    "0",   "1",
                    "0",   "0",
                    "1",   "1",
                    "0"};
  EXPECT_EQ(book.row(2, 5, "Y"), royal);
  EXPECT_EQ(book.row(2, 6, "Y").back(), "1");
  EXPECT_EQ(book.lastRow(2), 6) << "one row per GSTIN, no totals row";
  EXPECT_EQ(book.frozenAt(2), "C5");
  EXPECT_EQ(book.selected(2), "C5");
  EXPECT_EQ(book.merges(2).count("A1:Y1"), 1u);
  EXPECT_EQ(book.merges(2).count("M3:Q3"), 1u);
  EXPECT_EQ(book.look(2, "A1").horizontal, "center");
  EXPECT_EQ(book.look(2, "R1").fill, "") << "the title's fill ends at Q";
  EXPECT_EQ(book.look(2, "R4").fill, "FF333399");
  EXPECT_EQ(book.height(2, 4), 45);

  EXPECT_EQ(book.text(3, "A3"), "Report Correction Invoice - GSTR2A");
  EXPECT_EQ(book.row(3, 7, "D"), (Cells{kA, "ROYAL TRADERS", "0012", "0012"}));
  EXPECT_EQ(book.lastRow(3), 7) << "only the altered row";
}

TEST_F(NoteWorkbookTest, APageThreeSearchNarrowsAllThreeSheets) {
  workspace::noteResultScope(ws_, std::string("tata"));
  auto book = write();
  EXPECT_EQ(book.row(1, 7, "B"), (Cells{kB, "TATA STEEL"}));
  EXPECT_EQ(book.lastRow(1), 7);
  EXPECT_EQ(book.row(2, 5, "B"), (Cells{kB, "TATA STEEL"}));
  EXPECT_EQ(book.lastRow(2), 5);
  EXPECT_EQ(book.lastRow(3), 6) << "the altered row is not among those found";
}

}  // namespace
}  // namespace hx
