#pragma once
// An xlsx/xlsm workbook: the package stays open and each sheet is streamed when it is read.

#include <future>
#include <memory>

#include "common/sheet/workbook.h"
#include "common/sheet/xlsx_layout.h"
#include "common/sheet/zip_package.h"

namespace hx {

class XlsxWorkbook : public Workbook {
 public:
  explicit XlsxWorkbook(const std::string& path);

  int sheetCount() const override { return static_cast<int>(layout_.sheets.size()); }
  std::vector<std::string> sheetNames() const override;
  int activeSheet() const override { return layout_.activeSheet; }
  bool date1904() const override { return layout_.date1904; }
  void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                const ProgressFn& progress = {}) override;

 private:
  std::future<std::vector<std::string>> startSharedStrings() const;

  std::string path_;
  ZipPackage package_;
  XlsxLayout layout_;
  std::unique_ptr<std::vector<std::string>> sharedStrings_;
};

}  // namespace hx
