/*
 * Writes .xlsx workbooks laid out like GST purchase exports, for tests that read them back. A
 * layout gives a sheet position and an ordered list of columns, a line maps field names to cells,
 * and the lower-cased column name joins the two. ExportWriter does the writing through
 * libxlsxwriter: its constructor lays out the sheets and headings, line() adds one row at a time
 * while summing the amounts, and finish() adds the optional total row and closes the workbook.
 * writeExport and writeExportLines drive it in that order, and invoiceLines and noteLines supply
 * sample rows.
 */
#include "tests/readers/export_fixtures.h"

#include <xlsxwriter.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace hx::test {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits on runs of whitespace, so the result never holds an empty name. Layouts built this way
// therefore have no blank columns.
std::vector<std::string> words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// How the exports head their columns; a field without one is headed by its name.
const std::map<std::string, std::string>& headings() {
  // Keys are lower case because head() looks them up by the lowered column name, so GSTIN and
  // gstin get the same heading.
  static const std::map<std::string, std::string> h{{"gstin", "GSTIN of Supplier"},
                                                    {"supp", "Supplier Name"},
                                                    {"supplier", "Supplier Name"},
                                                    {"invno", "Invoice No."},
                                                    {"date", "Invoice Date"},
                                                    {"value", "Invoice Value (\xE2\x82\xB9)"},
                                                    {"tax", "Taxable Value (\xE2\x82\xB9)"},
                                                    {"taxable", "Taxable Value (\xE2\x82\xB9)"},
                                                    {"igst", "Integrated Tax  (\xE2\x82\xB9)"},
                                                    {"cgst", "Central Tax (\xE2\x82\xB9)"},
                                                    {"sgst", "State/UT Tax (\xE2\x82\xB9)"},
                                                    {"cess", "Cess  (\xE2\x82\xB9)"},
                                                    {"gst", "Rate (%)"},
                                                    {"rev", "Reverse Charge"},
                                                    {"type", "Invoice Type"},
                                                    {"state", "Place of Supply"},
                                                    {"sta", "GSTR-1 Status"},
                                                    {"filedt", "GSTR-1 Filing Date"},
                                                    {"fperiod", "GSTR-1 Period"},
                                                    {"sta3b", "GSTR-3B Status"}};
  return h;
}

// Expects a lower-case name. The answer decides both which number cells get the amount format and
// which columns are summed for the total row; gst, the rate, is left out of both.
bool isAmount(const std::string& field) {
  for (const char* a : {"value", "tax", "taxable", "igst", "cgst", "sgst", "cess"}) {
    if (field == a) return true;
  }
  return false;
}

// The value a cell adds to its column total. Text loses its grouping commas first, so
// "1,00,000.00" becomes "100000.00" and counts as 100000. Empty cells, dates and text with nothing
// left count as 0, while text that does not begin with a number makes std::stod throw.
double amountOf(const FixtureCell& c) {
  if (c.kind == FixtureCell::Number) return c.number;
  if (c.kind != FixtureCell::Text) return 0;
  std::string digits;
  for (char ch : c.text) {
    if (ch != ',') digits += ch;
  }
  return digits.empty() ? 0 : std::stod(digits);
}

// Holds one open workbook and the position of the next row on its data sheet. Call line() once per
// row, then finish() exactly once, since the file is only written when the workbook is closed.
class ExportWriter {
 public:
  ExportWriter(const std::string& path, const ExportLayout& layout, const ExportShape& shape,
               bool streaming)
      : layout_(layout), shape_(shape) {
    lxw_workbook_options options{};
    // In constant memory mode the library flushes a row once a later one is started, so rows must
    // be written from top to bottom. head(), line() and finish() keep to that by only moving row_
    // forward.
    options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
    wb_ = workbook_new_opt(path.c_str(), &options);
    if (!wb_) throw std::runtime_error("cannot create " + path);
    date_ = workbook_add_format(wb_);
    format_set_num_format(date_, "dd-mm-yyyy");
    // Amount cells carry a display format with Indian grouping, as the exports show them.
    amount_ = workbook_add_format(wb_);
    format_set_num_format(amount_, "#,##,##0.00");
    // Sheet positions count from 1. Without an explicit count, two more sheets follow the data
    // sheet: a layout with sheet 6 gives eight sheets, the sixth of them named "Data".
    const int count = shape.sheetCount > 0 ? shape.sheetCount : layout.sheet + 2;
    for (int s = 1; s <= count; ++s) {
      if (s == layout.sheet) {
        ws_ = workbook_add_worksheet(wb_, "Data");
        worksheet_activate(ws_);
        head();
      } else {
        const std::string name = "Sheet" + std::to_string(s);
        lxw_worksheet* other = workbook_add_worksheet(wb_, name.c_str());
        worksheet_write_string(other, 0, 0, "Summary", nullptr);
      }
    }
    if (!ws_) {  // fewer sheets than the reader proposes: the data on the last one
      // With sheetCount 3 and a layout on sheet 6, the data goes to "Sheet3". Row 0 there already
      // holds "Summary", so lines start at row 1, and head() is not run, which leaves out titles
      // and headings.
      ws_ = workbook_get_worksheet_by_name(wb_, ("Sheet" + std::to_string(count)).c_str());
      row_ = 1;
    }
  }

