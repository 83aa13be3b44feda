#pragma once
// GSTIN checks of the merge: the box's text before a file name is built from it, and the shape
// that tells a data row from the title and heading rows of a monthly sheet.

#include <string_view>

namespace hx::merge {

// 15 characters, each a capital letter or a digit: safe to build a file name from.
bool isGstin(std::string_view text);

// A GSTIN as the portal writes it: two digits of the state code, then 13 capitals and digits
// (surrounding blanks and non-breaking spaces aside).
bool hasGstinShape(std::string_view text);

}  // namespace hx::merge
