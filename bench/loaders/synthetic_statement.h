#pragma once
// Synthetic workbooks for the loader benchmarks: a GSTR-2B statement whose B2B sheet holds a
// given number of rate lines (invoices on one to three lines) and a books workbook of the same
// invoices, most alike, some differing, missing or extra.

#include <string>

namespace hx::bench {

// Writes the statement to `path`; returns the number of invoices it holds.
int writeStatement(const std::string& path, int lines);
// Writes the books workbook of the first `invoices` invoices of the statement to `path`.
void writeBooks(const std::string& path, int invoices);

}  // namespace hx::bench