  void line(const ExportLine& l) {
    for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
      const std::string field = lower(layout_.columns[c]);
      // Line keys must be lower case to be found here. A column without a matching field stays
      // blank, and a field without a matching column is dropped silently.
      const auto it = field.empty() ? l.end() : l.find(field);
      if (it == l.end()) continue;
      cell(static_cast<lxw_col_t>(c), field, it->second);
      if (isAmount(field)) sums_[field] += amountOf(it->second);
    }
    // Moves on even if no cell matched, so each line takes up exactly one row.
    ++row_;
  }

  void finish() {
    if (shape_.footTotal) {
      worksheet_write_string(ws_, row_, firstColumn(), "Total", nullptr);
      // Starts one column after the label so that a sum cannot overwrite "Total". Columns for
      // which line() recorded no sum stay blank.
      for (std::size_t c = firstColumn() + 1; c < layout_.columns.size(); ++c) {
        const auto it = sums_.find(lower(layout_.columns[c]));
        if (it != sums_.end()) {
          worksheet_write_number(ws_, row_, static_cast<lxw_col_t>(c), it->second, amount_);
        }
      }
    }
    // Closing writes the file and frees the workbook along with its sheets and formats, so none of
    // the pointers may be used afterwards.
    if (workbook_close(wb_) != LXW_NO_ERROR) throw std::runtime_error("cannot write workbook");
  }

 private:
  // The company and period rows when the shape has titles, then the heading row.
  void head() {
    row_ = 0;
    if (shape_.titles) {
      const auto last = static_cast<lxw_col_t>(layout_.columns.size() - 1);
      // The title spans at most the first eight columns: with 25 columns, last is 24 and the merge
      // ends at index 7.
      worksheet_merge_range(ws_, 0, 0, 0, std::min<lxw_col_t>(last, 7),
                            "M/s Halvorix Traders Pvt. Ltd. (27AAACH1234F1Z9)", nullptr);
      worksheet_write_string(ws_, 1, 0, "Purchase Register (GSTR-2A) for April 2023", nullptr);
      row_ = 2;
    }
    // Without a heading row, row_ stays at 0, or at 2 below the titles, and the first line is
    // written right there.
    if (!shape_.headingRow) return;
    for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
      if (layout_.columns[c].empty()) continue;  // a column the sheet leaves empty
      const std::string field = lower(layout_.columns[c]);
      const auto h = headings().find(field);
      const std::string text = h != headings().end() ? h->second : layout_.columns[c];
      worksheet_write_string(ws_, row_, static_cast<lxw_col_t>(c), text.c_str(), nullptr);
    }
    ++row_;
  }

  // Text is stored as text even in an amount column, so a reader meets the grouping commas as they
  // are. Only number cells get the amount format.
  void cell(lxw_col_t col, const std::string& field, const FixtureCell& c) {
    switch (c.kind) {
      case FixtureCell::Empty:
        return;
      case FixtureCell::Text:
        worksheet_write_string(ws_, row_, col, c.text.c_str(), nullptr);
        return;
      case FixtureCell::Number:
        worksheet_write_number(ws_, row_, col, c.number, isAmount(field) ? amount_ : nullptr);
        return;
      case FixtureCell::Date: {
        lxw_datetime dt{c.year, c.month, c.day, 0, 0, 0};
        worksheet_write_datetime(ws_, row_, col, &dt, date_);
        return;
      }
    }
  }

  // Skips leading blank columns so that "Total" lands under the first used one. Returns the column
  // count if all are blank.
  lxw_col_t firstColumn() const {
    lxw_col_t c = 0;
    while (c < layout_.columns.size() && layout_.columns[c].empty()) ++c;
    return c;
  }

  // Held by reference, so the layout must outlive the writer; the shape is copied.
  const ExportLayout& layout_;
  ExportShape shape_;
  lxw_workbook* wb_ = nullptr;
  // Stays null until the data sheet is chosen, which is how the constructor notices that the loop
  // never reached the layout's position.
  lxw_worksheet* ws_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* amount_ = nullptr;
  // Zero-based index of the next row to write on the data sheet.
  lxw_row_t row_ = 0;
  // Running totals keyed by lower-case field name, filled by line() and read by finish().
  std::map<std::string, double> sums_;
};

}  // namespace

