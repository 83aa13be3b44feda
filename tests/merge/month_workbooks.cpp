/*
 * Builds the monthly workbooks that the merge tests read, using libxlsxwriter. sampleMonth makes
 * one month's rows, keyed by 1-based sheet number, and writeMonth puts them under the headings of
 * the chosen layout; writeTroubledYear runs both over a year and spoils chosen months on the way.
 * The sheet number ties the parts together: name, headings, first data row and row map go by the
 * position in k2aSheets or k2bSheets. Rows are first made in the Gstr2a column order, and the
 * other two layouts are mostly derived from them by cutting, swapping or replacing cells.
 */
#include "tests/merge/month_workbooks.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>

namespace hx::merge::test {
namespace {

// The position is the sheet number less one: B2B is sheet 2 and IMPG SEZ sheet 12, the keys
// otherSections2a and sampleMonth use. Inserting a name shifts the sheets after it away from their
// rows.
const std::vector<std::string> k2aSheets{"Read me", "B2B", "B2BA", "CDNR", "CDNRA", "ISD",
                                         "ISDA",    "TDS", "TDSA", "TCS",  "IMPG",  "IMPG SEZ"};
// Two summary sheets come first here, so B2B is sheet 4, B2B-CDNR sheet 6 and IMPGSEZ sheet 11.
const std::vector<std::string> k2bSheets{"Read me",   "ITC Available", "ITC not available",
                                         "B2B",       "B2BA",          "B2B-CDNR",
                                         "B2B-CDNRA", "ISD",           "ISDA",
                                         "IMPG",      "IMPGSEZ"};

// LaterGstr2a shares the Gstr2a names; it differs in heading rows and column order, not in its
// sheets.
const std::vector<std::string>& sheetNames(Layout layout) {
  return layout == Layout::Gstr2b ? k2bSheets : k2aSheets;
}

// Tells which sheets start their data one row lower. ISDA and TDSA are not among them, although
// their names end in A too. A sheet number outside the layout makes at() throw, 0 included, since
// -1 becomes a huge index.
bool isAmendment(Layout layout, int sheet) {
  const std::string& name = sheetNames(layout).at(static_cast<std::size_t>(sheet - 1));
  return name == "B2BA" || name == "CDNRA" || name == "B2B-CDNRA";
}

const char* title(Layout layout) {
  return layout == Layout::Gstr2b ? "Goods and Services Tax - GSTR-2B"
                                  : "Goods and Services Tax - GSTR 2A";
}

// Column headings of the B2B and note sheets as the portal writes them; other sheets get
// headings of the same kind.
std::vector<std::string> headings(Layout layout, int sheet) {
  const std::string& name = sheetNames(layout).at(static_cast<std::size_t>(sheet - 1));
  // The headings cover the leading columns only: 14 here, while a line from invoiceLine has 24
  // cells, so the columns after the cess stand without one.
  if (name == "B2B")
    return {"GSTIN of supplier",
            "Trade/Legal name of the Supplier",
            "Invoice number",
            "Invoice type",
            "Invoice Date",
            "Invoice Value (\xE2\x82\xB9)",
            "Place of supply",
            "Supply Attract Reverse Charge",
            "Rate (%)",
            "Taxable Value (\xE2\x82\xB9)",
            "Integrated Tax  (\xE2\x82\xB9)",
            "Central Tax (\xE2\x82\xB9)",
            "State/UT tax (\xE2\x82\xB9)",
            "Cess  (\xE2\x82\xB9)"};
  if (name == "CDNR" || name == "B2B-CDNR")
    return {"GSTIN of Supplier",
            "Trade/Legal name of the Supplier",
            "Note type",
            "Note number",
            "Note Supply type",
            "Note date",
            "Note Value (\xE2\x82\xB9)",
            "Place of supply"};
  if (name == "IMPG") return {"ICEGATE Reference Date", "Port Code", "Number", "Date"};
  return {"GSTIN of Supplier", "Trade/Legal name", "Details"};
}

// Row and column count from 0 here, unlike the 1-based sheet and data-row numbers. An Empty cell
// is not written at all, so a reader meets a gap, not an empty text.
void writeCell(lxw_worksheet* ws, int row, int col, const Cell& c, lxw_format* dateFormat) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto k = static_cast<lxw_col_t>(col);
  switch (c.kind) {
    case Cell::Empty:
      break;
    case Cell::Text:
      worksheet_write_string(ws, r, k, c.text.c_str(), nullptr);
      break;
    case Cell::Number:
      worksheet_write_number(ws, r, k, c.number, nullptr);
      break;
    // A date is stored as a number and is known as a date by its format alone, so dateFormat must
    // be passed. The time is zero, which keeps that number whole.
    case Cell::Date: {
      lxw_datetime dt{c.year, static_cast<uint8_t>(c.month), static_cast<uint8_t>(c.day), 0, 0, 0};
      worksheet_write_datetime(ws, r, k, &dt, dateFormat);
      break;
    }
  }
}

void writeReadMe(Layout layout, lxw_worksheet* ws, const std::string& gstin,
                 const std::string& key) {
  worksheet_write_string(ws, 0, 0, title(layout), nullptr);
  // GSTR-2B has period and GSTIN below each other in C5 and C6; the 2A layouts have them side by
  // side in row 2, GSTIN in C2 and period in E2.
  if (layout == Layout::Gstr2b) {
    worksheet_write_string(ws, 3, 1, "Financial Year", nullptr);
    worksheet_write_string(ws, 4, 1, "Tax Period", nullptr);
    worksheet_write_string(ws, 4, 2, key.c_str(), nullptr);
    worksheet_write_string(ws, 5, 1, "GSTIN", nullptr);
    worksheet_write_string(ws, 5, 2, gstin.c_str(), nullptr);
    return;
  }
  worksheet_write_string(ws, 1, 1, "Taxpayer's GSTIN", nullptr);
  worksheet_write_string(ws, 1, 2, gstin.c_str(), nullptr);
  worksheet_write_string(ws, 1, 3, "Tax period", nullptr);
  worksheet_write_string(ws, 1, 4, key.c_str(), nullptr);
}

void writeSection(Layout layout, lxw_workbook* wb, lxw_worksheet* ws, int sheet,
                  const std::vector<Row>& rows, lxw_format* dateFormat) {
  // With data from row 7, first is 6: the column headings land on row 6 (index 5), the group
  // headings on row 5 and the section title on row 4. An amendment sheet moves headings and data
  // down by one.
  const int first = firstDataRow(layout, sheet) - 1;  // 0-based
  const std::string& name = sheetNames(layout).at(static_cast<std::size_t>(sheet - 1));
  // The workbook owns the format and frees it on closing, so nothing is released here.
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  // Data starts at row 4 in this layout: the title is in row 1 and the headings in row 3, directly
  // above the data.
  if (layout == Layout::LaterGstr2a) {
    worksheet_write_string(ws, 0, 0, title(layout), bold);  // title, then one heading row
  } else {
    worksheet_merge_range(ws, 0, 0, 2, 10, title(layout), bold);
    worksheet_write_string(ws, 3, 0, (name + " - details of the section").c_str(), bold);
    worksheet_write_string(ws, first - 2, 0, "Invoice details", bold);
    worksheet_write_string(ws, first - 2, 9, "Tax Amount", bold);
  }
  const auto heads = headings(layout, sheet);
  for (std::size_t c = 0; c < heads.size(); ++c)
    worksheet_write_string(ws, static_cast<lxw_row_t>(first - 1), static_cast<lxw_col_t>(c),
                           heads[c].c_str(), bold);
  // Rows may differ in width; each is written from column A as far as its own cells go.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      writeCell(ws, first + static_cast<int>(r), static_cast<int>(c), rows[r][c], dateFormat);
}

// Pads to two digits, 4 to "04", as month keys and document numbers need; meant for 0 to 99.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

Cell T(std::string text) { return {Cell::Text, std::move(text)}; }
// The braces fill Cell in member order, so the unused text has to be given as {} before the
// number. D does the same for text and number.
Cell N(double number) { return {Cell::Number, {}, number}; }
Cell D(int year, int month, int day) { return {Cell::Date, {}, 0, year, month, day}; }

int sheetCount(Layout layout) { return static_cast<int>(sheetNames(layout).size()); }

// The row number is 1-based, as a spreadsheet shows it. The later layout has the same start on
// each sheet, amendments included.
int firstDataRow(Layout layout, int sheet) {
  if (layout == Layout::LaterGstr2a) return 4;
  return isAmendment(layout, sheet) ? 8 : 7;
}

std::string monthFileName(Layout layout, const std::string& gstin, const std::string& key) {
  switch (layout) {
    case Layout::Gstr2a:
      // The ending is in small letters while the merge looks for _R2A.XLSX, so these files are
      // found only because the lookup ignores case.
      return gstin + "_" + key + "_R2A.xlsx";
    case Layout::Gstr2b:
      return key + "_" + gstin + "_GSTR2B_20240511.xlsx";  // a 16-character tail
    case Layout::LaterGstr2a:
      return gstin + "_R2A_" + key + "_20240511.xlsx";  // a 14-character tail
  }
  return {};
}

// sheets above 0 keeps just the first that many sheets, and 0 writes the full set. deleted leaves
// out one sheet by number; 0 leaves out none, as the count starts at 1.
void writeMonth(Layout layout, const std::filesystem::path& path, const std::string& gstin,
                const std::string& key, const MonthRows& rows, int sheets, int deleted) {
  lxw_workbook* wb = workbook_new(path.string().c_str());
  if (!wb) throw std::runtime_error("cannot write " + path.string());
  lxw_format* dateFormat = workbook_add_format(wb);
  format_set_num_format(dateFormat, "dd-mm-yyyy");
  const int count = sheets > 0 ? sheets : sheetCount(layout);
  for (int s = 1; s <= count; ++s) {
    // The sheets after the one left out move up a place in the file, but s still counts by the
    // layout, so each keeps its own name and rows: without sheet 3, CDNR stands third and still
    // gets rows[4].
    if (s == deleted) continue;
    lxw_worksheet* ws =
        workbook_add_worksheet(wb, sheetNames(layout).at(static_cast<std::size_t>(s - 1)).c_str());
    if (s == 1) {
      writeReadMe(layout, ws, gstin, key);
      continue;
    }
    // A sheet without an entry in rows is still written, with headings and no data. An empty map
    // therefore gives a complete workbook that holds no row.
    const auto it = rows.find(s);
    writeSection(layout, wb, ws, s, it == rows.end() ? std::vector<Row>{} : it->second, dateFormat);
  }
  // libxlsxwriter creates the file at this call, so a missing folder or a full disk shows up here
  // and not at workbook_new.
  if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("cannot save " + path.string());
}

namespace {

// Gives fifteen characters for any i from 0 up: 1000 + i % 9000 keeps the number at four digits.
// For 12 it is 27AAACR1012K1Z2; the last digit is i % 10, not a computed check digit. Suppliers
// repeat their number after 9000.
std::string supplierGstin(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "27AAACR%04dK1Z%d", 1000 + i % 9000, i % 10);
  return buf;
}

// One B2B line: GSTIN, name, number, type, date, value, place, reverse charge, rate, taxable,
// IGST, CGST, SGST, cess, filing status, date, period, GSTR-3B status, amendment fields and the
// e-invoice columns.
Row invoiceLine(int m, int year, int i, const std::string& invno, double rate, double taxable) {
  // The tax is split evenly into CGST and SGST, with IGST 0. A taxable value of 1000 at 18 gives
  // 180: 90 each and an invoice value of 1180.
  const double tax = taxable * rate / 100;
  // The order of the cells is the column order, and laterLine and the GSTR-2B branch of
  // sampleMonth pick cells by index, so a cell added here shifts theirs. 1 + i % 28 is a valid day
  // in February too. The invoice date is a date cell, the filing date and period are text.
  return {T(supplierGstin(i)),
          T("Supplier & Sons Pvt. Ltd. " + std::to_string(i % 50)),
          T(invno),
          T("Regular"),
          D(year, m, 1 + i % 28),
          N(taxable + tax),
          T("27-Maharashtra"),
          T("N"),
          N(rate),
          N(taxable),
          N(0),
          N(tax / 2),
          N(tax / 2),
          N(0),
          T("Y"),
          T("11-" + two(m % 12 + 1) + "-" + std::to_string(year)),
          T(two(m) + std::to_string(year)),
          T("Y"),
          E,
          E,
          E,
          T("e-Invoice"),
          T("IRN" + std::to_string(i)),
          E};
}

// The sample rows belong to April 2024 to March 2025, whatever key or year the workbook is named
// for.
int calendarYear(int m) { return m >= 4 ? 2024 : 2025; }

// Gives five fixed lines and then the requested number of plain ones, so lines = 2 makes seven
// rows. Each fixed line tries one case of invoice number, and the first two share number, date and
// supplier but not the rate.
std::vector<Row> b2b2a(int m, int lines) {
  const int y = calendarYear(m);
  std::vector<Row> rows;
  rows.push_back(invoiceLine(m, y, 1, "INV/2024-25/" + two(m) + "001", 18, 1000));
  rows.push_back(invoiceLine(m, y, 1, "INV/2024-25/" + two(m) + "001", 12, 500));  // second rate
  rows.push_back(invoiceLine(m, y, 2, "00" + two(m) + "45", 5, 2000.5));           // leading zeros
  rows.push_back(invoiceLine(m, y, 3, kNbsp + "GST-" + two(m) + "34", 18, 300));
  Row total = invoiceLine(m, y, 4, "INV-" + two(m) + "-Total", 18, 1500);
  rows.push_back(total);
  // m * 100000 + i keeps numbers apart between months: April starts at 400000, and March's second
  // line is 300001, the last B2B row merge_run_test expects.
  for (int i = 0; i < lines; ++i)
    rows.push_back(
        invoiceLine(m, y, 10 + i, "TI/24-25/" + std::to_string(m * 100000 + i), 18, 100 + i));
  return rows;
}

// The later layout's B2B: type before number, the cancellation date before the amendment
// period, then the amended tax period, source, IRN and IRN date.
Row laterLine(const Row& a) {
  // Reads up to a[20], unchecked, so it needs a full invoiceLine row and not one already cut for
  // GSTR-2B. Cells 2 and 3 change places, as do 19 and 20, and the result has 25 cells.
  return {a[0],  a[1],  a[3],  a[2],  a[4],           a[5],           a[6],  a[7],  a[8],
          a[9],  a[10], a[11], a[12], a[13],          a[14],          a[15], a[16], a[17],
          a[18], a[20], a[19], E,     T("e-Invoice"), T("IRN-LATER"), E};
}

// The type takes the third column and the number the fourth, which puts the amounts one column
// further right than in invoiceLine. 500 at 18 is 90 of tax, split 45 and 45, for a note value of
// 590.
Row noteLine(int m, int i, const std::string& type, const std::string& number) {
  const int y = calendarYear(m);
  return {T(supplierGstin(i)),
          T("Note Supplier " + std::to_string(i)),
          T(type),
          T(number),
          T("Regular"),
          D(y, m, 5),
          N(590),
          T("27-Maharashtra"),
          T("N"),
          N(18),
          N(500),
          N(0),
          N(45),
          N(45),
          N(0),
          T("Y"),
          T("11-" + two(m % 12 + 1) + "-" + std::to_string(y)),
          T(two(m) + std::to_string(y)),
          T("Y"),
          E,
          E,
          E};
}

// Fills sheets 3 to 12 of rows in place and leaves sheet 2, the B2B rows the caller may have set,
// untouched. An earlier entry under 3 to 12 is replaced.
std::vector<Row> otherSections2a(int m, MonthRows& rows) {
  const int y = calendarYear(m);
  // An amendment row opens with the old number and date, so the supplier's GSTIN is in the third
  // column and not in the first.
  rows[3] = {{T("OLD-" + two(m)), D(y, m, 2), T(supplierGstin(5)), T("Amending Co"), T("Regular"),
              T("NEW-" + two(m)), D(y, m, 3), N(1180), T("27-Maharashtra"), T("N"), N(18), N(1000),
              N(0), N(90), N(90), N(0), T("Y")}};
  // The credit note's number keeps a leading zero, "0047" in April, and is lost if read as a
  // number. The debit note is DN-04 there and DN-07 in July, the row merge_run_test asks for.
  rows[4] = {noteLine(m, 6, "Credit Note", "0" + two(m) + "7"),
             noteLine(m, 7, "Debit Note", "DN-" + two(m))};
  rows[5] = {{T("C"), T("CN-OLD-" + two(m)), D(y, m, 1), T(supplierGstin(8)), T("Note Amender"),
              T("C"), T("CN-NEW-" + two(m)), T("R"), D(y, m, 4), N(118), T("27-Maharashtra"),
              T("N"), N(18), N(100), N(0), N(9), N(9), N(0)}};
  rows[6] = {{T("I"), T(supplierGstin(9)), T("ISD Distributor"), T("Invoice"), T("ISD-" + two(m)),
              D(y, m, 6), E, E, E, E, N(50), N(0), N(0), N(0), T("Y")}};
  rows[7] = {{T("Invoice"), T("ISDA-" + two(m)), D(y, m, 7), T("I"), T(supplierGstin(10)),
              T("ISD Amender"), T("Invoice"), T("ISD-OLD-" + two(m)), D(y, m, 1), E, E, E, E, N(20),
              N(0), N(0), N(0), T("Y")}};
  rows[8] = {{T(supplierGstin(11)), T("Deductor"), T(two(m) + std::to_string(y)), N(10000), N(100),
              N(0), N(0), N(0)}};
  rows[9] = {{T(supplierGstin(12)), T("Deductor Amended"), T(two(m) + std::to_string(y)),
              T(two(m) + std::to_string(y)), N(5000), N(50), N(0), N(0), N(0)}};
  // The amounts agree: 20000 less 1000 leaves 19000, and 190 is 1 percent of that.
  rows[10] = {{T(supplierGstin(13)), T("Operator"), T(two(m) + std::to_string(y)), N(20000),
               N(1000), N(19000), N(190), N(0), N(0), N(0)}};
  rows[11] = {{D(y, m, 8), T("INNSA1"), T("BE" + two(m) + "001"), D(y, m, 8), N(40000), N(7200),
               N(0), T("N")},
              {D(y, m, 9), T("INNSA1"), T("BE" + two(m) + "002"), D(y, m, 9), N(0), N(0), N(0),
               T("N")}};  // all amounts 0: dropped
  // The GSTIN comes first here and the reference date third, whereas the IMPG rows above begin
  // with the date.
  rows[12] = {{T(supplierGstin(14)), T("SEZ Unit"), D(y, m, 10), T("INBOM4"), T("SEZ" + two(m)),
               D(y, m, 10), N(8000), N(1440), N(0), T("N")}};
  return {};
}

}  // namespace

