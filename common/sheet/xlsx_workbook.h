#pragma once
// An xlsx/xlsm workbook: the package stays open and each sheet is streamed when it is read.

#include <memory>

#include "common/sheet/read_budget.h"
#include "common/sheet/shared_string_table.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xlsx_layout.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {

class XlsxWorkbook : public Workbook {
 public:
  explicit XlsxWorkbook(const std::string& path);

  int sheetCount() const override { return static_cast<int>(layout_.sheets.size()); }
  std::vector<std::string> sheetNames() const override;
  int activeSheet() const override { return layout_.activeSheet; }
  bool date1904() const override { return layout_.date1904; }
  void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                const ui::ProgressFn& progress = {}) override;
  // How a sheet's rows are parsed: by default a large sheet on up to four threads and a small one
  // in order. `workers` below 2 reads every sheet in order; slices are cut past `sliceBytes`.
  void setParallelism(int workers, std::size_t sliceBytes);

 private:
  std::string path_;
  std::shared_ptr<ReadBudget> budget_;  // shared with the string-table worker
  ZipPackage package_;
  XlsxLayout layout_;
  SharedStringTable sharedStrings_;
  int workers_ = -1;  // -1: by the part's size and the machine's cores
  std::size_t sliceBytes_ = std::size_t{1} << 19;
};

}  // namespace hx::sheet