// Each entry holds the method name, the data sheet's position counted from 1, and the columns from
// left to right. Where a column list spans several literals, each piece but the last must end in a
// space, or the names on either side of the join would merge into one.
const std::vector<ExportLayout>& exportLayouts() {
  static const std::vector<ExportLayout> layouts{
      {"computax", 2,
       words("TYPE GSTIN supp invno date state rev value tax gst igst cgst sgst cess fperiod sta "
             "filedt sta3b amend timeamnd cncldt bill1 dtype com")},
      {"file1", 1,
       words("TYPE TNAME invno date supp LNAME GSTIN dtype CRno CRdate INVTYPE state rev SALETYPE "
             "tax igst cgst sgst cess totaltax value sta fyear fperiod filedt sta3b amend "
             "timeamnd cncldt bill1 gst com")},
      {"cleartax", 1,
       words("date invno MYGSTIN supp LEGSUPP rcm GSTIN state TYPE sta fperiod rev oinvdt oinvno "
             "tax Rigst igst Rcgst cgst Rsgst sgst Rcess cess value sta3b filedt rettime "
             "amdrettime amdtype dtype cncldt gst bill1 days com")},
      {"compuoffice", 1,
       words("srno supp GSTIN fperiod RPERIOD invno state pos date value tax igst cgst sgst cess "
             "sta3b cfs filedt sta rev TYPE gst amend timeamnd cncldt bill1 dtype com")},
      {"compugst", 1,
       words("GSTIN invno date value state rev TYPE gst tax igst cgst sgst cess sta Aigst Acgst "
             "Asgst Acess supp fperiod RPERIOD pos cfs filedt sta3b amend timeamnd cncldt bill1 "
             "dtype com")},
      {"gstzen", 6,
       words("PGSTIN fperiod sta GSTIN supp invno date state rev TYPE tax igst cgst sgst cess "
             "value gst filedt sta3b amend timeamnd cncldt bill1 dtype com")},
      {"computax2b", 1,
       words("TYPE supp GSTIN fperiod P2 invno state date value tax igst cgst sgst cess sta "
             "filedt sta3b amend timeamnd cncldt bill1 dtype com")},
      {"smartgst2b", 3,
       words("GSTIN supp invno TYPE date value state rev gst tax igst cgst sgst cess fperiod "
             "filedt sta sta3b amend timeamnd cncldt bill1 dtype com")},
      {"cleartax_crdr", 6,
       words("gstin supplier crno crdt type invno date reason state reverse value taxable gst "
             "igst cgst sgst cess period status")},
  };
  return layouts;
}

// The match is exact and case-sensitive, and an unknown name throws. The returned reference points
// into a static list, so it can be kept.
const ExportLayout& exportLayout(std::string_view method) {
  for (const auto& l : exportLayouts()) {
    if (l.method == method) return l;
  }
  throw std::invalid_argument("no export layout " + std::string(method));
}

void writeExport(const std::string& path, const ExportLayout& layout,
                 const std::vector<ExportLine>& lines, const ExportShape& shape) {
  ExportWriter w(path, layout, shape, false);
  for (const auto& l : lines) w.line(l);
  w.finish();
}

void writeExportLines(const std::string& path, const ExportLayout& layout, int count,
                      const std::function<ExportLine(int)>& line, const ExportShape& shape) {
  ExportWriter w(path, layout, shape, true);
  for (int i = 0; i < count; ++i) w.line(line(i));
  w.finish();
}

