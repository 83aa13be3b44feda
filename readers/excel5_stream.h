#pragma once
// The Excel-5 route's import steps, pick, row steps and raw-table write, one row at a time as the
// rows are read: for a sheet with column A in use, where every letter names its own field of the
// Import work table (see Excel5Rows).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/row_grouper.h"
#include "common/table/working_set.h"
#include "readers/reader_pipeline.h"
#include "readers/row_program.h"

namespace hx::readers {

class Excel5Stream {
 public:
  // `letters` are the letters the rows hold, in Excel5Rows' order; each row left goes to `kept`
  // after the raw table got it, its texts taken from the rows `documents` gives back.
  Excel5Stream(table::WorkingSet& ws, const ReaderDescriptor& reader,
               std::span<const std::string_view> letters, import::RowGrouper& documents,
               std::function<void(import::RowGrouper::Row&&)> kept);

  // Whether every letter names a column and the import steps hold no state across steps, so the
  // rows can go through all of them one by one.
  static bool possible(const ReaderDescriptor& reader, std::span<const std::string_view> letters);

  void operator()(std::vector<std::string>&& row);

  // The rows the import steps left.
  std::int64_t rowsLeft() const { return rowsLeft_; }
  // The raw table's last rows written (the table made when no row reached it).
  void finish();

 private:
  struct Step {
    ImportStepKind kind;
    std::size_t slot;
    std::string text;
  };
  void openRawTable();

  table::WorkingSet& ws_;
  const ReaderDescriptor& reader_;
  std::vector<Step> steps_;
  import::GstinStartTest importGstin_;
  RowProgram program_;
  std::vector<std::size_t> pickSlots_;
  std::vector<int> source_;
  import::RowGrouper& documents_;
  std::function<void(import::RowGrouper::Row&&)> kept_;
  std::optional<table::WorkingSet::Inserter> inserter_;
  std::int64_t rowsLeft_ = 0;
};

}  // namespace hx::readers
