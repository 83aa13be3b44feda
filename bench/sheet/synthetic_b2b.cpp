/*
 * Makes up invoice rows from a fixed random seed and writes them through two different writers, so
 * that both workbooks hold the same values. One generator produces the cells and passes them to a
 * callback as text or number; the two workbook functions differ in what their callbacks do with a
 * cell. Both add three sheets before B2B, which makes it sheet 4, and both leave out empty texts.
 */
#include "bench/sheet/synthetic_b2b.h"

#include <xlsxwriter.h>

#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/support/portal_headings.h"

namespace hx::bench {
namespace {

// The statement's own headings; the synthetic sheet stops before its last column.
const char* heading(int column) {
  // A column beyond the heading list throws here instead of reading past its end.
  return test::gstr2bB2bHeadings().at(static_cast<std::size_t>(column)).c_str();
}

const std::array<const char*, 8> kNames = {"Tata Steel Ltd.",
                                           "Reliance Retail & Co.",
                                           "Sharma Traders Pvt. Ltd.",
                                           "M/s. Gupta & Sons",
                                           "Infosys Limited",
                                           "Shree Ganesh Enterprises",
                                           "Bharat Petroleum Corp. Ltd.",
                                           "Kaveri Agro Foods Pvt. Ltd."};
const std::array<const char*, 4> kStates = {"27-Maharashtra", "29-Karnataka", "07-Delhi",
                                            "33-Tamil Nadu"};
const std::array<int, 4> kRates = {5, 12, 18, 28};

// Two digits, five letters, four digits, a letter, 1Z and a letter make 15 characters, which with
// the terminator fill the buffer exactly. The last letter is random, not a computed check
// character.
std::string gstin(std::mt19937& rng) {
  static const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%c%c%c%c%04d%c1Z%c", 1 + static_cast<int>(rng() % 37),
                letters[rng() % 26], letters[rng() % 26], letters[rng() % 26], 'C',
                letters[rng() % 26], static_cast<int>(rng() % 10000), letters[rng() % 26],
                letters[rng() % 26]);
  return buf;
}

// 64 random hex digits, in practice different on each row, so a shared string table saves nothing
// on this column.
std::string irn(std::mt19937& rng) {
  static const char* hex = "0123456789abcdef";
  std::string s(64, '0');
  for (char& c : s) c = hex[rng() % 16];
  return s;
}

void writeTitleAndHeadings(xlsx::SheetBuilder& s) {
  s.text("A1", "Goods and Services Tax - GSTR-2B");
  s.merge("A1:V1");
  s.text("A4", "Taxable inward supplies received from registered persons");
  s.text("A5", "GSTIN of supplier");
  s.text("C5", "Invoice Details");
  s.merge("C5:F5");
  s.text("J5", "Tax Amount");
  s.merge("J5:N5");
  // Row and column numbers count from 0 here, while the A1 addresses count from 1: row 5 is sheet
  // row 6, the second heading row. The ranges ending in U cover 21 columns and must follow
  // kB2bColumns if that changes.
  for (int c = 0; c < kB2bColumns; ++c) s.text(5, c, heading(c));
  s.fillIndex("A5:U6", 11);
  s.fontColorIndex("A5:U6", 2);
  s.bold("A1:U6");
  s.fontName("A5:U6", "Arial");
  s.fontSize("A5:U6", 10);
  s.horizontalAlign("A5:U6", 3);
  s.verticalAlign("A5:U6", 2);
  s.wrap("A5:U6");
  s.border("A5:U6", 1);
  s.rowHeight("A6:A6", 35);
  s.columnWidth("A:U", 18);
  s.freezePanes("A7");
}

void writeInvoice(int row, std::mt19937& rng,
                  const std::function<void(int, int, const CellValue&)>& cell) {
  // Rows come in 0-based, so the first one is 6 and gets invoice counter 6 - 7 + 2 = 1.
  const int i = row - kFirstDataRow + 2;
  const double taxable = static_cast<double>(rng() % 10'000'000) / 100 + 100;
  const int rate = kRates[rng() % kRates.size()];
  // Amount times percentage is already the tax in paise, so adding 0.5 and cutting the fraction
  // rounds it: 1234.56 * 18 = 22222.08 becomes 22222, or 222.22.
  const double tax = static_cast<double>(static_cast<long long>(taxable * rate + 0.5)) / 100;
  const bool interstate = rng() % 2 == 0;
  const auto text = [](std::string s) { return CellValue(std::move(s)); };
  const auto number = [](double v) { return CellValue(v); };
  // A braced list is evaluated from left to right, so the order of the entries is also the order
  // of the random draws; moving one changes the data of that row and the rows after it. Interstate
  // rows carry the whole tax in one column, the others half in each of two.
  const CellValue values[kB2bColumns] = {
      text(gstin(rng)), text(kNames[rng() % kNames.size()]),
      // Purely numeric invoice numbers come as numbers.
      i % 5 == 0 ? number(100000 + i) : text("INV/2024-25/" + std::to_string(i)), text("Regular"),
      number(45383 + static_cast<int>(rng() % 365)), number(taxable + tax),
      text(kStates[rng() % kStates.size()]), text("N"), number(rate), number(taxable),
      number(interstate ? tax : 0), number(interstate ? 0 : tax / 2),
      number(interstate ? 0 : tax / 2), number(0), text("Apr'24"), text("11-05-2024"), text("Yes"),
      text(""),  // Reason
      text(""),  // Applicable % of Tax Rate
      text("e-Invoice"), text(irn(rng))};
  for (int c = 0; c < kB2bColumns; ++c) cell(row, c, values[c]);
}

}  // namespace

