/*
 * Reads back a written xlsx package so that tests can check its XML and the look of single cells.
 * Parts are parsed on first use and kept, and a cell's look is found by following its style index
 * from the sheet part into the styles part.
 */
#include "tests/support/package_reader.h"

#include <stdexcept>

namespace hx::test {

PackageReader::PackageReader(const std::string& path) : package_(path) {}

pugi::xml_document& PackageReader::part(const std::string& name) {
  // The map owns each document through a pointer, so nodes taken from one part stay valid while
  // another is loaded; look() depends on this.
  auto& doc = parts_[name];
  if (!doc) {
    doc = std::make_unique<pugi::xml_document>();
    const std::string xml = package_.readAll(name, 1 << 30);
    if (!doc->load_buffer(xml.data(), xml.size())) throw std::runtime_error("bad part " + name);
  }
  return *doc;
}

// Gives a null node when the sheet has no such cell. The reference goes into a quoted XPath
// string, so it must not contain a single quote.
pugi::xml_node PackageReader::cell(const std::string& sheetPart, const std::string& ref) {
  return part(sheetPart).select_node(("//c[@r='" + ref + "']").c_str()).node();
}

CellLook PackageReader::look(const std::string& sheetPart, const std::string& ref) {
  CellLook look;
  const pugi::xml_node c = cell(sheetPart, ref);
  if (!c) return look;  // a cell never written has the default look
  auto& styles = part("xl/styles.xml");
  int index = c.attribute("s").as_int();
  pugi::xml_node x = styles.child("styleSheet").child("cellXfs").first_child();
  // The style index counts from 0: s="2" takes two steps from the first entry. Past the end the
  // node becomes null, and pugixml then reads its attributes as empty or 0.
  for (; index > 0 && x; --index) x = x.next_sibling();
  auto nth = [&](const char* list, int n) {
    pugi::xml_node node = styles.child("styleSheet").child(list).first_child();
    for (; n > 0 && node; --n) node = node.next_sibling();
    return node;
  };
  const auto font = nth("fonts", x.attribute("fontId").as_int());
  look.bold = font.child("b");
  look.fontName = font.child("name").attribute("val").value();
  look.fontSize = font.child("sz").attribute("val").as_double();
  look.fontColor = font.child("color").attribute("rgb").value();
  look.fill = nth("fills", x.attribute("fillId").as_int())
                  .child("patternFill")
                  .child("fgColor")
                  .attribute("rgb")
                  .value();
  look.border =
      nth("borders", x.attribute("borderId").as_int()).child("left").attribute("style").value();
  look.horizontal = x.child("alignment").attribute("horizontal").value();
  look.vertical = x.child("alignment").attribute("vertical").value();
  look.wrap = x.child("alignment").attribute("wrapText").as_bool();
  const int numFmt = x.attribute("numFmtId").as_int();
  // Only custom formats are listed in numFmts, so a cell with a built-in format gives an empty
  // string.
  look.numberFormat =
      styles.child("styleSheet")
          .child("numFmts")
          .find_child_by_attribute("numFmt", "numFmtId", std::to_string(numFmt).c_str())
          .attribute("formatCode")
          .value();
  return look;
}

}  // namespace hx::test
