#pragma once
// An xlsx/xlsm workbook: the package stays open and each sheet is streamed when it is read.

#include <memory>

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

 private:
  std::string path_;
  ZipPackage package_;
  XlsxLayout layout_;
  SharedStringTable sharedStrings_;
};

}  // namespace hx::sheet
