/*
 * Builds the rows of credit and debit note sheets in memory and hands them to writeWorkbook, which
 * puts them on disk. The portal writer first lays out the sheets of the chosen variant and then
 * fills the note sheet by its position in that list; the Tally writer makes a single sheet. Both
 * use the same two GSTINs and trim their note rows with the same helper, so the two workbooks hold
 * overlapping notes that can be set against each other.
 */
#include "tests/support/note_fixtures.h"

#include <vector>

#include "tests/support/portal_headings.h"

namespace hx::test {
namespace {

const std::string kReliance = "27AAACR5055K1Z7";
const std::string kBeta = "29AABCT1332L1ZT";

// Keeps columns 0 to lastColumn, so lastColumn 9 leaves ten cells, A to J. A shorter row stays as
// it is and is not padded; the default of 99 therefore changes nothing, as the widest row here has
// 25 cells.
FixtureRow cut(FixtureRow row, int lastColumn) {
  if (static_cast<int>(row.size()) > lastColumn + 1) row.resize(lastColumn + 1);
  return row;
}

// The order matters: writePortalNotes picks the note sheet by index, so a name added or moved here
// must be matched there.
std::vector<std::string> sheetNames(import::Variant variant) {
  if (variant == import::Variant::Gstr2b) {
    return {"Read me",   "ITC Available", "ITC not available",
            "B2B",       "B2BA",          "B2B-CDNR",
            "B2B-CDNRA", "ISD",           "ISDA",
            "IMPG",      "IMPGSEZ"};
  }
  return {"Read me", "B2B", "B2BA", "CDNR", "CDNRA", "ISD",
          "ISDA",    "TDS", "TDSA", "TCS",  "IMPG",  "IMPG SEZ"};
}

// Title block and the two heading rows of a portal note sheet.
std::vector<FixtureRow> portalHead(import::Variant variant) {
  const bool b = variant == import::Variant::Gstr2b;
  FixtureRow headings;
  for (const std::string& h : portalNoteHeadings(variant)) headings.push_back(T(h));
  return {{T(b ? "Goods and Services Tax - GSTR-2B" : "Goods and Services Tax - GSTR 2A")},
          {},
          {},
          {T("Credit/Debit notes")},
          {T("GSTIN of Supplier"), E, T("Credit note/Debit note details"), E, E, E, E, E, E, E,
           T("Taxable Value (\u20b9)"), T("Tax Amount")},
          headings};
}

// Number, date and rate are cells rather than plain values because their kind varies by line: a
// number may be numeric, a date may be text and a rate may be "-".
struct PortalLine {
  std::string gstin, supplier, type;
  FixtureCell number, date;
  double value;
  FixtureCell rate;
  double taxable, igst, cgst, sgst, cess;
};

// The variants differ only in columns C and D: GSTR-2B has the note number before the note type,
// GSTR-2A the type before the number. The cell order must follow portalNoteHeadings.
FixtureRow portalRow(const PortalLine& l, import::Variant variant) {
  const bool b = variant == import::Variant::Gstr2b;
  return {T(l.gstin),
          T(l.supplier),
          b ? l.number : T(l.type),
          b ? T(l.type) : l.number,
          T("Regular"),
          l.date,
          N(l.value),
          T("27-Maharashtra"),
          T("N"),
          l.rate,
          N(l.taxable),
          N(l.igst),
          N(l.cgst),
          N(l.sgst),
          N(l.cess),
          T("Y"),
          T("11-06-2021"),
          T("052021"),
          T("Y"),
          E,
          E,
          E,
          T("e-Invoice"),
          T("a1b2c3"),
          T("15-05-2021")};
}

}  // namespace

void writePortalNotes(const std::string& path, import::Variant variant, int lastColumn) {
  const std::string reliance = "Reliance & Sons Pvt. Ltd.";
  const std::vector<PortalLine> lines = {
      {kReliance, reliance, "Credit Note", T("CN/21-22/101"), D(2021, 5, 15), -2375, N(12), -1000,
       0, -60, -60, 0},
      {kReliance, reliance, "Credit Note", T("CN/21-22/101"), D(2021, 5, 15), -2375, N(18), -500, 0,
       -45, -45, -5},
      {kBeta, "Beta & Co.", "Debit Note", T("DN-55"), D(2021, 5, 20), -1180, N(18), -1000, -180, 0,
       0, -2},
      {kReliance, reliance, "Credit Note", T("CN-9"), D(2021, 5, 21), 500, T("-"), 400, 0, 50, 50,
       0},
      {" " + kNbsp + kReliance, reliance, "Credit Note", N(4500123), T("2021-06-03"), 118, N(18),
       100, 0, 9, 9, 0},
  };
  std::vector<FixtureSheet> sheets;
  for (const auto& name : sheetNames(variant)) sheets.push_back({name, {}, {}});
  sheets[0].rows = {{T("Goods and Services Tax")},
                    {E, T("Taxpayer's GSTIN"), T("27AAAPA1234A1Z5")}};
  // Zero-based index into sheetNames: 5 is "B2B-CDNR", 3 is "CDNR". The amendment sheet is the
  // next one in both lists.
  const std::size_t notes = variant == import::Variant::Gstr2b ? 5 : 3;
  for (const auto& r : portalHead(variant)) {
    sheets[notes].rows.push_back(cut(r, lastColumn));
    // The amendment sheet gets the uncut head, so a small lastColumn narrows the note sheet alone.
    sheets[notes + 1].rows.push_back(r);
  }
  for (const auto& l : lines) sheets[notes].rows.push_back(cut(portalRow(l, variant), lastColumn));
  writeWorkbook(path, sheets);
}

void writeTallyNotes(const std::string& path, int lastColumn) {
  // Fills all 18 columns in heading order. Status stays empty and the four ITC columns are 0, so
  // only the plain tax columns carry amounts.
  auto line = [](const std::string& supplier, const std::string& gstin, const std::string& type,
                 double value, const std::string& number, FixtureCell date, double taxable,
                 double igst, double cgst, double sgst, double cess) {
    return FixtureRow{T(supplier), T(gstin), T("P-1"), D(2021, 4, 1), T(type), N(value),
                      T(number),   date,     E,        N(taxable),    N(igst), N(0),
                      N(cgst),     N(0),     N(sgst),  N(0),          N(cess), N(0)};
  };
  FixtureRow headings;
  for (const char* h : {"Party Name", "GSTIN/UIN", "Invoice No", "Invoice Date", "Voucher Type",
                        "Value", "Note No", "Note Date", "Status", "Taxable Value", "IGST",
                        "ITC IGST", "CGST", "ITC CGST", "SGST", "ITC SGST", "Cess", "ITC Cess"}) {
    headings.push_back(T(h));
  }
  const std::string reliance = "Reliance & Sons Pvt. Ltd.";
  // CN/21-22/101 is one line here, with the sums of the portal's two rate lines: taxable -1000 -
  // 500 = -1500, CGST and SGST -60 - 45 = -105 each, cess -5. The value is not summed, since the
  // portal repeats -2375 on both lines.
  const std::vector<FixtureRow> rows = {
      {T("Credit/Debit Notes Register 01-04-2021 to 31-03-2022")},
      headings,
      line(reliance, kReliance, "Credit Note", -2375, "CN/21-22/101", D(2021, 5, 15), -1500, 0,
           -105, -105, -5),
      line("Beta & Co.", kBeta, "Debit Note", 1170, "DN-55", D(2021, 5, 20), 1000, 170, 0, 0, -2),
      line(reliance, kNbsp + kReliance, "Credit Note", -590, "CN-77", T("44338"), -500, 0, -45, -45,
           -2),
      line("Beta & Co.", kBeta, "Credit Note", 100, "CN-88", D(2021, 6, 1), 100, 0, 0, 0, 0),
      line("Beta & Co.", kBeta, "Credit Note", 50, "  CN-88", D(2021, 6, 1), 50, 0, 0, 0, 0),
  };
  FixtureSheet sheet{"Notes", {}, {}};
  for (const auto& r : rows) sheet.rows.push_back(cut(r, lastColumn));
  writeWorkbook(path, {sheet});
}

}  // namespace hx::test
