#pragma once
// The shared string table of an xlsx workbook, streamed with the sheet scanner.

#include <string>
#include <vector>

namespace hx::sheet {

class ZipPackage;

std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part);

}  // namespace hx::sheet
