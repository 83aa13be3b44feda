/*
 * Parses a small part into a pugixml document and finds elements and attributes by name with the
 * namespace prefix cut off, whatever prefix the file uses. The lookups return a null handle when
 * nothing matches. Views from localName() point into the document, which must outlive them.
 */
#include "common/sheet/small_xml.h"

#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {
namespace {

std::string_view afterColon(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

void loadSmallXml(const ZipPackage& package, const std::string& name, pugi::xml_document& doc,
                  unsigned extraOptions, std::int64_t cap) {
  const std::string data = package.readAll(name, cap < 0 ? limits::kMaxSmallPartBytes : cap);
  // Without parse_doctype pugixml drops the declaration silently and the loop below would find
  // nothing to refuse. load_buffer copies the data, so the local string may go.
  const auto result = doc.load_buffer(data.data(), data.size(),
                                      pugi::parse_default | pugi::parse_doctype | extraOptions,
                                      pugi::encoding_utf8);
  if (!result) throw SheetError(std::string(msg::kBroken) + name);
  for (auto node : doc.children()) {
    if (node.type() == pugi::node_doctype) throw SheetError(std::string(msg::kDtd) + name);
  }
  if (!doc.document_element()) throw SheetError(std::string(msg::kBroken) + name);
}

std::string_view localName(const pugi::xml_node& node) { return afterColon(node.name()); }

pugi::xml_attribute attributeByLocalName(const pugi::xml_node& node, std::string_view local) {
  for (auto a : node.attributes()) {
    // The first match in document order wins; "r:id" and "id" both answer to "id".
    if (afterColon(a.name()) == local) return a;
  }
  return {};
}

pugi::xml_node childByLocalName(const pugi::xml_node& node, std::string_view local) {
  for (auto c : node.children()) {
    if (c.type() == pugi::node_element && localName(c) == local) return c;
  }
  return {};
}

}  // namespace hx::sheet
