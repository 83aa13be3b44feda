#pragma once
// An Excel 5 or 97-2003 (BIFF5/BIFF8) workbook read through libfreexl.

#include "common/sheet/workbook.h"

namespace hx::sheet {

class XlsWorkbook : public Workbook {
 public:
  explicit XlsWorkbook(const std::string& path);
  ~XlsWorkbook() override;
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;

  int sheetCount() const override { return static_cast<int>(names_.size()); }
  std::vector<std::string> sheetNames() const override { return names_; }
  // The BIFF window record that names the open sheet is beyond libfreexl: the first sheet.
  int activeSheet() const override { return 1; }
  bool date1904() const override { return date1904_; }
  void readRows(int sheet, const std::function<bool(const SheetRow&)>& onRow,
                const ui::ProgressFn& progress = {}) override;

 private:
  unsigned int info(unsigned short what) const;
  void readCell(unsigned int row, unsigned short column, Cell& cell) const;

  std::string path_;
  const void* handle_ = nullptr;
  std::vector<std::string> names_;
  bool date1904_ = false;
};

}  // namespace hx::sheet
