// Writes a GSTR-2B statement whose B2B sheet holds 100,000 rate lines (about 57,000 invoices on
// one to three lines each) and times gstr_2a on it: read, clean, group, key, grid table.
//   loaders_bench [lines] [workbook path]

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/table/working_set.h"
#include "tests/support/portal_headings.h"
#include "workspace/portal_invoice_loader.h"

namespace {

void writeTitle(lxw_worksheet* ws) {
  worksheet_write_string(ws, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  worksheet_write_string(ws, 3, 0, "Taxable inward supplies received from registered persons",
                         nullptr);
  worksheet_write_string(ws, 4, 0, "GSTIN of supplier", nullptr);
  worksheet_write_string(ws, 4, 2, "Invoice Details", nullptr);
  worksheet_write_string(ws, 4, 9, "Tax Amount", nullptr);
  const auto& heads = hx::test::gstr2bB2bHeadings();
  for (std::size_t c = 0; c < heads.size(); ++c) {
    worksheet_write_string(ws, 5, static_cast<lxw_col_t>(c), heads[c].c_str(), nullptr);
  }
}

void writeStatement(const std::string& path, int lines) {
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
  const double rates[] = {18, 12, 5};
  char gstin[32], supp[64], invno[32], irn[80];
  lxw_row_t row = 6;
  int invoice = 0;
  for (int written = 0; written < lines; ++invoice) {
    const int rateLines = invoice % 4 == 0 ? 3 : (invoice % 2 != 0 ? 1 : 2);
    std::snprintf(gstin, sizeof gstin, "%02dAAACR%04dK1Z%d", 1 + invoice % 37, invoice % 9973,
                  invoice % 10);
    std::snprintf(supp, sizeof supp, "Supplier %d & Sons Pvt. Ltd.", invoice % 9973);
    std::snprintf(invno, sizeof invno, "INV/2023-24/%06d", invoice);
    std::snprintf(irn, sizeof irn, "%064d", invoice);
    lxw_datetime dt{2023, 4 + invoice % 9, 1 + invoice % 28, 0, 0, 0};
    double value = 0;
    for (int l = 0; l < rateLines; ++l) value += 1000.0 * (l + 1) * (1 + rates[l] / 100);
    for (int l = 0; l < rateLines && written < lines; ++l, ++written, ++row) {
      const double tax = 1000.0 * (l + 1);
      const double half = tax * rates[l] / 200;
      worksheet_write_string(ws, row, 0, gstin, nullptr);
      worksheet_write_string(ws, row, 1, supp, nullptr);
      worksheet_write_string(ws, row, 2, invno, nullptr);
      worksheet_write_string(ws, row, 3, "Regular", nullptr);
      worksheet_write_datetime(ws, row, 4, &dt, date);
      worksheet_write_number(ws, row, 5, value, nullptr);
      worksheet_write_string(ws, row, 6, "27-Maharashtra", nullptr);
      worksheet_write_string(ws, row, 7, "N", nullptr);
      worksheet_write_number(ws, row, 8, rates[l], nullptr);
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
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::string path =
      argc > 2 ? argv[2]
               : (std::filesystem::temp_directory_path() / "hx_loaders_bench_2b.xlsx").string();
  if (!std::filesystem::exists(path)) writeStatement(path, lines);

  hx::table::WorkingSet ws;
  hx::workspace::PortalInvoiceLoader loader(ws, hx::import::Variant::Gstr2b);
  const auto start = std::chrono::steady_clock::now();
  const auto result = loader.load(path, "4");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.status != hx::import::LoadStatus::Loaded) {
    std::fprintf(stderr, "load failed: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("gstr_2a: %lld rate lines, %lld invoices in aTemp1, %.3f s\n",
              static_cast<long long>(loader.totals().cnt),
              static_cast<long long>(ws.rowCount("aTemp1")), seconds);
  return 0;
}