std::vector<Row> noteLines(int m) {
  const int y = calendarYear(m);
  // Gives the same 22 columns as noteLine. The rate is passed as a Cell, not a number, so that a
  // line can hold "-" or nothing in its place.
  const auto line = [&](int supplier, const char* type, std::string number, Cell date, double value,
                        const char* state, Cell rate, double tax, double igst, double cgst,
                        double sgst, double cess = 0) {
    return Row{T(supplierGstin(supplier)),
               T("Note Party " + std::to_string(supplier) + " & Co."),
               T(type),
               T(std::move(number)),
               T("Regular"),
               std::move(date),
               N(value),
               T(state),
               T("N"),
               std::move(rate),
               N(tax),
               N(igst),
               N(cgst),
               N(sgst),
               N(cess),
               T("Y"),
               T("11-05-2024"),
               T(two(m) + std::to_string(y)),
               T("Y"),
               E,
               E,
               E};
  };
  const std::string mm = two(m);
  const Cell day5 = D(y, m, 5);
  const char* mh = "27-Maharashtra";
  // Party 21's note has three rates and repeats its value of 1770 on each line, so adding the
  // lines up would give 5310. Party 22's April date is text, not a date cell. Party 23's note has
  // negative amounts, and the two lines of party 24 share number and rate but differ in state.
  // Party 25 has a dash for the rate and party 26 an empty cell.
  return {
      line(21, "Credit Note", "CN/24-25/" + mm + "1", D(y, m, 20), 1770, mh, N(18), 1000, 0, 90, 90,
           2),
      line(21, "Credit Note", "CN/24-25/" + mm + "1", D(y, m, 20), 1770, mh, N(12), 500, 0, 30, 30),
      line(21, "Credit Note", "CN/24-25/" + mm + "1", D(y, m, 20), 1770, mh, N(5), 200, 0, 5, 4, 3),
      line(22, "Debit Note", "0" + mm + "45", m == 4 ? T("43922") : D(y, m, 2), 118, mh, N(18), 100,
           0, 9, 9),
      line(23, "Credit Note", kNbsp + "CN-" + mm + "-NB", day5, -590, mh, N(18), -500, -90, 0, 0),
      // The note value on its first rate line only.
      line(23, "Credit Note", kNbsp + "CN-" + mm + "-NB", day5, 0, mh, N(5), -100, -5, 0, 0),
      line(24, "Debit Note", "DN-" + mm + "-PS", day5, 236, mh, N(18), 100, 18, 0, 0),
      line(24, "Debit Note", "DN-" + mm + "-PS", day5, 236, "29-Karnataka", N(18), 100, 18, 0, 0),
      line(25, "Credit Note", "CN-" + mm + "-DASH", day5, 50, mh, T("-"), 0, 0, 0, 0),
      line(26, "Credit Note", "CN-" + mm + "-NORATE", day5, 50, mh, E, 0, 0, 0, 0),
  };
}

