/*
 * Turns lists of typed cells into real xlsx files through libxlsxwriter, and supplies rows to put
 * in them. The row functions return invoice lines with varied spacing, date forms and number
 * types; the writers add the title block, headings and sibling sheets around such rows, and each
 * of them ends in writeWorkbook. A test usually asks tempPath for a path first, which lies in a
 * folder that belongs to its own process.
 */
#include "tests/support/portal_fixtures.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/portal_headings.h"

namespace hx::test {

// These three helpers fill FixtureCell by position: kind, text, number, year, month, day. A change
// in the order of its fields must be carried over here.
FixtureCell T(std::string text) { return {FixtureCell::Text, std::move(text)}; }
FixtureCell N(double number) { return {FixtureCell::Number, {}, number}; }
FixtureCell D(int year, int month, int day) { return {FixtureCell::Date, {}, 0, year, month, day}; }

// Writes the sheets in list order, with row and column indexes taken straight from the vectors, so
// rows[0][0] lands in A1. `active` counts from 1: 2 activates the second sheet, and 0 matches
// none. Throws when the workbook cannot be created or saved.
void writeWorkbook(const std::string& path, const std::vector<FixtureSheet>& sheets, int active) {
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) throw std::runtime_error("cannot create " + path);
  // The format belongs to the workbook, which frees it on closing, so it is made once and shared
  // by the date cells of all sheets.
  lxw_format* dateFormat = workbook_add_format(wb);
  format_set_num_format(dateFormat, "dd-mm-yyyy");
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const FixtureSheet& sheet = sheets[s];
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.c_str());
    if (static_cast<int>(s) + 1 == active) worksheet_activate(ws);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const FixtureCell& cell = sheet.rows[r][c];
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        switch (cell.kind) {
          case FixtureCell::Empty:
            // Nothing is written, so the cell is absent from the file rather than present with an
            // empty text. An empty row likewise only moves the following rows down.
            break;
          case FixtureCell::Text:
            worksheet_write_string(ws, row, col, cell.text.c_str(), nullptr);
            break;
          case FixtureCell::Number:
            worksheet_write_number(ws, row, col, cell.number, nullptr);
            break;
          case FixtureCell::Date: {
            // The trailing zeros are hour, minute and second, so the stored serial number is a
            // whole day. It is a true date cell, unlike the dates that other rows give as text.
            lxw_datetime dt{cell.year, cell.month, cell.day, 0, 0, 0};
            worksheet_write_datetime(ws, row, col, &dt, dateFormat);
            break;
          }
        }
      }
    }
    // Merging comes after the cells because worksheet_merge_range writes its own text into the top
    // left cell. Passing A1's text again keeps the title; an empty string there would replace it.
    // Every range gets that same text, so the ranges are meant to start at A1.
    for (const auto& range : sheet.mergedTitles) {
      // "A1:O3" splits into "A1" and "O3", which libxlsxwriter turns into zero-based rows 0 and 2
      // and columns 0 and 14.
      const auto colon = range.find(':');
      const std::string first = range.substr(0, colon);
      const std::string last = range.substr(colon + 1);
      const auto text =
          sheet.rows.empty() || sheet.rows[0].empty() ? std::string() : sheet.rows[0][0].text;
      worksheet_merge_range(ws, lxw_name_to_row(first.c_str()), lxw_name_to_col(first.c_str()),
                            lxw_name_to_row(last.c_str()), lxw_name_to_col(last.c_str()),
                            text.c_str(), nullptr);
    }
  }
  // The file is written only at this point, and the call also frees the workbook, so neither `wb`
  // nor its sheets and formats may be used afterwards.
  if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("cannot write " + path);
}

