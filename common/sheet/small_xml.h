#pragma once
// The small parts of a package (workbook, relationships, styles) parsed whole with pugixml,
// refusing any document type declaration.

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace hx::sheet {

class ZipPackage;

// Parses part `name` of the package; throws SheetError when it is missing, broken, larger than
// `cap` or has a DTD. `extraOptions` adds pugixml parse options (the template filler keeps the
// declaration and whitespace-only texts).
void loadSmallXml(const ZipPackage& package, const std::string& name, pugi::xml_document& doc,
                  unsigned extraOptions = 0, std::int64_t cap = -1);
// The element's name without its namespace prefix.
std::string_view localName(const pugi::xml_node& node);
// The attribute whose name ends in ":local" or is exactly "local".
pugi::xml_attribute attributeByLocalName(const pugi::xml_node& node, std::string_view local);
// First child element with the given local name.
pugi::xml_node childByLocalName(const pugi::xml_node& node, std::string_view local);

}  // namespace hx::sheet
