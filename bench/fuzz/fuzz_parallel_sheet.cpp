// Sheet XML read in order and on several threads with tiny slices, as XlsxWorkbook reads a large
// sheet (the part read again in order when the threads cannot tell an error exactly); the two
// must give the same rows and the same error, or the target aborts. The first byte sets the
// slice size.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/sheet/parallel_sheet_reader.h"
#include "common/sheet/read_budget.h"
#include "common/sheet/sheet_xml_reader.h"
#include "common/sheet/xml_scanner.h"

namespace {

using hx::sheet::SheetRow;

// What one way of reading gave: the rows delivered before it stopped, and the SheetError text,
// empty when none was thrown.
struct Reading {
  std::vector<SheetRow> rows;
  std::string error;
};

// Holds references, so xml and pos must outlive the stream. Sources sharing one pos continue from
// each other. With 10 bytes and pos at 8, a request for 4096 returns 2, then 0 at the end.
hx::sheet::XmlStream::Source sourceOf(const std::string& xml, std::size_t& pos) {
  return [&xml, &pos](char* buffer, std::size_t n) {
    n = std::min(n, xml.size() - pos);
    std::memcpy(buffer, xml.data() + pos, n);
    pos += n;
    return n;
  };
}

bool same(const Reading& a, const Reading& b) {
  if (a.error != b.error || a.rows.size() != b.rows.size()) return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const auto& x = a.rows[i];
    const auto& y = b.rows[i];
    if (x.number != y.number || x.cells.size() != y.cells.size()) return false;
    for (std::size_t c = 0; c < x.cells.size(); ++c) {
      const auto& p = x.cells[c];
      const auto& q = y.cells[c];
      // NaN differs from itself, so the second test lets two NaN cells count as equal.
      if (p.kind != q.kind || p.format != q.format || p.text != q.text ||
          !(p.number == q.number || (p.number != p.number && q.number != q.number))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Gives slices of 1 to 97 bytes, never 0: a first byte of 200 gives 200 % 97 + 1 = 7.
  const std::size_t sliceBytes = data[0] % 97 + 1;
  const std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const hx::sheet::SharedStringTable strings(std::vector<std::string>{"a", "", "GSTIN"});
  static const std::vector<hx::sheet::FormatKind> formats{
      hx::sheet::FormatKind::General, hx::sheet::FormatKind::Date, hx::sheet::FormatKind::Text};
  hx::sheet::ReadBudget budget("fuzz", std::int64_t{256} << 20);
  const hx::sheet::SheetXmlContext context{&strings, &formats, false, "fuzz", &budget, "sheet"};

  Reading inOrder;
  std::int64_t skip = 0;
  const hx::sheet::SheetXmlReader::RowFn keepInOrder = [&](SheetRow& row) {
    inOrder.rows.push_back(row);
    return true;
  };
  try {
    std::size_t pos = 0;
    hx::sheet::XmlStream stream(sourceOf(xml, pos), "fuzz");
    hx::sheet::SheetXmlReader(context, keepInOrder).read(stream);
  } catch (const hx::sheet::SheetError& e) {
    inOrder.error = e.what();
  }

  Reading parallel;
  // Drops the first skip rows, then keeps the rest. If the threads delivered 3 rows before a redo,
  // the fresh reading passes over those 3 and appends from the fourth, so no row is kept twice.
  const hx::sheet::SheetXmlReader::RowFn keep = [&](SheetRow& row) {
    if (skip > 0) {
      --skip;
    } else {
      parallel.rows.push_back(row);
    }
    return true;
  };
  try {
    std::size_t pos = 0;
    hx::sheet::XmlStream stream(sourceOf(xml, pos), "fuzz");
    hx::sheet::SheetXmlReader reader(context, keep);
    if (reader.readUpToRows(stream)) {
      bool redo = false;
      {
        // The block ends the threaded reader before any second reading calls keep; delivered() has
        // to be taken while it still exists.
        hx::sheet::ParallelSheetReader threads(context, 2, sliceBytes, keep);
        // This source shares pos with stream, so it goes on after the bytes the stream has already
        // taken.
        redo = threads.read(stream, sourceOf(xml, pos), {}) ==
               hx::sheet::ParallelSheetReader::Outcome::Redo;
        skip = threads.delivered();
      }
      if (redo) {
        // The second reading needs a position of its own, starting at 0, because pos has moved on.
        // An error it throws is the one compared below.
        std::size_t again = 0;
        hx::sheet::XmlStream fresh(sourceOf(xml, again), "fuzz");
        hx::sheet::SheetXmlReader(context, keep).read(fresh);
      }
    }
  } catch (const hx::sheet::SheetError& e) {
    parallel.error = e.what();
  }
  if (!same(inOrder, parallel)) std::abort();
  return 0;
}
