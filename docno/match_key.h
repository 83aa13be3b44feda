#pragma once
// The match key of a document number: the digits of the whole number that leads it once the
// list's patterns are cut out and the strip set is deleted, without leading zeros, or "0".
// Keys are exact digit strings (no floating point), at most kKeyWidth characters.

#include <string>
#include <string_view>

#include "docno/removal_list.h"

namespace hx::docno {

// Width of the key fields bill1 and to_bill1.
inline constexpr int kKeyWidth = 25;

// The key of `number` under `list`, e.g. key("INV/2021-22/15", List::InvoicePortal) == "15".
std::string key(std::string_view number, List list);

// The same key by applying every pattern of the list in turn, blanks trimmed before each one.
// Slow; kept as the reference the fast path is checked against.
std::string plainKey(std::string_view number, List list);

}  // namespace hx::docno