// Returns rows under the sheet numbers of the given layout: B2B is at 2 for both 2A layouts and at
// 4 for GSTR-2B. Sheets without sample rows have no entry, and writeMonth gives them headings
// alone.
MonthRows sampleMonth(Layout layout, int m, int b2bLines) {
  MonthRows rows;
  std::vector<Row> b2b = b2b2a(m, b2bLines);
  switch (layout) {
    case Layout::Gstr2a:
      rows[2] = std::move(b2b);
      otherSections2a(m, rows);
      break;
    case Layout::Gstr2b: {
      // After the cess: period, filing date, ITC availability, reason, applicable %, source,
      // IRN and its date.
      for (Row& r : b2b) {
        // Cuts the line after the cess at index 13; eight cells then follow, 22 in all. The list
        // of new cells is complete before the first push_back, so r[2] is read while the row is
        // still unchanged.
        r.resize(14);
        for (Cell c : {T("Apr'24"), T("11-05-2024"), T("Yes"), E, E, T("e-Invoice"),
                       T("IRN2B" + r[2].text), T("01-05-2024")})
          r.push_back(c);
      }
      rows[4] = std::move(b2b);
      // B2B-CDNR: note number in C, note type in D.
      Row note = noteLine(m, 6, "Credit Note", "0" + two(m) + "7");
      std::swap(note[2], note[3]);
      // Fifteen cells, not 14 as for an invoice, because a note's cess is at index 14.
      note.resize(15);
      for (Cell c : {T("Apr'24"), T("11-05-2024"), T("Yes"), E, E, T("e-Invoice"),
                     T("IRN-NOTE-" + two(m)), T("05-05-2024")})
        note.push_back(c);
      rows[6] = {note};
      // A scratch map keeps the 2A sheet numbers out of rows. Just the SEZ import row is taken
      // over, from sheet 12 there to sheet 11 here.
      MonthRows a;
      otherSections2a(m, a);
      rows[11] = a[12];
      break;
    }
    case Layout::LaterGstr2a: {
      for (Row& r : b2b) r = laterLine(r);
      rows[2] = std::move(b2b);
      otherSections2a(m, rows);
      // Notes: date before the supply type, the cancellation date before the amendment.
      for (Row& r : rows[4]) std::swap(r[4], r[5]);
      // Sheets 5, 6 and 7 are replaced after otherSections2a has filled them in the Gstr2a column
      // order; done before that call, these rows would be overwritten. The remaining sections keep
      // the Gstr2a order.
      rows[5] = {{T("CN-OLD-" + two(m)), D(calendarYear(m), m, 1), T(supplierGstin(8)),
                  T("Note Amender"), T("C"), T("CN-NEW-" + two(m)), D(calendarYear(m), m, 4),
                  T("R"), N(118), T("27-Maharashtra"), T("N"), N(18), N(100), N(0), N(9), N(9),
                  N(0)}};
      rows[6] = {{T(supplierGstin(9)), T("ISD Distributor"), T("Invoice"), T("ISD-" + two(m)),
                  D(calendarYear(m), m, 6), N(50), N(0), N(0), N(0), T("Y")}};
      rows[7] = {{T("ISDA-" + two(m)), D(calendarYear(m), m, 7), T(supplierGstin(10)),
                  T("ISD Amender"), T("Invoice"), T("ISD-OLD-" + two(m)), D(calendarYear(m), m, 1),
                  N(20), N(0), N(0), N(0), T("Y")}};
      break;
    }
  }
  return rows;
}

