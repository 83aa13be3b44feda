#pragma once
// Field lists of tables built by SQL, taken over from the tables they come from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/table/working_set.h"

namespace hx::import {

// The field of `fields` called `name` (letter case aside), renamed to `name`.
std::optional<table::Field> findField(const std::vector<table::Field>& fields,
                                      std::string_view name);

// The fields of `table` called `names`, in that order; empty when the table has no field list or
// lacks one of them.
std::vector<table::Field> pickFields(const table::WorkingSet& ws, const std::string& table,
                                     const std::vector<std::string>& names);

// The record-number field that leads grid tables and result views.
table::Field recnoField();

// "a, b, c" (with `prefix` before each name).
std::string columnList(const std::vector<std::string>& names, std::string_view prefix = {});

}  // namespace hx::import