namespace {

// The first sheet of each portal workbook. The second row puts the taxpayer's GSTIN in C2 and the
// tax period in E2.
FixtureSheet readMe(const std::string& title) {
  return {
      "Read me",
      {{T(title)}, {E, T("Taxpayer's GSTIN"), T("27AAACB1234C1Z5"), T("Tax period"), T("042023")}},
      {}};
}

// Builds an invoice sheet with six rows above the data: the title, two empty rows that the title's
// merge covers, the section name, the group headings and the column headings. The first of `lines`
// is therefore row 7 of the sheet. Lines are copied as given and not checked against the headings,
// so the caller keeps the two in the same column order.
FixtureSheet sectionSheet(const std::string& name, const std::string& title,
                          const std::string& section, const std::vector<std::string>& headings,
                          const std::vector<FixtureRow>& lines) {
  FixtureSheet s{
      name, {}, {"A1:" + std::string(1, static_cast<char>('A' + headings.size() - 1)) + "3"}};
  s.rows.push_back({T(title)});
  s.rows.push_back({});
  s.rows.push_back({});
  s.rows.push_back({T(section)});
  s.rows.push_back(
      {T("GSTIN of supplier"), E, T("Invoice details"), E, E, E, E, E, E, E, T("Tax Amount")});
  FixtureRow heads;
  for (const auto& h : headings) heads.push_back(T(h));
  s.rows.push_back(heads);
  for (const auto& l : lines) s.rows.push_back(l);
  return s;
}

// A sheet that only has to exist: its name in A1 and no headings or lines.
FixtureSheet plainSheet(const std::string& name) { return {name, {{T(name)}}, {}}; }

}  // namespace

// Puts the invoice sheet second, right after "Read me", and fills the other ten positions with
// plain sheets, so the workbook has twelve in all.
void writeGstr2a(const std::string& path, const std::vector<FixtureRow>& lines) {
  std::vector<FixtureSheet> sheets{readMe("Goods and Services Tax - GSTR 2A"),
                                   sectionSheet("B2B", "Goods and Services Tax - GSTR 2A",
                                                "Taxable inward supplies received from "
                                                "registered persons",
                                                gstr2aB2bHeadings(), lines)};
  for (const char* n :
       {"B2BA", "CDNR", "CDNRA", "ISD", "ISDA", "TDS", "TDSA", "TCS", "IMPG", "IMPG SEZ"}) {
    sheets.push_back(plainSheet(n));
  }
  writeWorkbook(path, sheets);
}

// Here the two ITC sheets come before the invoice sheet, which makes it the fourth of eleven
// instead of the second.
void writeGstr2b(const std::string& path, const std::vector<FixtureRow>& lines) {
  std::vector<FixtureSheet> sheets{readMe("Goods and Services Tax - GSTR-2B"),
                                   plainSheet("ITC Available"), plainSheet("ITC not available"),
                                   sectionSheet("B2B", "Goods and Services Tax - GSTR-2B",
                                                "Taxable inward supplies received from "
                                                "registered persons",
                                                gstr2bB2bHeadings(), lines)};
  for (const char* n : {"B2BA", "B2B-CDNR", "B2B-CDNRA", "ISD", "ISDA", "IMPG", "IMPGSEZ"}) {
    sheets.push_back(plainSheet(n));
  }
  writeWorkbook(path, sheets);
}

namespace {
// Filler of 64 characters for the IRN column; the rows here share it, so it cannot tell invoices
// apart.
const std::string kIrn(64, 'a');
}

