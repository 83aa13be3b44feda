#pragma once
// Quoting of table and field names for SQL built from them: every name is checked first.

#include <string>
#include <string_view>
#include <vector>

#include "common/table/working_set.h"

namespace hx::import {

// "name" in double quotes; throws TableError for a name that is not a plain identifier.
std::string sqlName(std::string_view name);
// The quoted names, comma-separated.
std::string sqlNames(const std::vector<std::string>& names);
std::string sqlNames(const std::vector<table::Field>& fields);

}  // namespace hx::import
