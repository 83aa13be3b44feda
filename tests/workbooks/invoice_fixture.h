/*
 * Builds one fixed reconciliation result and gives each test a working set and a private folder to
 * write the workbook in. A test calls load() to fill the tables, may alter them with SQL, then
 * calls write(), which exports, reopens the saved file and returns it for inspection. Sums, counts
 * and row positions expected by the tests rest on the rows here, so a changed row changes them
 * too.
 */
#pragma once
// The invoice result set of the workbook tests and the fixture that writes it into a working set
// and the workbook into a folder of the test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "result_fixture.h"
#include "sheet_reading.h"
#include "workbooks/invoice_workbook.h"

namespace hx::test {

// The mixed result has three rows for kA and four for kB, which gives the party summary its counts
// of 3 and 4.
inline const std::string kA = "27AAACR5055K1Z7";
inline const std::string kB = "29AABCT1332L1ZU";

// Both GSTINs: matched, minor matched, a difference on an altered row, reverse charge, books
// only, portal only, a difference without reverse-charge letter, and an all-blank row.
inline std::vector<ResultLine> mixedResult(import::Variant variant) {
  // The text has to follow the variant, because rows are sorted into sheets and counters by this
  // comment.
  const std::string notInPortal = variant == import::Variant::Gstr2a
                                      ? "Invoice not available in GSTR-2A"
                                      : "Invoice not available in GSTR-2B";
  const bool b = variant == import::Variant::Gstr2b;
  const std::string filed = b ? "Apr'23" : "Y";
  // Books values come before portal values in each pair, and amounts are in hundredths: 50040
  // reads back as 500.4, so INV-7 differs by 0.4. The order of the rows matters as well, since
  // tests address them by sheet row.
  return {
      {kA, "ROYAL TRADERS", "0045", "0045", "05-04-2023", "05-04-2023",
       Amounts{100000, 18000, 0, 0, 0}, Amounts{100000, 18000, 0, 0, 0}, filed, "11-05-2023",
       "Matched", "", "N"},
      {kA, "ROYAL TRADERS", "INV-7", "INV-7", "06-04-2023", "06-04-2023",
       Amounts{50040, 0, 4500, 4500, 0}, Amounts{50000, 0, 4500, 4500, 0}, filed, "11-05-2023",
       "Minor Matched", "", "N"},
      {kA, "ROYAL TRADERS", "INV-9", "INV-9", "07-04-2023", "07-04-2023",
       Amounts{20000, 3600, 0, 0, 0}, Amounts{20000, 3000, 0, 0, 0}, b ? "" : "N", "",
       "Difference in IGST Amount", "ALTER", "N"},
      {kB, "TATA STEEL", "RC-1", "RC-1", "08-04-2023", "08-04-2023",
       Amounts{30000, 0, 2700, 2700, 0}, Amounts{30000, 0, 2700, 2700, 0}, filed, "12-05-2023",
       "Reverse Charges", "", "Y"},
      {kB, "TATA STEEL LTD", "B-77", std::nullopt, "09-04-2023", std::nullopt,
       Amounts{40000, 7200, 0, 0, 0}, Amounts{}, std::nullopt, std::nullopt, notInPortal, "ALTER",
       std::nullopt},
      {kB, "=SUM(A1)", std::nullopt, "P-1", std::nullopt, "10-04-2023", Amounts{},
       Amounts{10000, 1800, 0, 0, 0}, filed, "12-05-2023", "Invoice not available in Books Record",
       std::nullopt, "N"},
      {kB, "TATA STEEL", "C-5", "C-5", "11-04-2023", "11-04-2023", Amounts{60000, 0, 0, 0, 700},
       Amounts{60000, 0, 0, 0, 500}, filed, "12-05-2023", "Difference in CESS Amount", "", ""},
      {"", "", "", "", "", "", Amounts{}, Amounts{}, "", "", "", "", ""},
  };
}

class InvoiceWorkbookTest : public ::testing::Test {
 protected:
  InvoiceWorkbookTest() {
    // A parameterised test's name holds a '/': one folder, not a folder inside another.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // For example, "ListsItsRows/3" becomes "ListsItsRows_3".
    std::ranges::replace(name, '/', '_');
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("hx_workbooks_" + std::to_string(::getpid()) + "_" + name);
    // A process id can come round again, so files left by an aborted run are cleared first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~InvoiceWorkbookTest() override { std::filesystem::remove_all(dir_); }

  // Replaces what an earlier load left, so a test may call it again for a fresh start. The variant
  // changes only the result rows; the duplicates and grid amounts are the same for both.
  void load(import::Variant variant) {
    test::resultTables(ws_, mixedResult(variant));
    test::duplicateList(
        ws_, {{kA, "ROYAL TRADERS", "0045", "05-04-2023", Amounts{100000, 18000, 0, 0, 0}, "0045"},
              {kB, "TATA STEEL", "RC-1", "08-04-2023", Amounts{30000, 0, 2700, 2700, 0}, "RC-1"},
              {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "B-77"}});
    test::gridTables(ws_, {Amounts{100000, 18000, 0, 0, 0}, Amounts{50000, 0, 4500, 4500, 0}},
                     {Amounts{100050, 18000, 0, 0, 0}});
  }

  // Passes a path without extension and expects genexcel2 to return it with .xlsx. Writing also
  // changes ws_, because the all-blank row is deleted from RECON3. A second call in the same test
  // writes to the same file name.
  test::ReadBack write(import::Variant variant, bool scopeAll = true) {
    const std::string saved = workbooks::genexcel2(ws_, {.variant = variant, .scopeAll = scopeAll},
                                                   (dir_ / "reco").string());
    EXPECT_EQ(saved, (dir_ / "reco.xlsx").string());
    return test::ReadBack(saved);
  }

  table::WorkingSet ws_;
  std::filesystem::path dir_;
};

}  // namespace hx::test
