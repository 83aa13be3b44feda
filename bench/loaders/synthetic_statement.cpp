/*
 * Generates two workbooks in which everything about an invoice follows from its index, so the
 * statement and the books agree without passing data between them. writeStatement gives an invoice
 * one row per rate line, while writeBooks sums those lines into one row and then alters, drops or
 * repeats some by index. The shared helpers keep names, line counts and rates equal on both sides;
 * the date formula and the base amounts are written out in each function and have to be changed
 * together. Both use constant-memory mode, which needs rows written in ascending order.
 */
#include "bench/loaders/synthetic_statement.h"

#include <xlsxwriter.h>

#include <cstdio>

#include "tests/support/portal_headings.h"

namespace hx::bench {
namespace {

// The arrays come by reference so that sizeof gives their real size. Invoice 0 becomes
// 01AAACR0000K1Z0, 15 characters long. Invoice 9973 is again Supplier 0, but under
// 21AAACR0000K1Z3, so one name can stand with several GSTINs.
void invoiceNames(int invoice, char (&gstin)[32], char (&supp)[64], char (&invno)[32]) {
  std::snprintf(gstin, sizeof gstin, "%02dAAACR%04dK1Z%d", 1 + invoice % 37, invoice % 9973,
                invoice % 10);
  std::snprintf(supp, sizeof supp, "Supplier %d & Sons Pvt. Ltd.", invoice % 9973);
  std::snprintf(invno, sizeof invno, "INV/2023-24/%06d", invoice);
}

// Four invoices in a row take 3, 1, 2 and 1 lines, seven together. The result bounds the index
// into kRates, so it must not exceed that array's length.
int rateLinesOf(int invoice) { return invoice % 4 == 0 ? 3 : (invoice % 2 != 0 ? 1 : 2); }

const double kRates[] = {18, 12, 5};

void writeTitle(lxw_worksheet* ws) {
  worksheet_write_string(ws, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  worksheet_write_string(ws, 3, 0, "Taxable inward supplies received from registered persons",
                         nullptr);
  worksheet_write_string(ws, 4, 0, "GSTIN of supplier", nullptr);
  worksheet_write_string(ws, 4, 2, "Invoice Details", nullptr);
  worksheet_write_string(ws, 4, 9, "Tax Amount", nullptr);
  // These headings fill row 5, counted from zero, directly above the first data row of
  // writeStatement.
  const auto& heads = hx::test::gstr2bB2bHeadings();
  for (std::size_t c = 0; c < heads.size(); ++c) {
    worksheet_write_string(ws, 5, static_cast<lxw_col_t>(c), heads[c].c_str(), nullptr);
  }
}

}  // namespace

int writeStatement(const std::string& path, int lines) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  for (const char* name : {"Read me", "ITC Available", "ITC not available"}) {
    worksheet_write_string(workbook_add_worksheet(wb, name), 0, 0, name, nullptr);
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "B2B");
  writeTitle(ws);
  char gstin[32], supp[64], invno[32], irn[80];
  lxw_row_t row = 6;
  int invoice = 0;
  // The limit counts rows and can fall inside an invoice: with 5 lines, invoices 0 and 1 take four
  // rows, invoice 2 gets only the first of its two, and 3 is returned.
  for (int written = 0; written < lines; ++invoice) {
    const int rateLines = rateLinesOf(invoice);
    invoiceNames(invoice, gstin, supp, invno);
    std::snprintf(irn, sizeof irn, "%064d", invoice);
    // Months run from April to December and days stop at 28, so each combination is a real date;
    // invoice 30 falls on 3 July.
    lxw_datetime dt{2023, 4 + invoice % 9, 1 + invoice % 28, 0, 0, 0};
    double value = 0;
    // Summed ahead of the rows because each row repeats the whole invoice value, even when the
    // last invoice is cut short. Invoice 0 gives 1180 + 2240 + 3150 = 6570.
    for (int l = 0; l < rateLines; ++l) value += 1000.0 * (l + 1) * (1 + kRates[l] / 100);
    for (int l = 0; l < rateLines && written < lines; ++l, ++written, ++row) {
      const double tax = 1000.0 * (l + 1);
      // Dividing by 200 takes half the percentage for each of two equal taxes: 1000 at 18 percent
      // gives 90 and 90.
      const double half = tax * kRates[l] / 200;
      worksheet_write_string(ws, row, 0, gstin, nullptr);
      worksheet_write_string(ws, row, 1, supp, nullptr);
      worksheet_write_string(ws, row, 2, invno, nullptr);
      worksheet_write_string(ws, row, 3, "Regular", nullptr);
      worksheet_write_datetime(ws, row, 4, &dt, date);
      worksheet_write_number(ws, row, 5, value, nullptr);
      worksheet_write_string(ws, row, 6, "27-Maharashtra", nullptr);
      worksheet_write_string(ws, row, 7, "N", nullptr);
      worksheet_write_number(ws, row, 8, kRates[l], nullptr);
      worksheet_write_number(ws, row, 9, tax, nullptr);
      worksheet_write_number(ws, row, 10, 0, nullptr);
      worksheet_write_number(ws, row, 11, half, nullptr);
      worksheet_write_number(ws, row, 12, half, nullptr);
      worksheet_write_number(ws, row, 13, 0, nullptr);
      worksheet_write_string(ws, row, 14, "Apr'23", nullptr);
      worksheet_write_string(ws, row, 15, "11-05-2023", nullptr);
      worksheet_write_string(ws, row, 16, "Yes", nullptr);
      worksheet_write_string(ws, row, 19, "e-Invoice", nullptr);
      worksheet_write_string(ws, row, 20, irn, nullptr);
      worksheet_write_string(ws, row, 21, "05-04-2023", nullptr);
    }
  }
  for (const char* name : {"B2BA", "B2B-CDNR", "B2B-CDNRA", "ISD", "ISDA", "IMPG", "IMPGSEZ"}) {
    worksheet_write_string(workbook_add_worksheet(wb, name), 0, 0, name, nullptr);
  }
  workbook_close(wb);
  return invoice;
}

void writeBooks(const std::string& path, int invoices) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Purchase");
  const char* heads[] = {"Type", "GSTIN", "Party", "Bill No", "Date", "Taxable",
                         "IGST", "CGST",  "SGST",  "Cess",    "Check"};
  for (lxw_col_t c = 0; c < 11; ++c) worksheet_write_string(ws, 0, c, heads[c], nullptr);
  char gstin[32], supp[64], invno[32];
  lxw_row_t row = 1;
  // Of every 100 invoices 90 stand as in the statement, 5 differ in the taxable value and 5 are
  // missing; every 50th invoice has a second books line of its own.
  for (int invoice = 0; invoice < invoices; ++invoice) {
    // Skipped before row advances, so the sheet has no gaps: 100 invoices give 95 rows and two
    // extra ones, 97 in all.
    if (invoice % 100 >= 95) continue;
    invoiceNames(invoice, gstin, supp, invno);
    // For invoice 0 these reach 6000 and 285; 6000 + 2 * 285 is the statement's 6570.
    double tax = 0, cgst = 0;
    for (int l = 0; l < rateLinesOf(invoice); ++l) {
      tax += 1000.0 * (l + 1);
      cgst += 1000.0 * (l + 1) * kRates[l] / 200;
    }
    // The tax amounts stay as they were, so only the taxable value differs from the statement.
    if (invoice % 100 >= 90) tax += 50;
    lxw_datetime dt{2023, 4 + invoice % 9, 1 + invoice % 28, 0, 0, 0};
    // The second row, for invoices 0, 50, 100 and so on, repeats GSTIN, date and amounts under
    // another bill number.
    for (int copy = 0; copy < (invoice % 50 == 0 ? 2 : 1); ++copy, ++row) {
      worksheet_write_string(ws, row, 0, "Purchase", nullptr);
      worksheet_write_string(ws, row, 1, gstin, nullptr);
      worksheet_write_string(ws, row, 2, supp, nullptr);
      worksheet_write_string(ws, row, 3, copy == 0 ? invno : "EXTRA-1", nullptr);
      worksheet_write_datetime(ws, row, 4, &dt, date);
      worksheet_write_number(ws, row, 5, tax, nullptr);
      worksheet_write_number(ws, row, 6, 0, nullptr);
      worksheet_write_number(ws, row, 7, cgst, nullptr);
      worksheet_write_number(ws, row, 8, cgst, nullptr);
      worksheet_write_number(ws, row, 9, 0, nullptr);
    }
  }
  workbook_close(wb);
}

}  // namespace hx::bench
