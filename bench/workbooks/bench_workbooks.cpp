// The whole invoice flow on synthetic workbooks, step by step: a GSTR-2B statement of n invoices
// and an own-record purchase workbook of about n rows are written once into a folder, then loaded,
// matched and exported as the ten-sheet workbook, each step timed.
//   bench_workbooks [invoices] [folder]     (default 100000, the temporary folder)
// Of every 100 invoices 85 stand alike in the books, 6 differ in the taxable value, 4 in IGST by
// a rupee, 5 carry another number in the books; every 50th is reverse charge, every 40th has no
// filing date. flow_pandas.py reads the same two workbooks.

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/table/working_set.h"
#include "common/xlsx/workbook_writer.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workbooks/invoice_workbook.h"
#include "workbooks/note_workbook.h"
#include "workspace/invoice_matching.h"
#include "workspace/note_tables.h"
#include "workspace/working_tables.h"

namespace {

// One invoice as both workbooks and the note result see it. The text sits in fixed buffers that
// invoice() fills with snprintf, so a longer format has to fit the sizes here or it is cut short.
struct Invoice {
  char gstin[32], supp[64], invno[32], date[16];
  double tax, igst, cgst, sgst;
  bool reverse, unfiled;
};

// Depends on i alone, so both writers and noteResult rebuild the same invoice without keeping a
// list, and a change here shifts all of them together. Invoice 26, for example, has supplier 26,
// state code 1 + 26 % 37 = 27, GSTIN 27AAACR0026K1Z6, date 27-12-2023 and taxable value 1026, with
// 92.34 each of CGST and SGST.
Invoice invoice(int i) {
  Invoice v{};
  const int supplier = i % 2999;  // about 3,000 suppliers, each with its own GSTIN
  std::snprintf(v.gstin, sizeof v.gstin, "%02dAAACR%04dK1Z%d", 1 + supplier % 37, supplier,
                supplier % 10);
  std::snprintf(v.supp, sizeof v.supp, "Supplier %d & Sons Pvt. Ltd.", supplier);
  std::snprintf(v.invno, sizeof v.invno, "INV/2023-24/%06d", i);
  // Days stay within 1 to 28, so they exist in every month, and months within 4 to 12, so the year
  // is always 2023. writePortal repeats both formulas for its date cells; change them together or
  // the two sides disagree on dates.
  std::snprintf(v.date, sizeof v.date, "%02d-%02d-2023", 1 + i % 28, 4 + i % 9);
  v.tax = 1000.0 + i % 997;
  // State code 27 is the buyer's own state here, the place of supply writePortal puts in each row.
  // Suppliers there get the tax in two halves of 9 %, all others 18 % IGST.
  const bool inter = v.gstin[0] != '2' || v.gstin[1] != '7';
  v.igst = inter ? v.tax * 0.18 : 0;
  v.cgst = v.sgst = inter ? 0 : v.tax * 0.09;
  v.reverse = i % 50 == 0;
  v.unfiled = i % 40 == 0;
  return v;
}

void writePortal(const std::string& path, int n) {
  // The first option is libxlsxwriter's constant memory mode, which keeps just the current row in
  // memory. Rows therefore have to be written from top to bottom; a cell for an earlier row would
  // be lost.
  lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* dmy = workbook_add_format(wb);
  format_set_num_format(dmy, "dd-mm-yyyy");
  // These sheets come first to make B2B the fourth, in step with the "4" main passes to the portal
  // load.
  for (const char* name : {"Read me", "ITC Available", "ITC not available"}) {
    worksheet_write_string(workbook_add_worksheet(wb, name), 0, 0, name, nullptr);
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "B2B");
  worksheet_write_string(ws, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  worksheet_write_string(ws, 4, 0, "GSTIN of supplier", nullptr);
  worksheet_write_string(ws, 5, 0, "GSTIN of supplier", nullptr);
  for (int i = 0; i < n; ++i) {
    const Invoice v = invoice(i);
    // Rows count from 0, so the first invoice lands in Excel's row 7, below the title and the two
    // heading rows.
    const auto row = static_cast<lxw_row_t>(6 + i);
    lxw_datetime dt{2023, 4 + i % 9, 1 + i % 28, 0, 0, 0};
    worksheet_write_string(ws, row, 0, v.gstin, nullptr);
    worksheet_write_string(ws, row, 1, v.supp, nullptr);
    worksheet_write_string(ws, row, 2, v.invno, nullptr);
    worksheet_write_string(ws, row, 3, "Regular", nullptr);
    // A true date cell with a day-first format, whereas writeBooks stores the same date as text;
    // the two loads thus meet both kinds.
    worksheet_write_datetime(ws, row, 4, &dt, dmy);
    worksheet_write_number(ws, row, 5, v.tax + v.igst + v.cgst + v.sgst, nullptr);
    worksheet_write_string(ws, row, 6, "27-Maharashtra", nullptr);
    worksheet_write_string(ws, row, 7, v.reverse ? "Y" : "N", nullptr);
    worksheet_write_number(ws, row, 8, 18, nullptr);
    worksheet_write_number(ws, row, 9, v.tax, nullptr);
    worksheet_write_number(ws, row, 10, v.igst, nullptr);
    worksheet_write_number(ws, row, 11, v.cgst, nullptr);
    worksheet_write_number(ws, row, 12, v.sgst, nullptr);
    worksheet_write_number(ws, row, 13, 0, nullptr);
    worksheet_write_string(ws, row, 14, "Apr'23", nullptr);
    worksheet_write_string(ws, row, 15, v.unfiled ? "" : "11-05-2023", nullptr);
    worksheet_write_string(ws, row, 16, "Yes", nullptr);
  }
  workbook_close(wb);
}

// Headings go to the first row and the invoices follow directly, in the same order as in the
// portal workbook. Deviations are made on a copy of the invoice, after its taxes have been worked
// out.
void writeBooks(const std::string& path, int n) {
  lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Purchase");
  const char* heads[] = {"Documents Type", "GSTIN of Supplier", "Name of Supplier", "Invoice No",
                         "Invoice Date",   "Taxable Amt",       "Integrated Tax",   "Central Tax",
                         "State/UT tax",   "CESS Amt",          "Alter Status"};
  for (lxw_col_t c = 0; c < 11; ++c) worksheet_write_string(ws, 0, c, heads[c], nullptr);
  for (int i = 0; i < n; ++i) {
    Invoice v = invoice(i);
    const int kind = i % 100;
    // Only the taxable value moves; the taxes stay those of the old value. Invoice 85 has 1085 in
    // the portal and 1135 here.
    if (kind >= 85 && kind < 91) v.tax += 50;
    // Intrastate invoices have no IGST and stay alike on both sides: invoice 91 goes from 196.38
    // to 197.38, but 692, with state code 27, remains at 0.
    if (kind >= 91 && kind < 95) v.igst += v.igst > 0 ? 1 : 0;
    if (kind >= 95) std::snprintf(v.invno, sizeof v.invno, "BK/%06d", i);
    const auto row = static_cast<lxw_row_t>(1 + i);
    worksheet_write_string(ws, row, 0, "Invoice", nullptr);
    worksheet_write_string(ws, row, 1, v.gstin, nullptr);
    worksheet_write_string(ws, row, 2, v.supp, nullptr);
    worksheet_write_string(ws, row, 3, v.invno, nullptr);
    worksheet_write_string(ws, row, 4, v.date, nullptr);
    worksheet_write_number(ws, row, 5, v.tax, nullptr);
    worksheet_write_number(ws, row, 6, v.igst, nullptr);
    worksheet_write_number(ws, row, 7, v.cgst, nullptr);
    worksheet_write_number(ws, row, 8, v.sgst, nullptr);
    worksheet_write_number(ws, row, 9, 0, nullptr);
    worksheet_write_string(ws, row, 10, i % 500 == 0 ? "ALTER" : "", nullptr);
  }
  workbook_close(wb);
}

// A note result of n rows written straight into RECON3 (and `recon`), in GSTIN order: matched,
// differing, portal-only and books-only notes, every 200th altered.
void noteResult(hx::table::WorkingSet& ws, int n) {
  // Each row below has to push its values in the order of these fields, since they are added by
  // position.
  const auto fields = hx::workspace::noteResultFields();
  for (const char* table : {"recon", "RECON3"}) ws.createTable(table, fields);
  hx::table::WorkingSet::Inserter rows(ws, "RECON3");
  const char* comments[] = {"Matched", "Difference in Taxable Amount",
                            "Documents not available in Books Record",
                            "Documents not available in GST Portal"};
  for (int i = 0; i < n; ++i) {
    const Invoice v = invoice(i);
    // Last digits 0 to 6 give kind 0, then 7, 8 and 9 give 1, 2 and 3, which index the comments
    // above. Kind 2 lacks the books side and kind 3 the portal side.
    const int kind = i % 10 < 7 ? 0 : i % 10 - 6;
    const bool portal = kind != 3, books = kind != 2;
    std::vector<hx::table::CellValue> row;
    // A missing side still pushes an empty cell, as leaving it out would move every later value
    // one column to the left.
    auto text = [&row](bool present, const char* value) {
      if (present) {
        row.emplace_back(std::in_place_type<std::string>, value);
      } else {
        row.emplace_back(std::in_place_type<std::monostate>);
      }
    };
    auto money = [&row](double value) {
      row.emplace_back(std::in_place_type<hx::table::Money>, hx::table::Money::fromDouble(value));
    };
    row.emplace_back(std::in_place_type<std::int64_t>, i + 1);
    text(true, v.gstin);
    text(true, v.supp);
    text(books, v.invno);
    text(portal, v.invno);
    text(books, v.date);
    text(portal, v.date);
    const double amounts[] = {v.tax, v.igst, v.cgst, v.sgst, 0};
    for (double a : amounts) {
      // Books before portal for each amount. Unlike the texts, the amounts of a missing side are
      // written as zero, not left empty.
      money(books ? a + (kind == 1 ? 10 : 0) : 0);
      money(portal ? a : 0);
    }
    for (double a : amounts) money(!books || !portal ? a : (kind == 1 && a == v.tax ? 10 : 0));
    text(true, comments[kind]);
    // The altered flag belongs to the books side, so portal-only notes leave it empty.
    if (books) {
      row.emplace_back(std::in_place_type<bool>, i % 200 == 0);
    } else {
      row.emplace_back(std::in_place_type<std::monostate>);
    }
    rows.add(row);
  }
  // The inserter is finished before the SQL copies the rows. SELECT * matches columns by position,
  // which holds because both tables were created from the same fields.
  rows.finish();
  ws.exec("INSERT INTO recon SELECT * FROM RECON3");
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Turns a load result into a yes or no for main, which stops with exit code 1 on a failure, after
// the reader's own message has gone to stderr.
bool loaded(const hx::import::LoadResult& r, const char* what) {
  if (r.status == hx::import::LoadStatus::Loaded) return true;
  std::fprintf(stderr, "%s failed: %s\n", what, r.error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The folder can only follow a count, and atoi reads text that is not a number as 0.
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(folder);
  const std::string portal = (folder / ("bench_gstr2b_" + std::to_string(n) + ".xlsx")).string();
  const std::string books = (folder / ("bench_books_" + std::to_string(n) + ".xlsx")).string();
  // Existence alone decides, with the count in the name keeping sizes apart. After a change to
  // invoice() or either writer, delete the old workbooks, or the run still measures the former
  // data.
  if (!std::filesystem::exists(portal)) writePortal(portal, n);
  if (!std::filesystem::exists(books)) writeBooks(books, n);

  // Both loaders, the matching and the export share this set: the loads fill the tables that
  // matchInvoices compares, and the export reads its result, so the steps can't change places.
  hx::table::WorkingSet ws;
  // Started after the workbooks exist, so writing them never counts towards the portal load or the
  // whole flow.
  const auto start = std::chrono::steady_clock::now();
  hx::readers::ReaderPipeline portalLoader(ws, hx::readers::gstr_2a(), hx::import::Variant::Gstr2b);
  if (!loaded(portalLoader.load(portal, "4"), "portal load")) return 1;
  const double portalSeconds = since(start);
  auto step = std::chrono::steady_clock::now();
  hx::readers::ReaderPipeline booksLoader(ws, hx::readers::our_reco(), hx::import::Variant::Gstr2b);
  if (!loaded(booksLoader.load(books, "1"), "books load")) return 1;
  const double booksSeconds = since(step);
  step = std::chrono::steady_clock::now();
  hx::workspace::matchInvoices(ws, hx::workspace::MatchMethod::Reconci, {},
                               hx::import::Variant::Gstr2b);
  const double matchSeconds = since(step);
  step = std::chrono::steady_clock::now();
  // genexcel2 in its two halves: the sheets built (each finished one written out meanwhile in
  // the background), then the rest of the workbook written.
  hx::workbooks::removeBlankInvoiceRows(ws);
  hx::xlsx::WorkbookWriter book;
  hx::workbooks::buildInvoiceWorkbook(
      ws, {.variant = hx::import::Variant::Gstr2b, .scopeAll = true}, book);
  // Taken from the same start as workbookSeconds, which therefore includes it; the two must not be
  // added up.
  const double buildSeconds = since(step);
  const std::string out = book.save((folder / "bench_reco").string());
  const double workbookSeconds = since(step);
  std::printf("portal load   %8.3f s  (%lld invoices)\n", portalSeconds,
              static_cast<long long>(ws.rowCount(hx::workspace::kATemp1)));
  std::printf("books load    %8.3f s  (%lld rows)\n", booksSeconds,
              static_cast<long long>(ws.rowCount(hx::workspace::kATemp2)));
  std::printf("matching      %8.3f s  (%lld result rows)\n", matchSeconds,
              static_cast<long long>(ws.rowCount("RECON3")));
  std::printf("genexcel2     %8.3f s  (sheets built in %.3f s; %s, %lld bytes)\n", workbookSeconds,
              buildSeconds, out.c_str(), static_cast<long long>(std::filesystem::file_size(out)));
  // Read at this point, so it covers everything from the portal load to the printed lines above,
  // but not the note export below.
  std::printf("whole flow    %8.3f s\n", since(start));

  // A fresh set, because noteResult creates its own RECON3 and the matching has already left one
  // in ws.
  hx::table::WorkingSet notes;
  noteResult(notes, n);
  // The clock restarts after the rows are filled in, so only the export is timed.
  step = std::chrono::steady_clock::now();
  const std::string noteOut =
      hx::workbooks::note::genexcel_crdr(notes, (folder / "bench_notes").string());
  std::printf("genexcel_crdr %8.3f s  (%lld note result rows; %s)\n", since(step),
              static_cast<long long>(notes.rowCount("RECON3")), noteOut.c_str());
  return 0;
}
