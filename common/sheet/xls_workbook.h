#pragma once
// An Excel 5 or 97-2003 workbook (BIFF5/BIFF8 in a compound file), read by our own record
// reader: the globals (sheets, shared strings, cell formats, date system) when it opens, a
// sheet's cells when it is read. What it holds is counted in one memory budget.

#include <cstdint>
#include <unordered_map>

#include "common/sheet/read_budget.h"
#include "common/sheet/workbook.h"

namespace hx::sheet {

struct BiffRecord;
class BiffCursor;

class XlsWorkbook : public Workbook {
 public:
  explicit XlsWorkbook(const std::string& path);

  int sheetCount() const override { return static_cast<int>(sheets_.size()); }
  std::vector<std::string> sheetNames() const override;
  int activeSheet() const override { return activeSheet_; }
  bool date1904() const override { return date1904_; }
  void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                const ui::ProgressFn& progress = {}) override;

 private:
  struct SheetEntry {
    std::string name;
    std::uint32_t offset = 0;  // of the sheet's BOF record in the stream
  };
  // One cell as collected from the sheet's records, before rows are built.
  struct RawCell;
  class CellCollector;

  void readStream();
  void readGlobals();
  void takeGlobal(const BiffRecord& r);
  void readSharedStrings(const BiffRecord& r);
  std::string text(BiffCursor& in, bool shortCount = false) const;
  FormatKind formatOfXf(std::uint16_t xf) const;
  void deliverRows(CellCollector& collector, const std::function<bool(const SheetRow&)>& onRow,
                   const ui::ProgressFn& progress);
  [[noreturn]] void fail(const char* message) const;

  std::string path_;
  std::string what_;  // "<path> (Workbook)" for errors in the globals
  ReadBudget budget_;
  std::string stream_;
  bool biff8_ = true;
  std::vector<SheetEntry> sheets_;
  std::vector<std::string> sharedStrings_;
  std::unordered_map<std::uint16_t, FormatKind> formats_;  // FORMAT records by index
  std::vector<std::uint16_t> xfIds_;                       // format index by XF index
  std::vector<FormatKind> xfFormats_;                      // format kind by XF index
  int activeSheet_ = 1;
  bool date1904_ = false;
};

}  // namespace hx::sheet
