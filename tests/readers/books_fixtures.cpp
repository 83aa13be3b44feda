/*
 * Builds purchase register workbooks whose figures the books tests repeat in their expectations.
 * The small writers put together rows of cells in memory and hand them to writeWorkbook, while the
 * large one streams its cells straight to libxlsxwriter. The same suppliers recur across the
 * packages, so a test can follow one of them through several layouts. A cell's place in its row
 * decides its column, so headings and rows have to change together, and a changed amount has to be
 * carried into the tests.
 */
#include "tests/readers/books_fixtures.h"

#include <xlsxwriter.h>

#include <stdexcept>

namespace hx::test {
namespace {

// Sixteen columns, shared by the small register, the large one and the headings-only workbook.
// tallyLine and the column numbers in writeLargeTallyErp9 follow this order.
FixtureRow tallyHeadings() {
  return {T("Particulars"),
          T("GSTIN/UIN"),
          T("Supplier Invoice No."),
          T("Date"),
          T("Gross Total"),
          T("Place of Supply"),
          T("Status"),
          T("Purchase @ 18%"),
          T("Input IGST @ 18%"),
          T("ITC IGST"),
          T("Input CGST @ 9%"),
          T("ITC CGST"),
          T("Input SGST @ 9%"),
          T("ITC SGST"),
          T("Cess"),
          T("ITC Cess")};
}

// One Tally ERP 9 purchase: supplier, GSTIN, number, date, value, state, taxable, IGST, CGST, SGST.
FixtureRow tallyLine(FixtureCell supp, std::string gstin, std::string invno, FixtureCell date,
                     double value, std::string state, FixtureCell tax, double igst, double cgst,
                     double sgst) {
  // Each tax is given twice, once for its own column and once for the ITC column after it; both
  // cess cells are 0. Supplier, date and taxable amount come as ready cells, so a caller can pass
  // an amount as text.
  return {std::move(supp),
          T(std::move(gstin)),
          T(std::move(invno)),
          std::move(date),
          N(value),
          T(std::move(state)),
          T("Regular"),
          std::move(tax),
          N(igst),
          N(igst),
          N(cgst),
          N(cgst),
          N(sgst),
          N(sgst),
          N(0),
          N(0)};
}

}  // namespace

void writeTallyErp9(const std::string& path) {
  // The headings stand in sheet row 6, below four title rows and a blank one. The figures hang
  // together: 123456 at 18 % is 22222.08, which makes 145678.08, and the closing row adds up the
  // lines, 1000 + 123456 + 500 + 100 = 125056. A reader that let that row through would double the
  // page totals.
  std::vector<FixtureRow> rows{
      {T("Shree Ganesh Traders")},
      {T("12, M.G. Road, Pune")},
      {T("Purchase Register")},
      {T("1-Apr-2024 to 30-Jun-2024")},
      {},
      tallyHeadings(),
      tallyLine(T("Reliance Retail Pvt. Ltd."), kGstinA, "INV/24-25/001", D(2024, 4, 5), 1180,
                "Maharashtra", N(1000), 0, 90, 90),
      // A name typed over two lines in the ledger master.
      tallyLine(T("Kaveri \r\nAgencies"), kGstinB, "KA-77", D(2024, 4, 9), 145678.08, "Karnataka",
                T("1,23,456.00"), 22222.08, 0, 0),
      // One invoice on two lines: summed into one books row.
      tallyLine(T("Cipla & Co."), kGstinC, "TI/9", D(2024, 5, 2), 590, "Gujarat", N(500), 90, 0, 0),
      tallyLine(T("Cipla & Co."), kGstinC, "TI/9", D(2024, 5, 2), 118, "Gujarat", N(100), 18, 0, 0),
      {T("Grand Total"), E, E, E, N(147566.08), E, E, N(125056), N(22330.08), E, N(90), E, N(90)},
  };
  // The message tests ask for sheet 5 of a register and expect the load to fail, so the workbook
  // must stay below five sheets.
  writeWorkbook(path, {{"Purchase Register", rows, {}}});
}

void writeTallyPrime(const std::string& path) {
  // The first two purchases carry two dates and two numbers. The voucher's own, 6 April and 1,
  // stand beside those of the supplier's document, 5 April and INV/24-25/001. The reader test
  // expects the document's, so the pairs must stay different.
  std::vector<FixtureRow> rows{
      {T("Date"),
       T("Particulars"),
       T("Section"),
       T("Party GSTIN/UIN"),
       T("Vch Type"),
       T("Vch No."),
       T("Doc No."),
       T("Doc"),
       T("Invoice Type"),
       T("Place of Supply"),
       T("Reverse Charge"),
       T("Taxable"),
       T("IGST"),
       T("CGST"),
       T("SGST"),
       T("Cess"),
       T("Taxable"),
       T("Invoice"),
       T("ITC"),
       T("Reason for ITC")},
      {E,
       E,
       E,
       E,
       E,
       E,
       T("Date"),
       E,
       E,
       E,
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("Amount"),
       T("vailable"),
       T("Unavailability")},
      {D(2024, 4, 6),
       T("Reliance Retail Pvt. Ltd."),
       T("B2B"),
       T(kGstinA),
       T("Purchase"),
       T("1"),
       T("INV/24-25/001"),
       D(2024, 4, 5),
       T("Regular"),
       T("Maharashtra"),
       T("No"),
       N(1000),
       N(0),
       N(90),
       N(90),
       N(0),
       N(1000),
       N(1180),
       T("Eligible"),
       E},
      {D(2024, 4, 10), T("Kaveri Agencies"),
       T("B2B"),       T(kGstinB + std::string(" BLR")),
       T("Purchase"),  T("2"),
       T("KA-77"),     D(2024, 4, 9),
       T("Regular"),   T("Karnataka"),
       T("Yes"),       N(2000),
       N(360),         N(0),
       N(0),           N(0),
       N(2000),        N(2360),
       T("Eligible"),  E},
      // An unregistered dealer: no GSTIN, so no purchase of the reconciliation.
      {D(2024, 4, 11),
       T("Cash Purchase"),
       E,
       T("Unregistered"),
       T("Purchase"),
       T("3"),
       T("C-1"),
       D(2024, 4, 11),
       T("Regular"),
       T("Maharashtra"),
       T("No"),
       N(50),
       N(0),
       N(0),
       N(0),
       N(0),
       N(50),
       N(50),
       E,
       E},
  };
  // The page totals expected of this sheet leave its last row out: 1000 + 2000 = 3000 taxable,
  // where the column adds up to 3050.
  writeWorkbook(path, {{"Purchase Register", rows, {}}});
}

void writeAce(const std::string& path) {
  // Lays out one item line in 28 columns. The received date is fixed at 30 April and the document
  // number gets a PUR/ prefix, so a reader that took either in place of the bill's date or number
  // would be noticed. The amount is taxable plus taxes, 100 + 9 + 9 = 118 for the keyboard.
  const auto item = [](std::string invno, FixtureCell date, std::string supp, std::string gstin,
                       std::string itemName, double rate, double tax, double igst, double cgst,
                       double sgst) {
    return FixtureRow{D(2024, 4, 30),
                      T("PUR/" + invno),
                      T(invno),
                      std::move(date),
                      T(std::move(supp)),
                      T(std::move(gstin)),
                      T("Maharashtra"),
                      T(std::move(itemName)),
                      T("8471"),
                      T("10"),
                      T("NOS"),
                      T("10"),
                      N(rate),
                      N(tax),
                      N(igst),
                      N(cgst),
                      N(sgst),
                      N(0),
                      N(tax + igst + cgst + sgst),
                      N(0),
                      T("Exclusive"),
                      T("Invoice"),
                      T("Regular"),
                      E,
                      E,
                      T("N"),
                      T("Y"),
                      E};
  };
  // A-101 is one invoice over three lines: 100 + 200 + 700 = 1000 taxable and 9 + 18 + 63 = 90 for
  // each of CGST and SGST. The GSTIN of K-5 with its suffix is 19 characters long, inside the
  // limit of 20, so it stays whole.
  std::vector<FixtureRow> rows{
      {T("Recd. Date"),
       T("Doc. No."),
       T("Bill No."),
       T("Bill Date"),
       T("Party Name"),
       T("GSTIN"),
       T("State"),
       T("Item"),
       T("HSN"),
       T("Qty"),
       T("Unit"),
       T("Free Qty"),
       T("GST %"),
       T("Taxable"),
       T("IGST"),
       T("CGST"),
       T("SGST"),
       T("Cess"),
       T("Amount"),
       T("Round Off"),
       T("Tax Type"),
       T("Doc. Type"),
       T("Inv. Type"),
       E,
       E,
       T("RCM"),
       T("Status"),
       T("Alter Status")},
      item("A-101", D(2024, 4, 12), "Reliance Retail Pvt. Ltd.", kGstinA, "Keyboard", 18, 100, 0, 9,
           9),
      item("A-101", D(2024, 4, 12), "Reliance Retail Pvt. Ltd.", kGstinA, "Mouse", 18, 200, 0, 18,
           18),
      item("A-101", D(2024, 4, 12), "Reliance Retail Pvt. Ltd.", kGstinA, "Monitor", 18, 700, 0, 63,
           63),
      // A GSTIN followed by a place name: ACE keeps its first 20 characters.
      item("K-5", D(2024, 4, 20), "Kaveri Agencies", kGstinB + std::string(" BLR"), "Cable", 18, 50,
           9, 0, 0),
  };
  writeWorkbook(path, {{"Sheet1", rows, {}}});
}

void writeMarg(const std::string& path) {
  // The first number is padded, and the tests expect it trimmed. 45383 is the Excel day number of
  // 1 April 2024. The lower-case marker also feeds the export's round trip, which counts this row
  // as marked besides the one it corrects.
  std::vector<FixtureRow> rows{
      {T("GSTIN"), T("Party Name"), T("Type"), T("Document Type"), T("Bill No"), T("Bill Date"),
       T("Taxable"), T("IGST"), T("CGST"), T("SGST"), T("Cess"), T("Alter Status")},
      {T(kGstinA), T("Reliance Retail Pvt. Ltd."), T("R"), T("Invoice"), T(" INV/24-25/001 "),
       D(2024, 4, 5), N(1000), N(0), N(90), N(90), N(0), E},
      {T(kGstinB), T("Kaveri Agencies"), T("R"), T("Invoice"), T("KA-77"), T("45383"),
       T("1,23,456.00"), N(22222.08), N(0), N(0), N(0), T("alter")},
      // A cash purchase without GSTIN: not a purchase of the reconciliation.
      {E, T("Cash Purchase"), T("R"), T("Invoice"), T("C-1"), D(2024, 4, 11), N(50), N(0), N(0),
       N(0), N(0), E},
  };
  writeWorkbook(path, {{"Purchase", rows, {}}});
}

void writeBusy(const std::string& path) {
  // GSTIN stands in the second column here and in the first in Marg's register. The message tests
  // give each package's file to the other's reader and expect a refusal, so the two orders must
  // stay apart.
  std::vector<FixtureRow> rows{
      {T("Status"), T("GSTIN"), T("Party Name"), T("Bill No."), T("Bill Date"), T("Bill Amount"),
       T("Place of Supply"), T("Type"), T("RCM"), T("Document Type"), T("Tax Rate"),
       T("Taxable Amount"), T("IGST"), T("CGST"), T("SGST"), T("Cess"), T("Alter Status")},
      {T("Regular"), T(kGstinA), T("Reliance Retail Pvt. Ltd."), T("INV/24-25/001"), D(2024, 4, 5),
       N(1180), T("Maharashtra"), T("R"), T("N"), T("Invoice"), N(18), N(1000), N(0), N(90), N(90),
       N(0), E},
      {T("Regular"), T(kGstinB), T("Kaveri Agencies"), T("KA-77"), T("45383"), N(145678.08),
       T("Karnataka"), T("R"), T("N"), T("Invoice"), N(18), T("1,23,456.00"), N(22222.08), N(0),
       N(0), N(0), T("Alter")},
      {T("Unregistered"), E, T("Cash Purchase"), T("C-1"), D(2024, 4, 11), N(50), T("Maharashtra"),
       T("R"), T("N"), T("Invoice"), N(0), N(50), N(0), N(0), N(0), N(0), E},
  };
  writeWorkbook(path, {{"Purchase", rows, {}}});
}

void writeHeadingsOnly(const std::string& path) {
  // The headings are Tally's whichever reader is to load the file; the message tests expect each
  // of the five readers to report no data for it.
  writeWorkbook(path, {{"Sheet1", {tallyHeadings()}, {}}});
}

void writeLargeTallyErp9(const std::string& path, int lines) {
  // The first option turns on libxlsxwriter's constant memory mode: a row is flushed once a later
  // one is begun, so cells have to be written row by row from the top.
  lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  if (!wb) throw std::runtime_error("cannot create " + path);
  lxw_format* dateFormat = workbook_add_format(wb);
  // Without a date format the cell would hold a bare day number.
  format_set_num_format(dateFormat, "dd-mm-yyyy");
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Purchase Register");
  const FixtureRow headings = tallyHeadings();
  for (std::size_t c = 0; c < headings.size(); ++c)
    worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), headings[c].text.c_str(), nullptr);
  const char* gstins[] = {kGstinA, kGstinB, kGstinC};
  for (int i = 0; i < lines; ++i) {
    const auto r = static_cast<lxw_row_t>(i + 1);
    const int invoice = i / 2;  // two lines per invoice
    const std::string supp = "Supplier " + std::to_string(invoice % 700);
    const std::string invno = "INV/24-25/" + std::to_string(100000 + invoice);
    worksheet_write_string(ws, r, 0, supp.c_str(), nullptr);
    // Names repeat every 700 invoices and GSTINs every 3, so Supplier 0 stands under kGstinA in
    // invoice 0 and under kGstinB in invoice 700.
    worksheet_write_string(ws, r, 1, gstins[invoice % 3], nullptr);
    worksheet_write_string(ws, r, 2, invno.c_str(), nullptr);
    // Months run from 4 to 12 and days from 1 to 28, so every combination is a real date; invoice
    // 10 falls on 11 May.
    lxw_datetime dt{2024, 4 + invoice % 9, 1 + invoice % 28, 0, 0, 0};
    worksheet_write_datetime(ws, r, 3, &dt, dateFormat);
    const double tax = 100 + (i % 997) + 0.25;
    worksheet_write_number(ws, r, 4, tax * 1.18, nullptr);
    worksheet_write_string(ws, r, 5, "Maharashtra", nullptr);
    worksheet_write_string(ws, r, 6, "Regular", nullptr);
    worksheet_write_number(ws, r, 7, tax, nullptr);
    // CGST and SGST in columns 10 and 12 take 9 % each, which agrees with the factor 1.18 above;
    // IGST, the ITC columns and cess are 0.
    for (int c = 8; c <= 15; ++c)
      worksheet_write_number(ws, r, c, c == 10 || c == 12 ? tax * 0.09 : 0, nullptr);
  }
  // The file is put together at close, so a path that cannot be written is reported here. The call
  // also frees the workbook, so wb must not be used afterwards.
  if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("cannot write " + path);
}

}  // namespace hx::test
