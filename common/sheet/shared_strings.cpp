#include "common/sheet/shared_strings.h"

#include "common/sheet/messages.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/rich_text.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {

std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part) {
  PrefetchingReader entry(package.open(part, limits::kMaxPartBytes));
  XmlStream xml([&](char* b, std::size_t n) { return entry.read(b, n); }, part);
  std::vector<std::string> strings;
  RichText item;
  bool inItem = false;
  XmlToken t;
  while (xml.next(t)) {
    if (!inItem) {
      if (t.type == XmlToken::Type::Start && t.name == "si") {
        item.clear();
        inItem = !t.selfClosing;
        if (t.selfClosing) strings.emplace_back();
      }
      continue;
    }
    if (t.type == XmlToken::Type::End && t.name == "si") {
      strings.push_back(std::move(item.text()));
      if (static_cast<std::int64_t>(strings.size()) > limits::kMaxCells) {
        throw SheetError(msg::kTooLarge + part);
      }
      inItem = false;
    } else {
      item.take(t);
    }
  }
  return strings;
}

}  // namespace hx::sheet
