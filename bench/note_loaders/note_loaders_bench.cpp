// Writes a GSTR-2B statement whose B2B-CDNR sheet holds N note lines (notes on one or two rate
// lines) and a Tally note workbook of the same notes, then times gstr_2a_crdr, tallycrdr and the
// note matching on them.   note_loaders_bench [lines] [folder]

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/table/working_set.h"
#include "readers/books_readers.h"
#include "readers/portal_readers.h"
#include "workspace/note_matching.h"
#include "workspace/note_tables.h"

namespace {

// The remainder keeps the middle part between 1000 and 1996, always four digits, so the result is
// 15 characters long. Notes 0 and 997 share a GSTIN and are told apart by their note numbers.
std::string gstinOf(int note) { return "27AAACR" + std::to_string(1000 + note % 997) + "K1Z7"; }

// One workbook with `sheetsBefore` small sheets, then the data sheet: `heads` in row `headRow`
// and `line(ws, row, i)` writing line i.
void writeBook(const std::string& path, int sheetsBefore, int headRow, int lines,
               const std::function<void(lxw_worksheet*, lxw_row_t, int, lxw_format*)>& line) {
  // In constant-memory mode a row is flushed once a later one is begun, so the title, the headings
  // and the lines must be written from top to bottom. That also means headRow has to be above 0,
  // or the headings would share the title's row.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  for (int s = 0; s < sheetsBefore; ++s) {
    const std::string name = "Sheet" + std::to_string(s + 1);
    worksheet_write_string(workbook_add_worksheet(wb, name.c_str()), 0, 0, "x", nullptr);
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Notes");
  worksheet_write_string(ws, 0, 0, "Goods and Services Tax - GSTR-2B", nullptr);
  for (lxw_col_t c = 0; c < 25; ++c) worksheet_write_string(ws, headRow, c, "Heading", nullptr);
  // Line i lands in row headRow + 1 + i, counted from zero: the portal's first line is in row 6
  // and the Tally one's in row 2.
  for (int i = 0; i < lines; ++i) line(ws, static_cast<lxw_row_t>(headRow + 1 + i), i, date);
  workbook_close(wb);
}

// Two lines per note for every third note.
int noteOf(int line) { return line - line / 3; }

void portalLine(lxw_worksheet* ws, lxw_row_t r, int i, lxw_format* date) {
  const int note = noteOf(i);
  lxw_datetime d{2023, 4 + note % 9, 1 + note % 28, 0, 0, 0};
  worksheet_write_string(ws, r, 0, gstinOf(note).c_str(), nullptr);
  worksheet_write_string(ws, r, 1, "Supplier Pvt. Ltd.", nullptr);
  worksheet_write_string(ws, r, 2, ("CN/2023-24/" + std::to_string(note)).c_str(), nullptr);
  worksheet_write_string(ws, r, 3, note % 2 ? "Credit Note" : "Debit Note", nullptr);
  worksheet_write_string(ws, r, 4, "Regular", nullptr);
  worksheet_write_datetime(ws, r, 5, &d, date);
  worksheet_write_number(ws, r, 6, 1180, nullptr);
  worksheet_write_string(ws, r, 7, "27-Maharashtra", nullptr);
  worksheet_write_string(ws, r, 8, "N", nullptr);
  worksheet_write_number(ws, r, 9, 18, nullptr);
  // The amounts are negative while the note value in column 6 is positive: 1000 taxable and two
  // taxes of 90 make up 1180.
  worksheet_write_number(ws, r, 10, -1000, nullptr);
  worksheet_write_number(ws, r, 11, 0, nullptr);
  worksheet_write_number(ws, r, 12, -90, nullptr);
  worksheet_write_number(ws, r, 13, -90, nullptr);
  worksheet_write_number(ws, r, 14, 0, nullptr);
  for (lxw_col_t c = 15; c < 23; ++c) worksheet_write_string(ws, r, c, "Y", nullptr);
}

// Uses the same note index, GSTIN and date formula as portalLine, so line i describes the same
// note in both workbooks. The note numbers differ in form, CN-5 here against CN/2023-24/5 there,
// and share only the prefix letters and the final number.
void tallyLine(lxw_worksheet* ws, lxw_row_t r, int i, lxw_format* date) {
  const int note = noteOf(i);
  lxw_datetime d{2023, 4 + note % 9, 1 + note % 28, 0, 0, 0};
  worksheet_write_string(ws, r, 0, "Supplier Pvt. Ltd.", nullptr);
  worksheet_write_string(ws, r, 1, gstinOf(note).c_str(), nullptr);
  worksheet_write_string(ws, r, 4, "Credit Note", nullptr);
  worksheet_write_number(ws, r, 5, -1180, nullptr);
  worksheet_write_string(ws, r, 6, ("CN-" + std::to_string(note)).c_str(), nullptr);
  worksheet_write_datetime(ws, r, 7, &d, date);
  worksheet_write_number(ws, r, 9, i % 10 == 0 ? -990 : -1000, nullptr);
  // Columns 12 and 14 take the two taxes of 90, and the other columns from 10 to 17 hold zero.
  for (lxw_col_t c = 10; c < 18; ++c)
    worksheet_write_number(ws, r, c, c == 12 || c == 14 ? -90 : 0, nullptr);
}

// Runs fn once and returns whole milliseconds, fractions cut off. Results have to leave through
// fn's captures, since its return value is dropped.
template <typename Fn>
long long timed(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hx;
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  // The folder is used as given and not created here. Both workbooks stay in it after the run
  // under fixed names, so the next run writes over them.
  const std::filesystem::path dir =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const std::string portal = (dir / "bench_gstr2b_notes.xlsx").string();
  const std::string tally = (dir / "bench_tally_notes.xlsx").string();
  // Five sheets come before the portal's data, making it the sixth sheet, and none before the
  // Tally data; the "6" and "1" passed to load below go with these counts. Writing ends before any
  // timing starts.
  writeBook(portal, 5, 5, lines, portalLine);
  writeBook(tally, 0, 1, lines, tallyLine);

  // Both loads and the matching work on this one set, so their order matters: the matching comes
  // last, after both loads have reported Loaded.
  hx::table::WorkingSet ws;
  hx::import::LoadResult p, t;
  const auto portalMs = timed([&] {
    p = hx::readers::ReaderPipeline(ws, hx::readers::gstr_2a_crdr(), hx::import::Variant::Gstr2b)
            .load(portal, "6");
  });
  const auto tallyMs = timed([&] {
    t = hx::readers::ReaderPipeline(ws, hx::readers::tallycrdr(), hx::import::Variant::Gstr2b)
            .load(tally, "1");
  });
  if (p.status != hx::import::LoadStatus::Loaded || t.status != hx::import::LoadStatus::Loaded) {
    std::fprintf(stderr, "load failed: %s %s\n", p.error.c_str(), t.error.c_str());
    return 1;
  }
  const auto matchMs = timed([&] { hx::workspace::recontally(ws, {0, hx::table::Money()}); });
  // The default 100000 lines hold 66667 distinct notes, a figure to set beside the note counts
  // printed here.
  std::printf("gstr_2a_crdr: %d lines -> %lld notes in %lld ms\n", lines,
              static_cast<long long>(ws.rowCount(hx::workspace::kATemp1)), portalMs);
  std::printf("tallycrdr:    %d lines -> %lld notes in %lld ms\n", lines,
              static_cast<long long>(ws.rowCount(hx::workspace::kATemp2)), tallyMs);
  std::printf("recontally:   %lld result rows in %lld ms\n",
              static_cast<long long>(ws.rowCount(hx::workspace::kRecon3)), matchMs);
  return 0;
}
