#pragma once
// The note loaders' Sign rule over a filled raw table: each listed amount that is negative becomes
// its absolute value, in one statement per field; the amounts not listed (the cess) keep their
// sign.

#include <string>
#include <vector>

#include "common/table/working_set.h"

namespace hx {

void makeAmountsNonNegative(WorkingSet& ws, const std::string& table,
                            const std::vector<std::string>& fields);

}  // namespace hx
