/*
 * Finds the .rels part belonging to a source part and lists its internal targets as part names.
 * Each target is percent-decoded, anchored at the source's folder and cleared of dot segments, so
 * that the result can be looked up in the package directly. Callers pick entries by the end of
 * their type URI.
 */
#include "common/sheet/package_relationships.h"

#include "common/sheet/small_xml.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {
namespace {

// Keeps the trailing slash, so a name can be appended as it is; a part at the root gives "".
std::string folderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "" gives "_rels/.rels".
std::string relsPartOf(const std::string& sourcePart) {
  const std::size_t slash = sourcePart.rfind('/');
  const std::string file = slash == std::string::npos ? sourcePart : sourcePart.substr(slash + 1);
  return folderOf(sourcePart) + "_rels/" + file + ".rels";
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // An incomplete or invalid escape is copied unchanged, percent sign included.
    if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string resolvePartName(const std::string& sourcePart, std::string_view target) {
  std::string path = percentDecoded(target);
  // From "xl/worksheets/s1.xml", "../styles.xml" becomes "xl/worksheets/../styles.xml" and ends as
  // "xl/styles.xml". A target starting with a slash ignores the source folder.
  if (path.empty() || path[0] != '/') path = folderOf(sourcePart) + path;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string seg = path.substr(start, slash - start);
    if (seg == "..") {
      // A ".." at the root is dropped, so no result climbs out of the package.
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.push_back(seg);
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& seg : segments) out += (out.empty() ? "" : "/") + seg;
  return out;
}

std::vector<Relationship> readRelationships(const ZipPackage& package,
                                            const std::string& sourcePart) {
  const std::string relsPart = relsPartOf(sourcePart);
  std::vector<Relationship> out;
  if (!package.has(relsPart)) return out;
  pugi::xml_document doc;
  loadSmallXml(package, relsPart, doc);
  for (auto node : doc.document_element().children()) {
    if (localName(node) != "Relationship") continue;
    // External targets lie outside the package and must not be resolved to part names.
    if (std::string_view(node.attribute("TargetMode").value()) == "External") continue;
    out.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                   resolvePartName(sourcePart, node.attribute("Target").value())});
  }
  return out;
}

bool isRelationshipOfKind(const Relationship& r, std::string_view kind) {
  const std::string_view type = r.type;
  // The strict size test guarantees a character before the suffix. Requiring a slash there keeps
  // kind "sheet" from matching a type ending in "/worksheet".
  return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
         type[type.size() - kind.size() - 1] == '/';
}

}  // namespace hx::sheet
