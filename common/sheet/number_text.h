#pragma once
// A number as Excel writes it to a CSV under the General format: no exponent, no thousands
// separator, integers of up to 15 digits whole, others rounded to 15 significant digits.

#include <string>

namespace hx::sheet {

std::string plainNumberText(double value);

}  // namespace hx::sheet
