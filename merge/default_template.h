#pragma once
// Headings of the default templates the merge writes when the working folder lacks one.

#include <string>

namespace hx::merge {

// The usual heading of a section field in a combined workbook ("Taxable Value (₹)").
std::string headingOf(const std::string& field);

}  // namespace hx::merge
