#include "common/sheet/xlsx_workbook.h"

#include "common/sheet/messages.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/sheet_xml_reader.h"

namespace hx::sheet {

XlsxWorkbook::XlsxWorkbook(const std::string& path)
    : path_(path), package_(path), layout_(readXlsxLayout(package_, path)) {
  if (layout_.sheets.empty()) throw SheetError(msg::kBroken + path);
  if (!layout_.sharedStringsPart.empty()) {
    sharedStrings_ = SharedStringTable(path, layout_.sharedStringsPart);
  }
}

std::vector<std::string> XlsxWorkbook::sheetNames() const {
  std::vector<std::string> names;
  for (const auto& s : layout_.sheets) names.push_back(s.name);
  return names;
}

void XlsxWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                            const ui::ProgressFn& progress) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  const auto& entry = layout_.sheets[static_cast<std::size_t>(sheet - 1)];
  if (entry.part.empty() || !package_.has(entry.part)) throw SheetError(msg::kBroken + path_);
  PrefetchingReader part(package_.open(entry.part, limits::kMaxPartBytes));
  SheetXmlContext context{&sharedStrings_, &layout_.cellFormats, layout_.date1904,
                          path_ + " (" + entry.name + ")"};
  XmlStream xml(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = part.read(buffer, size);
        if (progress) progress(part.done(), part.size());
        return n;
      },
      context.what);
  SheetXmlReader(context, onRow).read(xml);
}

}  // namespace hx::sheet
