#pragma once
// Looks inside a written .xlsx package: the XML of its parts and the style of a cell.

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "common/sheet/zip_package.h"

namespace hx::test {

struct CellLook {
  bool bold = false;
  std::string fontName, fontColor, fill, border, horizontal, vertical, numberFormat;
  double fontSize = 0;
  bool wrap = false;
};

class PackageReader {
 public:
  explicit PackageReader(const std::string& path);
  // The parsed part, e.g. "xl/worksheets/sheet1.xml".
  pugi::xml_document& part(const std::string& name);
  // The <c> element of a cell of a worksheet part ("A1"); empty when the cell is not written.
  pugi::xml_node cell(const std::string& sheetPart, const std::string& ref);
  CellLook look(const std::string& sheetPart, const std::string& ref);

 private:
  sheet::ZipPackage package_;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> parts_;
};

}  // namespace hx::test
