#include "common/sheet/xlsx_layout.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "common/sheet/messages.h"
#include "common/sheet/number_format_kind.h"
#include "common/sheet/package_relationships.h"
#include "common/sheet/small_xml.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {
namespace {

int intValue(const char* text, int fallback) {
  int v = fallback;
  const std::string_view s(text);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() ? v : fallback;
}

bool truthy(std::string_view v) { return v == "1" || v == "true"; }

std::string workbookPart(const ZipPackage& package, const std::string& path) {
  for (const auto& r : readRelationships(package, "")) {
    if (isRelationshipOfKind(r, "officeDocument") && package.has(r.part)) return r.part;
  }
  if (package.has("xl/workbook.xml")) return "xl/workbook.xml";
  throw SheetError(msg::kUnknownFormat + path);
}

void readStyles(const ZipPackage& package, const std::string& part, XlsxLayout& layout) {
  pugi::xml_document doc;
  loadSmallXml(package, part, doc);
  const auto root = doc.document_element();
  std::map<int, FormatKind> custom;
  for (auto f : childByLocalName(root, "numFmts").children()) {
    if (localName(f) != "numFmt") continue;
    custom[intValue(f.attribute("numFmtId").value(), -1)] =
        formatCodeKind(f.attribute("formatCode").value());
  }
  for (auto xf : childByLocalName(root, "cellXfs").children()) {
    if (localName(xf) != "xf") continue;
    const int id = intValue(xf.attribute("numFmtId").value(), 0);
    const auto it = custom.find(id);
    layout.cellFormats.push_back(it != custom.end() ? it->second : builtinFormatKind(id));
  }
}

void readWorkbookPart(const pugi::xml_node& root, const std::vector<Relationship>& rels,
                      XlsxLayout& layout) {
  layout.date1904 = truthy(childByLocalName(root, "workbookPr").attribute("date1904").value());
  for (auto s : childByLocalName(root, "sheets").children()) {
    if (localName(s) != "sheet") continue;
    const std::string id = attributeByLocalName(s, "id").value();
    XlsxSheetEntry entry{s.attribute("name").value(), {}};
    for (const auto& r : rels) {
      if (r.id == id) entry.part = r.part;
    }
    layout.sheets.push_back(entry);
  }
  const auto view = childByLocalName(childByLocalName(root, "bookViews"), "workbookView");
  const int tab = intValue(view.attribute("activeTab").value(), 0);
  layout.activeSheet = std::clamp(tab + 1, 1, std::max<int>(1, layout.sheets.size()));
}

}  // namespace

XlsxLayout readXlsxLayout(const ZipPackage& package, const std::string& path) {
  XlsxLayout layout;
  const std::string part = workbookPart(package, path);
  layout.workbookPart = part;
  const auto rels = readRelationships(package, part);
  pugi::xml_document doc;
  loadSmallXml(package, part, doc);
  readWorkbookPart(doc.document_element(), rels, layout);
  for (const auto& r : rels) {
    if (!package.has(r.part)) continue;
    if (isRelationshipOfKind(r, "sharedStrings")) layout.sharedStringsPart = r.part;
    if (isRelationshipOfKind(r, "styles")) readStyles(package, r.part, layout);
  }
  return layout;
}

}  // namespace hx::sheet
