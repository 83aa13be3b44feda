#pragma once
// A workbook's shared strings, read on a worker thread (over its own handle of the file) from
// the moment the workbook opens, so that reading them overlaps with reading a sheet.

#include <future>
#include <string>
#include <vector>

namespace hx::sheet {

class SharedStringTable {
 public:
  SharedStringTable() = default;  // no table: ready and empty
  // Starts reading part `part` of the package at `path`.
  SharedStringTable(const std::string& path, const std::string& part);

  bool ready() const;
  // Waits for the table; throws the SheetError the reading ended in.
  const std::vector<std::string>& strings() const;

 private:
  std::shared_future<std::vector<std::string>> table_;
};

}  // namespace hx::sheet