// Writes eleven workbooks and a second June file, but returns twelve keys: the absent October must
// be in the list for a run to miss it. The month tests below go by i, which counts from April, so
// 1 is April and 9 is December.
std::vector<std::string> writeTroubledYear(const std::filesystem::path& folder,
                                           const std::string& gstin) {
  const auto layout = Layout::Gstr2a;
  std::vector<std::string> keys;
  for (int i = 1; i <= 12; ++i) {
    // April comes first: i = 1 gives 3 % 12 + 1 = 4, and i = 10 gives 12 % 12 + 1 = 1, January.
    const int m = (i + 2) % 12 + 1;
    keys.push_back(two(m) + std::to_string(calendarYear(m)));
  }
  for (int i = 1; i <= 12; ++i) {
    if (i == 7) continue;
    const std::string& key = keys[static_cast<std::size_t>(i - 1)];
    const auto path = folder / monthFileName(layout, gstin, key);
    // stoi reads decimal here, so "08" is 8. Two numbered B2B lines bring each month to seven.
    MonthRows rows = sampleMonth(layout, std::stoi(key.substr(0, 2)), 2);
    if (i == 1) {
      // Just column J is filled, so the line has no GSTIN and has to be left out of the table and
      // counted as blank.
      Row total(10, E);
      total[9] = N(123456.5);  // =SUM(J7:J119)/2 as the sheet shows it
      rows[2].push_back(total);
      // A copy of a good import row, spoiled in its date alone, so the blank is the one reason to
      // leave it out.
      Row noRefDate = rows[11].front();
      noRefDate[0] = T(" ");
      rows[11].push_back(noRefDate);
    }
    // May keeps its sheets and headings but loses its rows, which sets it apart from October,
    // whose file is missing.
    if (i == 2) rows.clear();
    // Taking off the last character leaves 14, too short for a GSTIN but not blank, so August is
    // counted apart from April's blank ones.
    if (i == 5)
      for (Row& r : rows[2]) r[0].text.pop_back();
    // December stops after sheet 5, CDNRA, and July goes without sheet 3, B2BA.
    writeMonth(layout, path, gstin, key, rows, i == 9 ? 5 : 0, i == 4 ? 3 : 0);
    // June's second file differs from the first in letter case and holds no rows, so reading it by
    // mistake would show as missing June rows. On a file system that ignores case it would
    // overwrite the first.
    if (i == 3) writeMonth(layout, folder / (gstin + "_" + key + "_r2a.xlsx"), gstin, key, {});
  }
  return keys;
}

}  // namespace hx::merge::test
