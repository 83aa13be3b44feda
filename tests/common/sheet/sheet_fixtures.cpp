/*
 * Builds the files the sheet tests read and collects what comes back. A test makes a TempDir, gets
 * the parts of a small package from minimalXlsx, changes them if it needs to, and has writeZip
 * store them; readAllRows and texts then turn a workbook into rows and strings to compare. Markup
 * goes in as given, neither escaped nor checked, so a test can pass broken XML on purpose.
 */
#include "sheet_fixtures.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace hx::test {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("hx_sheet_" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do. Tests declare the TempDir before the Workbook, so the workbook is destroyed first and the
  // files are removed after it.
  std::filesystem::remove_all(path_, ec);
}

void writeZip(const std::string& path, const Parts& parts) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("zip_open");
  for (const auto& [name, content] : parts) {
    // The last argument of zip_source_buffer makes libzip release the buffer with free(), so it
    // has to come from malloc. The extra byte keeps the request above zero for an empty part.
    void* copy = malloc(content.size() + 1);
    memcpy(copy, content.data(), content.size());
    zip_source_t* src = zip_source_buffer(z, copy, content.size(), 1);
    if (zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) throw std::runtime_error("add");
  }
  // libzip reads the buffers and writes the archive here, so an error in writing shows up at this
  // call.
  if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

Parts minimalXlsx(const std::string& sheet, const std::string& sharedStrings,
                  const std::string& styles, const std::string& workbookPr) {
  const std::string ns =
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string wbRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      relNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  if (!sharedStrings.empty()) {
    wbRels += "<Relationship Id=\"rId2\" Type=\"" + relNs +
              "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  }
  if (!styles.empty()) {
    wbRels += "<Relationship Id=\"rId3\" Type=\"" + relNs + "/styles\" Target=\"styles.xml\"/>";
  }
  wbRels += "</Relationships>";
  // Tests reach into this list by position: index 2 is the workbook part and index 3 its
  // relationships. Keep the order, and add optional parts at the end as below.
  Parts parts = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           relNs +
           "/officeDocument\" Target=\"xl/workbook.xml\"/>"
           "</Relationships>"},
      {"xl/workbook.xml",
       "<workbook " + ns + ">" + workbookPr +
           "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", wbRels},
      {"xl/worksheets/sheet1.xml", sheet}};
  // A part is added under the same condition as its relationship above, so neither stands without
  // the other.
  if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
  if (!styles.empty()) parts.emplace_back("xl/styles.xml", styles);
  return parts;
}

std::string sheetXml(const std::string& sheetData) {
  // The text must end in "</worksheet>" with nothing after it, since a test inserts its padding 12
  // characters before the end.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         sheetData + "</sheetData></worksheet>";
}

void writeFile(const std::string& path, const std::string& content) {
  // Binary mode keeps "\r\n" and raw bytes as they are on every platform.
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::vector<sheet::SheetRow> readAllRows(sheet::Workbook& book, int sheet) {
  std::vector<sheet::SheetRow> rows;
  // Rows are copied out one by one. If the reading throws, the exception passes to the caller and
  // the rows gathered so far are lost.
  book.readRows(sheet, [&](const sheet::SheetRow& r) {
    rows.push_back(r);
    return true;
  });
  return rows;
}

std::vector<std::string> texts(const sheet::SheetRow& row, bool date1904) {
  std::vector<std::string> out;
  // An empty cell adds "", so positions in the result match the columns.
  for (const auto& c : row.cells)
    out.push_back(displayText(c, sheet::ColumnFormat::Keep, date1904));
  return out;
}

}  // namespace hx::test
