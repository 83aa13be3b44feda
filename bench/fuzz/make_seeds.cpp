// Writes the seed corpus with the project's own writers: xlsx by libxlsxwriter, DBF tables by
// DbfTable, sheet XML and CSV as the readers meet them. Usage: fuzz_make_seeds <corpus folder>.
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/dbf/dbf_table.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and odd bytes as given, and a std::string carries a leading zero
// byte through. The temporary stream closes the file when the statement ends.
void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// With twoSheets the data stays on the first sheet while the second is the active one, so the
// active sheet and sheet 1 differ.
void writeXlsx(const fs::path& path, bool twoSheets) {
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "B2B");
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd-mm-yyyy");
  lxw_format* text = workbook_add_format(wb);
  format_set_num_format(text, "@");
  worksheet_write_string(ws, 0, 0, "GSTIN of supplier", nullptr);
  worksheet_write_string(ws, 0, 1, "Invoice number", nullptr);
  worksheet_write_string(ws, 0, 2, "Invoice Date", nullptr);
  worksheet_write_string(ws, 0, 3, "Taxable Value (\u20b9)", nullptr);
  for (int r = 1; r < 4; ++r) {
    worksheet_write_string(ws, r, 0, "29AABCT1332L1ZV", nullptr);
    // The 15-digit numbers are written as strings with the text format, so they are stored as text
    // and not as numeric cells.
    worksheet_write_string(ws, r, 1, r == 2 ? "INV/0002" : "123456789012345", text);
    // Dates are stored as day serials: 44287 is 1 April 2021, so r = 1 to 3 gives 2 to 4 April.
    worksheet_write_number(ws, r, 2, 44287 + r, date);
    worksheet_write_number(ws, r, 3, 1234.5 * r, nullptr);
  }
  // Rows count from 0 here, so this is cell E6, and row 5 of the sheet stays empty as a gap for
  // the reader.
  worksheet_write_boolean(ws, 5, 4, 1, nullptr);
  // The library does not calculate formulas, so the result is passed along: 1234.5 * (1 + 2 + 3) =
  // 7407.
  worksheet_write_formula_num(ws, 6, 3, "=SUM(D2:D4)", nullptr, 7407);
  if (twoSheets) {
    lxw_worksheet* other = workbook_add_worksheet(wb, "Read me");
    worksheet_write_string(other, 1, 1, "Taxpayer's GSTIN", nullptr);
    worksheet_activate(other);
  }
  // The file is written only now, and the workbook is freed with its sheets and formats; none of
  // the pointers may be used afterwards.
  workbook_close(wb);
}

void writeDbfSeeds(const fs::path& dir) {
  using hx::dbf::DbfField;
  auto user = hx::dbf::DbfTable::create(
      dir / "user.dbf", {DbfField::text("USERNAME", 20), DbfField::text("PASSWORD", 120),
                         DbfField::logical("ADMIN")});
  user.append({{"USERNAME", std::string("ADMIN")}, {"ADMIN", true}});
  auto year = hx::dbf::DbfTable::create(
      dir / "year.dbf",
      {DbfField::text("SESSION", 7), DbfField::date("FROMDATE"), DbfField::date("TODATE")});
  year.append({{"SESSION", std::string("2023-24")},
               {"FROMDATE", hx::dates::Date{2023, 4, 1}},
               {"TODATE", hx::dates::Date{2024, 3, 31}}});
  auto month = hx::dbf::DbfTable::create(
      dir / "month.dbf", {DbfField::text("GSTIN", 15), DbfField::number("TAXABLE", 15, 2)});
  month.append({{"GSTIN", std::string("29AABCT1332L1ZV")}, {"TAXABLE", 1234.5}});
  month.append({{"GSTIN", std::string("07AAACH7409R1Z0")}, {"TAXABLE", -0.1}});
  // Record numbers start at 1, so this marks the second record and leaves the seed with one live
  // and one deleted record.
  month.markDeleted(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_make_seeds <corpus folder>\n";
    return 2;
  }
  const fs::path top = argv[1];
  // The folders must exist before the writers run, since an ofstream does not create them; folders
  // already there are left alone.
  for (const char* d : {"xlsx", "sheet_xml", "csv", "dbf"}) fs::create_directories(top / d);
  writeXlsx(top / "xlsx" / "one_sheet.xlsx", false);
  writeXlsx(top / "xlsx" / "two_sheets.xlsx", true);
  // Byte 0 picks the reader: even a sheet, odd a string table.
  writeFile(top / "sheet_xml" / "sheet.xml",
            std::string("\x00", 1) +
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<sheetData><row r=\"1\" spans=\"1:4\"><c r=\"A1\" t=\"s\"><v>2</v></c>"
                "<c r=\"B1\" s=\"1\"><v>44287</v></c><c r=\"C1\" t=\"b\"><v>1</v></c></row>"
                "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><r><t>a&amp;b</t></r>"
                "<rPh><t>x</t></rPh></is></c><c t=\"str\"><f>A1</f><v>t</v></c>"
                "<c r=\"D3\" t=\"e\"><v>#N/A</v></c><c r=\"E3\" t=\"d\"><v>2021-04-01</v></c>"
                "<c r=\"F3\" s=\"2\"><v>1.5E+3</v></c></row></sheetData></worksheet>");
  // The strings cover a plain entry, a formatted run with kept spaces and an _x000D_ escape, an
  // empty entry, and CDATA followed by a character reference.
  writeFile(top / "sheet_xml" / "strings.xml",
            std::string("\x01", 1) +
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst count=\"3\" uniqueCount=\"3\">"
                "<si><t>GSTIN</t></si><si><r><rPr><b/></rPr><t xml:space=\"preserve\"> a_x000D_"
                "</t></r></si><si/><si><t><![CDATA[x<y]]>&#x20B9;</t></si></sst>");
  // Mixes CRLF and LF line ends, a comma inside quotes, doubled quotes and empty fields. The \xE9
  // bytes are not valid UTF-8 here, so the reader also meets text in another encoding.
  writeFile(top / "csv" / "books.csv",
            "GSTIN,Invoice No,Date,Taxable\r\n29AABCT1332L1ZV,\"INV,1\",01-04-2021,1234.50\r\n"
            "\"say \"\"hi\"\"\",\xE9t\xE9,,\n");
  writeDbfSeeds(top / "dbf");
  return 0;
}
