#include "common/sheet/xlsx_workbook.h"

#include <future>

#include "common/sheet/messages.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/shared_strings.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/sheet_xml_reader.h"

namespace hx {

XlsxWorkbook::XlsxWorkbook(const std::string& path)
    : path_(path), package_(path), layout_(readXlsxLayout(package_, path)) {
  if (layout_.sheets.empty()) throw SheetError(sheet_msg::kBroken + path);
}

std::vector<std::string> XlsxWorkbook::sheetNames() const {
  std::vector<std::string> names;
  for (const auto& s : layout_.sheets) names.push_back(s.name);
  return names;
}

// The string table is read on a second handle of the file while the sheet starts inflating.
std::future<std::vector<std::string>> XlsxWorkbook::startSharedStrings() const {
  if (sharedStrings_ || layout_.sharedStringsPart.empty()) return {};
  return std::async(std::launch::async, [this] {
    const ZipPackage own(path_);
    return readSharedStrings(own, layout_.sharedStringsPart);
  });
}

void XlsxWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                            const ProgressFn& progress) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw SheetError(sheet_msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  const auto& entry = layout_.sheets[static_cast<std::size_t>(sheet - 1)];
  if (entry.part.empty() || !package_.has(entry.part)) throw SheetError(sheet_msg::kBroken + path_);
  auto strings = startSharedStrings();
  PrefetchingReader part(package_.open(entry.part, sheet_limits::kMaxPartBytes));
  if (strings.valid()) sharedStrings_ = std::make_unique<std::vector<std::string>>(strings.get());
  if (!sharedStrings_) sharedStrings_ = std::make_unique<std::vector<std::string>>();
  SheetXmlContext context{sharedStrings_.get(), &layout_.cellFormats, layout_.date1904,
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

}  // namespace hx
