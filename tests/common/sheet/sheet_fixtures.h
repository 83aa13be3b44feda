#pragma once
// Small workbooks made by the tests: raw zip packages with hand-written parts, and folders
// that clean up after themselves.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/sheet/workbook.h"

namespace hx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

using Parts = std::vector<std::pair<std::string, std::string>>;  // part name, content

// A zip package of the given parts, deflated.
void writeZip(const std::string& path, const Parts& parts);
// A minimal xlsx package around one sheet's XML (and optional shared strings and styles).
Parts minimalXlsx(const std::string& sheetXml, const std::string& sharedStrings = {},
                  const std::string& styles = {}, const std::string& workbookPr = {});
// Sheet XML with the given <sheetData> content.
std::string sheetXml(const std::string& sheetData);
void writeFile(const std::string& path, const std::string& content);
std::vector<sheet::SheetRow> readAllRows(sheet::Workbook& book, int sheet);
// Display texts of a row, columns A.. up to the last cell.
std::vector<std::string> texts(const sheet::SheetRow& row, bool date1904 = false);

}  // namespace hx::test
