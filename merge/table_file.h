#pragma once
// Writing rows held in memory as a UTF-8 DBF table file: beside the target first and put in place
// only when whole, so a failure leaves the earlier file as it was. Text fields are widened to the
// bytes their longest value takes, so every text of the rows is kept.

#include <filesystem>
#include <string>
#include <vector>

#include "common/dbf/dbf_field.h"
#include "common/table/working_set.h"

namespace hx::merge {

// Rows as a working table stores them: texts, amounts as whole paise, NULL for none.
using StoredRows = std::vector<std::vector<table::SqlValue>>;

// A table file written to its place beside `target`; put in place by commit(), or removed when
// the write is dropped without it.
class TableFileWrite {
 public:
  // Writes `rows` now: column i of a row fills the field named `columns[i]`, if there is one.
  // Throws DbfError naming the cause.
  TableFileWrite(const StoredRows& rows, const std::vector<std::string>& columns,
                 std::vector<dbf::DbfField> fields, std::filesystem::path target);
  ~TableFileWrite();
  TableFileWrite(TableFileWrite&&) noexcept;
  TableFileWrite& operator=(TableFileWrite&&) = delete;
  TableFileWrite(const TableFileWrite&) = delete;
  TableFileWrite& operator=(const TableFileWrite&) = delete;

  // Puts the written file in place of the target.
  void commit();

 private:
  std::filesystem::path partial_;
  std::filesystem::path target_;
};

}  // namespace hx::merge
