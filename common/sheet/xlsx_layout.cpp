#include "common/sheet/xlsx_layout.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "common/sheet/messages.h"
#include "common/sheet/number_format_kind.h"
#include "common/sheet/package_relationships.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/read_budget.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/small_xml.h"
#include "common/sheet/xml_scanner.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {
namespace {

// What one custom number format costs in the map that holds it.
constexpr std::int64_t kCustomFormatBytes = 64;

int intValue(std::string_view s, int fallback) {
  int v = fallback;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() ? v : fallback;
}

int attributeInt(std::string_view attrs, std::string_view name, int fallback) {
  const auto v = xmlAttribute(attrs, name);
  return v ? intValue(*v, fallback) : fallback;
}

bool truthy(std::string_view v) { return v == "1" || v == "true"; }

const Relationship* firstOfKind(const std::vector<Relationship>& rels, std::string_view kind) {
  for (const auto& r : rels) {
    if (isRelationshipOfKind(r, kind)) return &r;
  }
  return nullptr;
}

std::string workbookPart(const ZipPackage& package, const std::string& path) {
  const auto rels = readRelationships(package, "");
  const Relationship* office = firstOfKind(rels, "officeDocument");
  if (office && package.has(office->part)) return office->part;
  if (package.has("xl/workbook.xml")) return "xl/workbook.xml";
  throw SheetError(msg::kUnknownFormat + path);
}

// Styles are streamed: a bloated styles part of millions of <xf/> must not become a DOM.
void readStyles(const ZipPackage& package, const std::string& part, ReadBudget& budget,
                XlsxLayout& layout) {
  PrefetchingReader entry(package.open(part, limits::kMaxStylesBytes));
  const std::string what = package.partName(part);
  XmlStream xml([&](char* b, std::size_t n) { return entry.read(b, n); }, what);
  std::unordered_map<int, FormatKind> custom;
  bool inCellXfs = false;
  std::string code;
  XmlToken t;
  while (xml.next(t)) {
    if (t.name == "cellXfs") inCellXfs = t.type == XmlToken::Type::Start && !t.selfClosing;
    if (t.type != XmlToken::Type::Start) continue;
    if (t.name == "numFmt") {
      code.clear();
      if (auto c = xmlAttribute(t.attrs, "formatCode")) appendXmlText(*c, code, what);
      budget.take(kCustomFormatBytes, part);
      custom[attributeInt(t.attrs, "numFmtId", -1)] = formatCodeKind(code);
    } else if (t.name == "xf" && inCellXfs) {
      growFor(layout.cellFormats, budget, part);
      const int id = attributeInt(t.attrs, "numFmtId", 0);
      const auto it = custom.find(id);
      layout.cellFormats.push_back(it != custom.end() ? it->second : builtinFormatKind(id));
    }
  }
}

void readWorkbookPart(const pugi::xml_node& root, const std::vector<Relationship>& rels,
                      XlsxLayout& layout) {
  std::unordered_map<std::string_view, std::string_view> partById;
  for (const auto& r : rels) partById.emplace(r.id, r.part);
  layout.date1904 = truthy(childByLocalName(root, "workbookPr").attribute("date1904").value());
  for (auto s : childByLocalName(root, "sheets").children()) {
    if (localName(s) != "sheet") continue;
    XlsxSheetEntry entry{s.attribute("name").value(), {}};
    const auto it = partById.find(attributeByLocalName(s, "id").value());
    if (it != partById.end()) entry.part = it->second;
    layout.sheets.push_back(std::move(entry));
  }
  const auto view = childByLocalName(childByLocalName(root, "bookViews"), "workbookView");
  const int tab = intValue(view.attribute("activeTab").value(), 0);
  layout.activeSheet = std::clamp(tab + 1, 1, std::max<int>(1, layout.sheets.size()));
}

}  // namespace

XlsxLayout readXlsxLayout(const ZipPackage& package, const std::string& path, ReadBudget& budget) {
  XlsxLayout layout;
  const std::string part = workbookPart(package, path);
  layout.workbookPart = part;
  const auto rels = readRelationships(package, part);
  pugi::xml_document doc;
  loadSmallXml(package, part, doc);
  readWorkbookPart(doc.document_element(), rels, layout);
  // The first relationship of a kind names its part; looking each one up would make a package
  // of many relationships slow to open.
  const Relationship* strings = firstOfKind(rels, "sharedStrings");
  if (strings && package.has(strings->part)) layout.sharedStringsPart = strings->part;
  const Relationship* styles = firstOfKind(rels, "styles");
  if (styles && package.has(styles->part)) readStyles(package, styles->part, budget, layout);
  return layout;
}

XlsxLayout readXlsxLayout(const ZipPackage& package, const std::string& path) {
  ReadBudget budget(path);
  return readXlsxLayout(package, path, budget);
}

}  // namespace hx::sheet
