// Sheet XML and shared-string XML fed straight to their readers, which mutations of a whole zip
// rarely reach. The first byte picks the reader; a sheet sees a small string table and styles.
#include <cstring>
#include <string>

#include "common/sheet/read_budget.h"
#include "common/sheet/shared_strings.h"
#include "common/sheet/sheet_xml_reader.h"
#include "common/sheet/xml_scanner.h"

namespace {

hx::sheet::XmlStream streamOf(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 0;
  return hx::sheet::XmlStream(
      [=](char* buffer, std::size_t n) mutable {
        n = std::min(n, size - pos);
        std::memcpy(buffer, data + pos, n);
        pos += n;
        return n;
      },
      "fuzz", 4096);  // small reads: tokens often span a refill
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sharedStrings = data[0] & 1;
  auto xml = streamOf(data + 1, size - 1);
  hx::sheet::ReadBudget budget("fuzz", std::int64_t{256} << 20);
  try {
    if (sharedStrings) {
      hx::sheet::readSharedStrings(xml, "strings", budget);
    } else {
      static const hx::sheet::SharedStringTable strings(std::vector<std::string>{"a", "", "GSTIN"});
      static const std::vector<hx::sheet::FormatKind> formats{
          hx::sheet::FormatKind::General, hx::sheet::FormatKind::Date, hx::sheet::FormatKind::Text};
      const hx::sheet::SheetXmlContext context{&strings, &formats, (data[0] & 2) != 0,
                                               "fuzz",   &budget,  "sheet"};
      const hx::sheet::SheetXmlReader::RowFn onRow = [](const hx::sheet::SheetRow& row) {
        for (const auto& c : row.cells) hx::sheet::displayText(c);
        return true;
      };
      hx::sheet::SheetXmlReader(context, onRow).read(xml);
    }
  } catch (const hx::sheet::SheetError&) {
  }
  return 0;
}
