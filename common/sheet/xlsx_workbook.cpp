#include "common/sheet/xlsx_workbook.h"

#include "common/sheet/messages.h"
#include "common/sheet/parallel_sheet_reader.h"
#include "common/sheet/prefetching_reader.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/sheet_xml_reader.h"

namespace hx::sheet {

XlsxWorkbook::XlsxWorkbook(const std::string& path)
    : path_(path),
      budget_(std::make_shared<ReadBudget>(path)),
      package_(path),
      layout_(readXlsxLayout(package_, path, *budget_)) {
  if (layout_.sheets.empty()) throw SheetError(msg::kBroken + path);
  if (!layout_.sharedStringsPart.empty()) {
    sharedStrings_ = SharedStringTable(path, layout_.sharedStringsPart, budget_);
  }
}

std::vector<std::string> XlsxWorkbook::sheetNames() const {
  std::vector<std::string> names;
  for (const auto& s : layout_.sheets) names.push_back(s.name);
  return names;
}

void XlsxWorkbook::setParallelism(int workers, std::size_t sliceBytes) {
  workers_ = workers;
  sliceBytes_ = sliceBytes;
}

void XlsxWorkbook::readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                            const ui::ProgressFn& progress) {
  if (sheet < 1 || sheet > sheetCount()) {
    throw SheetError(msg::kNoSuchSheet + std::to_string(sheet) + ": " + path_);
  }
  const auto& entry = layout_.sheets[static_cast<std::size_t>(sheet - 1)];
  if (entry.part.empty() || !package_.has(entry.part)) throw SheetError(msg::kBroken + path_);
  const SheetXmlContext context{&sharedStrings_,  &layout_.cellFormats,
                                layout_.date1904, path_ + " (" + entry.name + ")",
                                budget_.get(),    entry.part};
  std::int64_t skip = 0;  // rows delivered before the part had to be read again
  const SheetXmlReader::RowFn deliver = [&](SheetRow& row) {
    if (skip > 0) {
      --skip;
      return true;
    }
    return onRow(row);
  };
  // Reads the part, on several threads when `workers` says so; true when it must be read again.
  const auto readPart = [&](PrefetchingReader& part, int workers) {
    XmlStream xml(
        [&](char* buffer, std::size_t size) {
          const std::size_t n = part.read(buffer, size);
          if (progress) progress(part.done(), part.size());
          return n;
        },
        context.what);
    SheetXmlReader reader(context, deliver);
    if (workers < 2) {
      reader.read(xml);
      return false;
    }
    if (!reader.readUpToRows(xml)) return false;
    // The rows are parsed on worker threads; the reader in order has only found them.
    const std::int64_t shown = part.done();
    const std::int64_t before = shown - static_cast<std::int64_t>(xml.pending().size());
    ParallelSheetReader parallel(context, workers, sliceBytes_, deliver);
    const auto outcome = parallel.read(
        xml, [&](char* buffer, std::size_t size) { return part.read(buffer, size); },
        [&](std::int64_t bytes) {
          if (progress && before + bytes > shown) progress(before + bytes, part.size());
        });
    skip = parallel.delivered();
    return outcome == ParallelSheetReader::Outcome::Redo;
  };
  bool again = false;
  {
    PrefetchingReader part(package_.open(entry.part, limits::kMaxPartBytes));
    again = readPart(part, workers_ >= 0 ? workers_ : ParallelSheetReader::workersFor(part.size()));
  }
  if (!again) return;
  // Only the reader in order tells exactly where and how the part is damaged.
  PrefetchingReader part(package_.open(entry.part, limits::kMaxPartBytes));
  readPart(part, 0);
}

}  // namespace hx::sheet
