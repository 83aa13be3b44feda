#pragma once
// The shared string table of an xlsx workbook, streamed with the sheet scanner.

#include <string>
#include <vector>

namespace hx::sheet {

class ReadBudget;
class XmlStream;
class ZipPackage;

// The strings in order; what they hold is counted in `budget`.
std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part,
                                           ReadBudget& budget);
// The same from the part's XML; `part` names it in the budget's message.
std::vector<std::string> readSharedStrings(XmlStream& xml, const std::string& part,
                                           ReadBudget& budget);

}  // namespace hx::sheet