std::vector<ExportLine> invoiceLines() {
  const ExportLine common{
      {"type", T("Regular")},        {"rev", T("N")},          {"sta", T("Y")},
      {"filedt", T("11-05-2023")},   {"fperiod", T("042023")}, {"sta3b", T("Y")},
      {"state", T("27-Maharashtra")}};
  // emplace leaves existing keys alone, so a value set on the line itself wins over the common
  // one.
  const auto with = [&](ExportLine l) {
    for (const auto& [k, v] : common) l.emplace(k, v);
    return l;
  };
  // One invoice spread over two rate rows: 1000 at 5% gives 50, 1000 at 12% gives 120, and 2000 +
  // 170 makes the value 2170. Both rows repeat that value, so a total row counts it twice, as
  // 4340.
  const ExportLine rateLine{{"gstin", T(kNbsp + "29AABCT1332L1ZU")},
                            {"supp", T("Tata & Sons Pvt. Ltd.")},
                            {"invno", T(kNbsp + "GST-1234")},
                            {"date", T("10-04-2023")},
                            {"value", N(2170)},
                            {"tax", N(1000)}};
  ExportLine five = rateLine, twelve = rateLine;
  five.insert({{"gst", N(5)}, {"igst", N(50)}});
  twelve.insert({{"gst", N(12)}, {"igst", N(120)}});
  // Of the built-in layouts only cleartax has the oinvdt and oinvno columns; line() drops these
  // fields for the others.
  return {with({{"gstin", T("27AAACR5055K1Z7")},
                {"supp", T("Reliance Retail Pvt. Ltd.")},
                {"invno", T("INV/2023-24/00123")},
                {"date", D(2023, 4, 5)},
                {"value", N(11800)},
                {"gst", N(18)},
                {"tax", N(10000)},
                {"cgst", N(900)},
                {"sgst", N(880)},
                {"oinvdt", T("01-03-2023")},
                {"oinvno", T("INV-0099")}}),
          with(five), with(twelve),
          with({{"gstin", T("33AABCS1429B1ZB")},
                {"supp", T("Sundaram Fasteners Ltd.")},
                {"invno", N(202300004512)},
                {"date", D(2023, 4, 20)},
                {"value", N(118000)},
                {"gst", N(18)},
                {"tax", T("1,00,000.00")},
                {"igst", N(18000)}})};
}

// The keys follow the cleartax_crdr layout, whose supplier, taxable, reverse and status columns
// have other names elsewhere. No common fields are merged in, so whatever a line omits stays
// blank.
std::vector<ExportLine> noteLines() {
  // One debit note over two rate rows: 100 + 18 and 50 + 6 add up to the value 174, which both
  // rows repeat.
  const ExportLine rateLine{{"gstin", T("29AABCT1332L1ZU")},
                            {"supplier", T("Tata & Sons Pvt. Ltd.")},
                            {"type", T("Debit Note")},
                            {"invno", T("DN-45")},
                            {"date", N(45031)},
                            {"reverse", T("N")},
                            {"value", N(174)},
                            {"status", T("Filed")},
                            {"reason", T("Rate difference")}};
  ExportLine eighteen = rateLine, twelve = rateLine;
  eighteen.insert({{"gst", N(18)}, {"taxable", N(100)}, {"igst", N(18)}});
  twelve.insert({{"gst", N(12)}, {"taxable", N(50)}, {"igst", N(6)}});
  // In the first credit note crno and crdt give the original invoice, while invno and date belong
  // to the note itself. Its amounts are negative and so lower the totals.
  return {{{"gstin", T(kNbsp + "27AAACR5055K1Z7")},
           {"supplier", T("Reliance Retail Pvt. Ltd.")},
           {"crno", T("INV/2023-24/00123")},
           {"crdt", D(2023, 4, 5)},
           {"type", T("Credit Note")},
           {"invno", T("CN/2023-24/001")},
           {"date", D(2023, 4, 12)},
           {"reason", T("Sales return")},
           {"state", T("27-Maharashtra")},
           {"reverse", T("N")},
           {"value", N(-1180)},
           {"taxable", N(-1000)},
           {"gst", N(18)},
           {"cgst", N(-90)},
           {"sgst", N(-80)},
           {"cess", N(-5)},
           {"period", T("Apr-23")},
           {"status", T("Filed")}},
          eighteen,
          twelve,
          {{"gstin", T("33AABCS1429B1ZB")},
           {"supplier", T("Sundaram Fasteners Ltd.")},
           {"type", T("Credit Note")},
           {"invno", N(202300004512)},
           {"date", T("20-04-2023")},
           {"value", N(118000)},
           {"gst", N(18)},
           {"taxable", T("1,00,000.00")},
           {"igst", N(18000)},
           {"status", T("Filed")}}};
}

}  // namespace hx::test
