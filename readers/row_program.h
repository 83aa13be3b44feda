#pragma once
// The reader's row steps (see RowStepKind) as one cleaner of raw rows, run while the sheet streams
// in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/import/cleaning_steps.h"
#include "common/import/route_params.h"
#include "common/table/working_set.h"
#include "readers/reader_pipeline.h"

namespace hx::readers {

// It keeps the GSTIN-start test's state, so one instance sees the rows of one load in order.
class RowProgram {
 public:
  // The steps' fields are named as in `fields`, the raw row's fields.
  RowProgram(const std::vector<RowStep>& steps, const std::vector<table::Field>& fields,
             import::GstinStartMode mode);

  // Cleans the raw row; false drops it.
  bool operator()(std::vector<std::string>& v);

 private:
  // A row step with its fields resolved to positions in the raw row.
  struct ResolvedStep {
    RowStepKind kind;
    std::vector<std::size_t> fields;
    std::vector<std::size_t> amounts;
    std::size_t target = 0;
    int width = 0;
    std::string text;
  };

  bool apply(const ResolvedStep& s, std::vector<std::string>& v);

  std::vector<ResolvedStep> steps_;
  import::GstinStartTest gstinStart_;
  std::vector<std::string_view> texts_, amounts_;  // the blank-row filter's views, reused
};

}  // namespace hx::readers
