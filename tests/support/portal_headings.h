#pragma once
// The heading rows of the real portal sheets, as the fixtures and the benchmarks write them.

#include <string>
#include <vector>

#include "common/import/variant.h"

namespace hx::test {

// The B2B sheet's column headings: GSTR-2A A..X, GSTR-2B A..V.
const std::vector<std::string>& gstr2aB2bHeadings();
const std::vector<std::string>& gstr2bB2bHeadings();
// The note sheet's column headings (GSTR-2A "CDNR", GSTR-2B "B2B-CDNR"): number and type swap.
std::vector<std::string> portalNoteHeadings(import::Variant variant);

}  // namespace hx::test
