#pragma once
// Relationships of an Open XML package: which part a workbook, sheet or string table lives in.

#include <string>
#include <string_view>
#include <vector>

namespace hx::sheet {

class ZipPackage;

struct Relationship {
  std::string id;
  std::string type;  // the full type URI
  std::string part;  // target resolved to a part name inside the package ("xl/worksheets/s1.xml")
};

// The relationships of `sourcePart` ("" for the package itself); none when it has no .rels part.
std::vector<Relationship> readRelationships(const ZipPackage& package,
                                            const std::string& sourcePart);
// A relationship's target resolved against the folder of its source part.
std::string resolvePartName(const std::string& sourcePart, std::string_view target);
// True when the type URI ends in "/<kind>" (transitional and strict namespaces alike).
bool isRelationshipOfKind(const Relationship& r, std::string_view kind);

}  // namespace hx::sheet
