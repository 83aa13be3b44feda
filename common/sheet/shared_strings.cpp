/*
 * Streams the string table into a vector whose positions are the indexes that cells refer to, so
 * an empty item still needs its entry. RichText gathers an item's text; the vector's blocks and
 * the strings' heap bytes are charged to the budget before the string is stored.
 */
#include "common/sheet/shared_strings.h"

#include "common/sheet/messages.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/read_budget.h"
#include "common/sheet/rich_text.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {

std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part,
                                           ReadBudget& budget) {
  PrefetchingReader entry(package.open(part, limits::kMaxPartBytes));
  XmlStream xml([&](char* b, std::size_t n) { return entry.read(b, n); }, package.partName(part));
  return readSharedStrings(xml, part, budget);
}

std::vector<std::string> readSharedStrings(XmlStream& xml, const std::string& part,
                                           ReadBudget& budget) {
  std::vector<std::string> strings;
  RichText item(xml.what());
  bool inItem = false;
  XmlToken t;
  while (xml.next(t)) {
    if (!inItem) {
      if (t.type == XmlToken::Type::Start && t.name == "si") {
        item.clear();
        inItem = !t.selfClosing;
        // A self-closing si has no end tag, so its empty string is added here; without it the
        // later indexes would shift by one.
        if (t.selfClosing) {
          growFor(strings, budget, part);
          strings.emplace_back();
        }
      }
      continue;
    }
    if (t.type == XmlToken::Type::End && t.name == "si") {
      growFor(strings, budget, part);
      budget.take(heapBytes(item.text()), part);
      strings.push_back(std::move(item.text()));
      inItem = false;
    } else {
      item.take(t);
      // Text grows over many tokens, so it is checked while the item is still open and charged
      // once, when stored.
      budget.check(static_cast<std::int64_t>(item.text().size()), part);
    }
  }
  return strings;
}

}  // namespace hx::sheet