void buildGstr2bWorkbook(xlsx::WorkbookWriter& book, int invoices) {
  for (const char* name : {"Read me", "ITC Available", "ITC not available"}) {
    book.addSheet(name).text("A1", "Goods and Services Tax - GSTR-2B");
  }
  xlsx::SheetBuilder& b2b = book.addSheet("B2B");
  writeTitleAndHeadings(b2b);
  forEachInvoiceCell(invoices, [&](int row, int column, const CellValue& v) {
    if (const auto* t = std::get_if<std::string>(&v)) {
      if (!t->empty()) b2b.text(row, column, *t);
    } else {
      b2b.number(row, column, std::get<double>(v));
    }
  });
  // The last data row counted from 1: 100 invoices end in row 106. The dates are plain day numbers
  // and show as dates through this format.
  const std::string last = std::to_string(kFirstDataRow - 1 + invoices);
  b2b.numberFormat("E7:E" + last, "dd-mm-yyyy");
  for (const char* name : {"B2BA", "B2B-CDNR", "B2B-CDNRA"}) book.addSheet(name);
  book.setActiveSheet(4);
}

void forEachInvoiceCell(int invoices,
                        const std::function<void(int row, int column, const CellValue&)>& cell) {
  // Seeding afresh on each call gives both writers the same rows, and makes a short run the
  // beginning of a longer one. The generator's raw output is used because the standard fixes it,
  // unlike that of the distributions.
  std::mt19937 rng(2024);
  for (int r = 0; r < invoices; ++r) writeInvoice(kFirstDataRow - 1 + r, rng, cell);
}

void writePortalLikeWorkbook(const std::string& path, int invoices) {
  lxw_workbook* wb = workbook_new(path.c_str());
  for (const char* name : {"Read me", "ITC Available", "ITC not available"}) {
    worksheet_write_string(workbook_add_worksheet(wb, name), 0, 0,
                           "Goods and Services Tax - GSTR-2B", nullptr);
  }
  lxw_worksheet* b2b = workbook_add_worksheet(wb, "B2B");
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  worksheet_write_string(b2b, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  for (int c = 0; c < kB2bColumns; ++c) {
    worksheet_write_string(b2b, 5, c, heading(c), nullptr);
  }
  forEachInvoiceCell(invoices, [&](int row, int column, const CellValue& v) {
    if (const auto* t = std::get_if<std::string>(&v)) {
      if (!t->empty()) worksheet_write_string(b2b, row, column, t->c_str(), nullptr);
    } else {
      // Column 4 is the invoice date; without the format it would read back as a bare number.
      worksheet_write_number(b2b, row, column, std::get<double>(v), column == 4 ? date : nullptr);
    }
  });
  for (const char* name : {"B2BA", "B2B-CDNR", "B2B-CDNRA"}) workbook_add_worksheet(wb, name);
  // Closing is what writes the file and frees the workbook, so a bad path or a full disk shows up
  // here.
  if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("cannot write " + path);
}

}  // namespace hx::bench