// Lines for the GSTR-2A invoice sheet, in the column order of gstr2aB2bHeadings. The amounts add
// up within an invoice: GST-1234 has 1000 + 120 and 1000 + 50, which gives the 2170 repeated on
// both its lines and the 2000 and 170 of its subtotal line.
std::vector<FixtureRow> gstr2aLines() {
  // Holds columns O to X. The heads it is joined to must have exactly 14 cells, A to N, or the IRN
  // would leave column W.
  const FixtureRow tail2a{T("Y"), T("11-05-2023"), T("042023"), T("Y"),         E, E,
                          E,      T("e-Invoice"),  T(kIrn),     T("05-04-2023")};
  // Takes the head by value and extends that copy. The two GST-1234 lines bring their own columns
  // O to R and pass an empty tail, so they end at column R, with no IRN.
  auto line = [&](FixtureRow head, FixtureRow tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  return {
      // One rate line, an IRN in W and its date in X.
      line({T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
            T("Regular"), D(2023, 4, 5), N(11800), T("27-Maharashtra"), T("N"), N(18), N(10000),
            N(0), N(900), N(900), N(0)},
           tail2a),
      // One invoice on two rate lines, the invoice value on each; a filing status of three
      // letters.
      line({T("29AABCT1332L1ZU"), T("Tata & Sons Pvt. Ltd."), T("GST-1234"), T("Regular"),
            D(2023, 4, 10), N(2170), T("29-Karnataka"), T("N"), N(12), N(1000), N(120), N(0), N(0),
            N(0), T("Yes"), T("12-05-2023"), T("042023"), T("Y")},
           {}),
      line({T("29AABCT1332L1ZU"), T("Tata & Sons Pvt. Ltd."), T("GST-1234"), T("Regular"),
            D(2023, 4, 10), N(2170), T("29-Karnataka"), T("N"), N(5), N(1000), N(50), N(0), N(0),
            N(0), T("Yes"), T("12-05-2023"), T("042023"), T("Y")},
           {}),
      // The subtotal line of that invoice.
      {T("29AABCT1332L1ZU"), T("Tata & Sons Pvt. Ltd."), T("GST-1234-Total"), E, E, N(2170), E, E,
       E, N(2000), N(170), N(0), N(0), N(0)},
      // A non-breaking space before the GSTIN and the number; the date as text.
      line({T(kNbsp + "24AAACC1206D1ZM"), T("Cipla & Co."), T(kNbsp + "TI/24-25/9"), T("Regular"),
            T("15-04-2023"), N(5900), T("24-Gujarat"), T("Y"), N(18), N(5000), N(900), N(0), N(0),
            N(0)},
           tail2a),
      // A 15-digit invoice number stored as a number.
      line({T("33AABCS1429B1ZB"), T("Sundaram Fasteners Ltd."), N(123456789012345.0), T("Regular"),
            D(2023, 4, 20), N(1120), T("33-Tamil Nadu"), T("N"), N(12), N(1000), N(0), N(60), N(60),
            N(0)},
           tail2a),
      // A date text in year-month-day order.
      line({T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("0045"), T("Regular"),
            T("2023-04-21"), N(590), T("27-Maharashtra"), T("N"), N(18), N(500), N(0), N(45), N(45),
            N(0)},
           tail2a),
  };
}

// Lines for the GSTR-2B invoice sheet. The first invoice has two rate lines with taxable 1000 +
// 400 = 1400, central tax 90 + 10 = 100 and State tax 90 + 9 = 99, as its subtotal line repeats.
// That makes 1599 against an invoice value of 1600, and the two taxes differ by 1, so a test on
// these rows has to expect both differences.
std::vector<FixtureRow> gstr2bLines() {
  auto line = [](FixtureRow head, FixtureRow tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Eight cells for columns O to V, two fewer than the GSTR-2A tail, so the IRN stands in column U
  // here.
  const FixtureRow tail2b{T("Apr'23"), T("11-05-2023"), T("Yes"), E,
                          E,           T("e-Invoice"),  T(kIrn),  T("05-04-2023")};
  return {
      line({T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
            T("Regular"), D(2023, 4, 5), N(1600), T("27-Maharashtra"), T("N"), N(18), N(1000), N(0),
            N(90), N(90), N(0)},
           tail2b),
      line({T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
            T("Regular"), D(2023, 4, 5), N(1600), T("27-Maharashtra"), T("N"), N(5), N(400), N(0),
            N(10), N(9), N(0)},
           tail2b),
      // The subtotal line, a blank after its number.
      {T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123-Total "), E, E,
       N(1600), E, E, E, N(1400), N(0), N(100), N(99), N(0)},
      // A blank and a non-breaking space before the GSTIN, one after it and after the number;
      // the date as text.
      line(
          {T(" " + kNbsp + "29AABCT1332L1ZU" + kNbsp), T("Tata & Sons Pvt. Ltd."),
           T("GST-1234" + kNbsp), T("Regular"), T("10-04-2023"), N(2240), T("29-Karnataka"), T("N"),
           N(12), N(2000), N(240), N(0), N(0), N(0)},
          {T("Apr'23"), T("12-05-2023"), T("Yes"), E, E, T("e-Invoice"), T(kIrn), T("10-04-2023")}),
      line({T("33AABCS1429B1ZB"), T("Sundaram Fasteners Ltd."), N(987654321098765.0), T("Regular"),
            D(2023, 4, 20), N(1120), T("33-Tamil Nadu"), T("N"), N(12), N(1000), N(0), N(60), N(60),
            N(25.5)},
           tail2b),
      // "TOTAL" in capitals is an invoice number, not a subtotal; a year-month-day date text.
      line({T("36AAACH7409R1Z0"), T("Hetero Labs Ltd."), T("INV-TOTAL"), T("Regular"),
            T("2023-04-25"), N(590), T("36-Telangana"), T("Y"), N(18), N(500), N(90), N(0), N(0),
            N(0)},
           {T("Apr'23"), T("13-05-2023"), T("No"), T("C"), T("100%"), E, E, E}),
  };
}

// A GSTR-2A workbook for several months. "Tax Period" is the first column, which moves the GSTIN
// to B and each later invoice column one place to the right of its position in gstr2aLines.
void writeFinancialYearGstr2a(const std::string& path) {
  const std::vector<std::string> headings{
      "Tax Period",        "GSTIN of supplier", "Trade/Legal name of the Supplier",
      "Invoice number",    "Invoice type",      "Invoice Date",
      "Invoice Value (₹)", "Place of supply",   "Supply Attract Reverse Charge",
      "Rate (%)",          "Taxable Value (₹)", "Integrated Tax (₹)",
      "Central Tax (₹)",   "State/UT tax (₹)",  "Cess (₹)"};
  std::vector<FixtureRow> lines;
  const char* periods[] = {"042022", "052022", "062022"};
  // Periods repeat every three lines and suppliers alternate, so each of the six lines has its own
  // pair of the two. For i = 3 the line has period 042022, GSTIN 27AAACR5055K1Z7, number
  // FY/22-23/4 and date 04-05-2022. The "0" before the day suits single digits only, which limits
  // the loop to nine lines.
  for (int i = 0; i < 6; ++i) {
    lines.push_back({T(periods[i % 3]), T(i % 2 ? "27AAACR5055K1Z7" : "29AABCT1332L1ZU"),
                     T("Made-up Traders Pvt. Ltd."), T("FY/22-23/" + std::to_string(i + 1)),
                     T("Regular"), T("0" + std::to_string(i + 1) + "-05-2022"), N(1180),
                     T("27-Maharashtra"), T("N"), N(18), N(1000), N(0), N(90), N(90), N(0)});
  }
  std::vector<FixtureSheet> sheets{
      readMe("Goods and Services Tax - GSTR 2A"),
      sectionSheet("B2B", "Goods and Services Tax - GSTR 2A",
                   "Taxable inward supplies received from registered persons", headings, lines)};
  for (const char* n : {"B2BA", "CDNR", "CDNRA", "ISD", "ISDA", "TDS", "TDSA", "TCS", "IMPG"})
    sheets.push_back(plainSheet(n));
  writeWorkbook(path, sheets);
}

// A sheet named "B2B" in the usual fourth position, but with one line per supplier entry: its
// headings have a count of records and no invoice number, date or rate. The sheet name alone
// therefore does not tell it from the invoice sheet of writeGstr2b.
void writeAnnualGstr2bSummary(const std::string& path) {
  const std::vector<std::string> headings{"S.No.",
                                          "GSTIN of supplier",
                                          "Number of records",
                                          "Trade/Legal name",
                                          "Taxable Value (₹)",
                                          "Integrated Tax (₹)",
                                          "Central Tax (₹)",
                                          "State/UT Tax (₹)",
                                          "Cess (₹)"};
  std::vector<FixtureRow> lines;
  const char* gstins[] = {"27AAACR5055K1Z7", "29AABCT1332L1ZU", "24AAACC1206D1ZM"};
  // Amounts grow with the line number, and each tax is 9% of the taxable value: for i = 1, taxable
  // is 9320 and both taxes are 838.8. With three GSTINs for five lines, the last two lines repeat
  // the first two suppliers.
  for (int i = 0; i < 5; ++i) {
    lines.push_back({N(i + 1), T(gstins[i % 3]), N(12 + i), T("Made-up Traders Pvt. Ltd."),
                     N(4660 * (i + 1)), N(0), N(419.4 * (i + 1)), N(419.4 * (i + 1)), N(0)});
  }
  std::vector<FixtureSheet> sheets{
      readMe("Goods and Services Tax - GSTR-2B"), plainSheet("ITC Available"),
      plainSheet("ITC not available"),
      sectionSheet("B2B", "Goods and Services Tax - GSTR-2B",
                   "Supplier-wise summary of the financial year", headings, lines)};
  for (const char* n : {"B2BA", "B2B-CDNR", "B2B-CDNRA"}) sheets.push_back(plainSheet(n));
  writeWorkbook(path, sheets);
}

// Unlike the portal sheets, this one has no title block: the headings are row 1 and the data
// starts in row 2. The headings end at column K, while a row may run further, as some in
// ownRecordRows do up to M.
void writeOwnRecord(const std::string& path, const std::vector<FixtureRow>& rows) {
  FixtureSheet sheet{"Sheet1",
                     {{T("Documents Type"), T("GSTIN of Supplier"), T("Name of Supplier"),
                       T("Invoice No"), T("Invoice Date"), T("Taxable Amt"), T("Integrated Tax"),
                       T("Central Tax"), T("State/UT tax"), T("CESS Amt"), T("Alter Status")}},
                     {}};
  for (const auto& r : rows) sheet.rows.push_back(r);
  writeWorkbook(path, {sheet});
}

// The first two rows carry the amounts of the two rate lines of INV/2023-24/00123 in gstr2bLines,
// so the two sources can be matched. The totals row's 5200 is the taxable sum of the six rows
// above it that have amounts: 1000 + 400 + 300 + 2000 + 1000 + 500. A normal invoice row follows
// the totals, so reading must not stop there. In the 1900 date system serial 45037 is 21 April
// 2023 and the text 45040 is 24 April 2023.
std::vector<FixtureRow> ownRecordRows() {
  return {
      // Two lines of one invoice (the second with columns L and M filled, its State tax apart from
      // its Central tax), and a third with another date.
      {T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
       D(2023, 4, 5), N(1000), N(0), N(90), N(90), N(0)},
      {T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
       D(2023, 4, 5), N(400), N(0), N(10), N(9), N(0), E, T("7"), T("8")},
      {T("Invoice"), T("27AAACR5055K1Z7"), T("Reliance Retail Pvt. Ltd."), T("INV/2023-24/00123"),
       D(2023, 4, 6), N(300), N(0), N(27), N(27), N(0)},
      // Non-breaking spaces and blanks around GSTIN and number; marker in small letters;
      // columns L and M filled.
      {T("Invoice"), T(kNbsp + "29AABCT1332L1ZU" + kNbsp), T("Tata & Sons Pvt. Ltd."),
       T(kNbsp + "GST-1234 " + kNbsp), T("10-04-2023"), N(2000), N(170), N(0), N(0), N(0),
       T("alter"), T("999"), T("junk")},
      // A 15-digit number as a number, the date as a serial number, a long marker.
      {T("Invoice"), T("33AABCS1429B1ZB"), T("Sundaram Fasteners Ltd."), N(123456789012345.0),
       N(45037), N(1000), N(0), N(60), N(60), N(12.5), T("Alteration")},
      // A year-month-day date text.
      {T("Invoice"), T("36AAACH7409R1Z0"), T("Hetero Labs Ltd."), T("0045"), T("2023-04-25"),
       N(500), N(90), N(0), N(0), N(0), T("ALTER")},
      // Only a date: a blank row.
      {E, E, E, E, T("01-04-2023")},
      // A totals line at the foot: no GSTIN, supplier or number.
      {E, E, E, E, E, N(5200), N(260), N(187), N(187), N(12.5)},
      // A serial day as text.
      {T("Invoice"), T("24AAACC1206D1ZM"), T("Cipla & Co."), T("TI/24-25/9"), T("45040"), N(100),
       N(18), N(0), N(0), N(0)},
  };
}

namespace {

// One folder per test process, since several test binaries write these fixtures at once; it goes
// when the process ends.
class ProcessFolder {
 public:
  ProcessFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("hx_workspace_loaders_" + std::to_string(::getpid()))) {
    // Raises no error when the folder already exists; other failures throw, and then tempPath
    // throws too.
    std::filesystem::create_directories(path_);
  }
  ~ProcessFolder() {
    // With an error code, remove_all reports a failure there instead of throwing, which would end
    // the process if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// Only builds the path; the file appears when a writer saves to it. The same name gives the same
// path throughout a process, so tests that need separate files must pass different names.
std::string tempPath(const std::string& name) {
  // Being a local static, the folder is made on the first call and removed at normal process exit.
  // Workbooks from earlier tests in the same run stay readable until then.
  static const ProcessFolder folder;
  return (folder.path() / name).string();
}

}  // namespace hx::test
